// Date fields of the export bar and the file stamp.
#include "run/date_input.h"

#include <gtest/gtest.h>

namespace k19 {
namespace {

struct DateCase {
  const char* text;
  std::optional<uint32_t> expected;
};

TEST(ConvertInPutDate, FieldsToDeviceTimeOfTheFullHour) {
  const DateCase cases[] = {
      {"01.07.26:11", 836218800u},   // 01/07/26 11:00:00
      {"16.03.10:00", 322012800u},   // 16/03/10 00:00:00
      {"16.03.10:12", 322056000u},   // 16/03/10 12:00:00
      {"29/02/00:00", 5097600u},     // the separators are not looked at
      {"01.01.00:00", 0u},           // the first second, which reads as "no time"
      {" 1. 3.00: 0", 5184000u},     // leading blanks of the mask
      {"31.12.99:23", 3155756400u},  // last hour of the century
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertInPutDate(c.text), c.expected) << c.text;
  }
}

TEST(ConvertInPutDate, RefusesWhatIsNotADate) {
  for (const char* text :
       {"  .  .  :  ", "1 .03.10:00", "aa.03.10:00", "32.03.10:00", "00.03.10:00", "16.13.10:00",
        "16.00.10:00", "16.03.10:24", "16.03.10", ""}) {
    EXPECT_EQ(ConvertInPutDate(text), std::nullopt) << "'" << text << "'";
  }
}

// A day beyond its month's length would become a day of the next month.
TEST(ConvertInPutDate, RefusesADayBeyondTheLengthOfItsMonth) {
  for (const char* text : {"31.02.24:00", "30.02.24:00", "29.02.25:00", "31.04.26:00",
                           "31.06.26:00", "31.09.26:00", "31.11.26:00"}) {
    EXPECT_EQ(ConvertInPutDate(text), std::nullopt) << text;
  }
  // The last day of each of those months is a date.
  const DateCase lastDays[] = {
      {"29.02.24:00", 762480000u},  // 29/02/24 00:00:00, a leap year
      {"28.02.25:00", 794016000u},  // 28/02/25 00:00:00
      {"30.04.26:00", 830822400u},  // 30/04/26 00:00:00
      {"30.11.26:00", 849312000u},  // 30/11/26 00:00:00
  };
  for (const auto& c : lastDays) EXPECT_EQ(ConvertInPutDate(c.text), c.expected) << c.text;
}

TEST(ConvertNowDateTime, StampFromTimestampText) {
  EXPECT_EQ(ConvertNowDateTime("06.12.26 18:03:00"), "20261206-180300");
  EXPECT_EQ(ConvertNowDateTime("31.01.09 07:08:09"), "20090131-070809");
}

}  // namespace
}  // namespace k19
