// The ISO forms of a range end as device times, and their refusals.
#include "values/iso_date.h"

#include <gtest/gtest.h>

namespace k19 {
namespace {

// Six four-year cycles of 126230400 s reach 2024-01-01, 731 more days reach 2026-01-01, and the
// 181 days of a common year before July reach 836179200.
constexpr uint32_t kJuly1 = 836179200;  // 01.07.26 00:00:00

TEST(IsoDate, EachFormNamesAWholePeriod) {
  struct Case {
    const char* text;
    uint32_t first, last;
  };
  // Last is the final second of the period, one below the next period's start; 760060800 is the
  // six cycles plus January's 31 days, and that February has 29 days.
  const Case cases[] = {
      {"2026-07-01", kJuly1, kJuly1 + 86399},
      {"2026-07-01T06", kJuly1 + 6 * 3600, kJuly1 + 7 * 3600 - 1},
      {"2026-07-01T23", kJuly1 + 23 * 3600, kJuly1 + 86399},
      {"2026-07", kJuly1, kJuly1 + 31 * 86400 - 1},
      {"2000-01-01", 0, 86399},
      {"2024-02", 760060800, 760060800 + 29 * 86400 - 1},  // a leap year's February
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsoRangeSeconds(c.text, RangeEnd::First), c.first) << c.text;
    EXPECT_EQ(IsoRangeSeconds(c.text, RangeEnd::Last), c.last) << c.text;
  }
}

TEST(IsoDate, RefusesWhatIsNoSuchDate) {
  // Refused: days the calendar lacks, hour 24, one-digit or space-joined fields, a trailing
  // minute, other separators, a non-digit, the years 1999 and 2100, and the empty text.
  for (const char* text : {"2026-02-29", "2026-04-31", "2026-00-01", "2026-13", "2026-07-01T24",
                           "2026-07-01 06", "2026-7-01", "2026-07-1", "2026-07-01T6", "1999-12-31",
                           "2100-01-01", "2026-07-01T06:00", "2026_07-01", "2026-07-0x", ""}) {
    EXPECT_EQ(IsoRangeSeconds(text, RangeEnd::First), std::nullopt) << text;
  }
}

// Only the shape counts: "2026-13" passes though IsoRangeSeconds refuses it, while a bare year and
// the dotted form do not.
TEST(IsoDate, TheDescribedFormNeverLooksIso) {
  EXPECT_TRUE(LooksIso("2026-07-01"));
  EXPECT_TRUE(LooksIso("2026-13"));
  EXPECT_FALSE(LooksIso("01.07.26:00"));
  EXPECT_FALSE(LooksIso("20.07.26:00"));
  EXPECT_FALSE(LooksIso("2026"));
  EXPECT_FALSE(LooksIso(""));
}

TEST(IsoDate, DayBeforeCrossesMonthsAndYears) {
  EXPECT_EQ(IsoDayBefore(2026, 12, 6), "2026-12-05");
  EXPECT_EQ(IsoDayBefore(2026, 3, 1), "2026-02-28");
  EXPECT_EQ(IsoDayBefore(2024, 3, 1), "2024-02-29");
  EXPECT_EQ(IsoDayBefore(2027, 1, 1), "2026-12-31");
}

}  // namespace
}  // namespace k19
