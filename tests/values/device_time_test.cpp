// Device time: the calendar against the C library's, the text forms, the
// placeholders and the years the two-digit forms cannot show.
#include "values/device_time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace k19 {
namespace {

constexpr time_t kDeviceEpoch = 946684800;  // 2000-01-01 00:00:00 UTC

std::string Strftime(uint32_t deviceTime, const char* format) {
  const time_t t = kDeviceEpoch + static_cast<time_t>(deviceTime);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, format, &tm);
  return buffer;
}

std::string Fields(const DeviceDateTime& dt) {
  return std::to_string(dt.day) + "." + std::to_string(dt.month) + "." + std::to_string(dt.year) +
         " " + std::to_string(dt.hour) + ":" + std::to_string(dt.minute) + ":" +
         std::to_string(dt.second);
}

TEST(DeviceTime, WorkedExampleFields) {
  DeviceDateTime dt{};
  const uint32_t t = 0x31D7BA3C;
  SecToDateTime_adv(t, dt);
  EXPECT_EQ(Fields(dt), "1.7.26 11:45:0");
  uint32_t back = 0;
  EXPECT_EQ(DateTimeToSec_adv(dt, back), 836221500u);
  EXPECT_EQ(back, 836221500u);
}

struct TextCase {
  uint32_t time;
  const char* timeNormal;
  const char* date;
  const char* clock;
};

class DeviceTimeText : public testing::TestWithParam<TextCase> {};

TEST_P(DeviceTimeText, AllThreeForms) {
  const TextCase& c = GetParam();
  EXPECT_EQ(TimeNormal_adv(c.time), c.timeNormal);
  EXPECT_EQ(DateNORM(c.time), c.date);
  EXPECT_EQ(TimeNORM(c.time), c.clock);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceTimeText,
    testing::Values(TextCase{836221500, "01/07/26 11:45:00", "2026/07/01", "11:45:00"},
                    TextCase{5097600, "29/02/00 00:00:00", "2000/02/29", "00:00:00"},
                    TextCase{5184000, "01/03/00 00:00:00", "2000/03/01", "00:00:00"},
                    TextCase{31622400, "01/01/01 00:00:00", "2001/01/01", "00:00:00"},
                    TextCase{0, "--/--/-- --:--:--", "--/--/--", "--:--:--"},
                    TextCase{0xFFFFFFFF, "--/--/-- --:--:--", "--/--/--", "--:--:--"},
                    TextCase{1, "01/01/00 00:00:01", "2000/01/01", "00:00:01"},
                    TextCase{0xFFFFFFFE, "06/02/36 06:28:14", "2136/02/06", "06:28:14"},
                    // 28 and 29 February and 1 March of the leap year 2024.
                    TextCase{762393600, "28/02/24 00:00:00", "2024/02/28", "00:00:00"},
                    TextCase{762566399, "29/02/24 23:59:59", "2024/02/29", "23:59:59"},
                    TextCase{762566400, "01/03/24 00:00:00", "2024/03/01", "00:00:00"},
                    TextCase{31622399, "31/12/00 23:59:59", "2000/12/31", "23:59:59"},
                    TextCase{3155759999u, "31/12/99 23:59:59", "2099/12/31", "23:59:59"},
                    // From 2100 on: the year modulo 100, and four true digits in DateNORM.
                    TextCase{3155760000u, "01/01/00 00:00:00", "2100/01/01", "00:00:00"},
                    TextCase{3160857600u, "29/02/00 00:00:00", "2100/02/29", "00:00:00"}));

TEST(DeviceTime, LeapFlagPathFields) {
  struct Row {
    uint32_t time;
    const char* fields;
  };
  const Row rows[] = {
      {5011200, "28.2.0 0:0:0"},        // 28 February 2000
      {5097600, "29.2.0 0:0:0"},        // 29 February 2000
      {5183999, "29.2.0 23:59:59"},     // last second of it
      {5184000, "1.3.0 0:0:0"},         // 1 March 2000
      {31622399, "31.12.0 23:59:59"},   // last second of the leap year
      {31622400, "1.1.1 0:0:0"},        // first second of year 1
      {36720000, "1.3.1 0:0:0"},        // 1 March of a common year
      {126230399, "31.12.3 23:59:59"},  // end of the first four-year cycle
      {3160857600u, "29.2.100 0:0:0"},  // the device keeps 2100 leap
  };
  for (const Row& row : rows) {
    DeviceDateTime dt{};
    SecToDateTime_adv(row.time, dt);
    EXPECT_EQ(Fields(dt), row.fields) << row.time;
  }
}

TEST(DeviceTime, LeapDayAddedFromMarchOnly) {
  uint32_t out = 0;
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{1, 3, 0, 0, 0, 0}, out), 5184000u);
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{29, 2, 0, 0, 0, 0}, out), 5097600u);
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{1, 3, 1, 0, 0, 0}, out), 36720000u);
}

TEST(DeviceTime, ToSecondsIsNotRangeChecked) {
  uint32_t out = 0;
  // Day 0 of January of year 1 steps back to 31 December 2000.
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{0, 1, 1, 0, 0, 0}, out), 31536000u);
  // A month past the table adds no month start (only the leap day of year 0).
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{1, 13, 0, 0, 0, 0}, out), 86400u);
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{1, 255, 1, 0, 0, 0}, out), 31622400u);
  // Year 255 wraps around the 32-bit count.
  EXPECT_EQ(DateTimeToSec_adv(DeviceDateTime{1, 1, 255, 0, 0, 0}, out), 3752242304u);
}

// Every first and last second of every day from 2000 to 2099.
TEST(DeviceTime, EveryDayBoundaryAgreesWithTheCLibrary) {
  constexpr uint32_t kDays = 36525;
  for (uint32_t day = 0; day < kDays; ++day) {
    for (uint32_t t : {day * 86400u, day * 86400u + 86399u}) {
      if (t == 0) continue;  // the placeholder value
      const std::string expected = Strftime(t, "%d/%m/%y %H:%M:%S");
      ASSERT_EQ(TimeNormal_adv(t), expected) << t;
      ASSERT_EQ(DateNORM(t), Strftime(t, "%Y/%m/%d")) << t;
      ASSERT_EQ(TimeNORM(t), Strftime(t, "%H:%M:%S")) << t;
      DeviceDateTime dt{};
      SecToDateTime_adv(t, dt);
      uint32_t back = 0;
      ASSERT_EQ(DateTimeToSec_adv(dt, back), t) << expected;
    }
  }
}

// From 2100 to the end of the 32-bit range every digit place holds a digit.
TEST(DeviceTime, LateYearsKeepDigitsInDigitPlaces) {
  const std::string timePattern = "99/99/99 99:99:99";
  const std::string datePattern = "9999/99/99";
  for (uint64_t t = 3155760000u; t < 0xFFFFFFFFu; t += 86399) {
    const std::string text = TimeNormal_adv(static_cast<uint32_t>(t));
    const std::string date = DateNORM(static_cast<uint32_t>(t));
    ASSERT_EQ(text.size(), timePattern.size()) << t;
    ASSERT_EQ(date.size(), datePattern.size()) << t;
    for (size_t i = 0; i < text.size(); ++i) {
      ASSERT_EQ(timePattern[i] == '9', text[i] >= '0' && text[i] <= '9') << text;
    }
    for (size_t i = 0; i < date.size(); ++i) {
      ASSERT_EQ(datePattern[i] == '9', date[i] >= '0' && date[i] <= '9') << date;
    }
    ASSERT_EQ(date.substr(0, 2), "21") << date;
  }
}

TEST(DeviceTime, AppendFormsAppend) {
  std::string line = "x";
  AppendTimeNormal(line, 836221500);
  AppendDateNORM(line, 836221500);
  AppendTimeNORM(line, 0);
  EXPECT_EQ(line, "x01/07/26 11:45:002026/07/01--:--:--");
}

}  // namespace
}  // namespace k19
