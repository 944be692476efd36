// The timestamp text that opens every message line.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace k19 {
namespace {

// Each field is zero-padded to two digits and the year keeps only its last two, so 2109 prints as
// "09" and 2000 as "00".
TEST(TimestampText, TwoDigitsEach) {
  struct Row {
    LocalTime time;
    const char* expected;
  };
  const Row rows[] = {
      {{2026, 3, 5, 7, 8, 9}, "05.03.26 07:08:09"},
      {{2000, 12, 31, 23, 59, 59}, "31.12.00 23:59:59"},
      {{2109, 1, 1, 0, 0, 0}, "01.01.09 00:00:00"},
  };
  for (const auto& row : rows) EXPECT_EQ(TimestampText(row.time), row.expected);
}

TEST(SystemClock, GivesAPlausibleLocalTime) {
  LocalTime now = SystemClock().Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  // The upper bound is 60, not 59, so that a leap second does not fail the test.
  EXPECT_LE(now.second, 60);
}

}  // namespace
}  // namespace k19
