// The value texts of error records: scales, units by language, and the
// dashes of events without a value.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "platform/cp1251.h"
#include "value_cases.h"

namespace k19 {
namespace {

// Pressure words are divided by 10000 and shown with four decimals. Codes 7, 8, 101, 103, 104, 107
// and 108 add the unit after a comma: MPa in English, the mixed-script form in Russian and
// Ukrainian, and nothing for language values without texts. Codes 3, 4, 15, 16, 115 and 116 use
// the same scale without a unit. For example, 4294967295 is 429496.7295, cut to eight significant
// digits as 429496.73.
TEST(DATAErrorLog, ScalesPressureWithTheUnitOfTheLanguage) {
  const ValueCase cases[] = {
      {7, 12345u, 0, '.', "1.2345, MPa"},
      {7, 12345u, 1, '.', "1.2345, MПa"},
      {8, 12345u, 2, '.', "1.2345, MПa"},
      {7, 12345u, 3, '.', "1.2345"},     // no pressure unit without texts
      {101, 12345u, -1, '.', "1.2345"},  // no pressure unit without texts
      {101, 12345u, 0, '.', "1.2345, MPa"},
      {103, 12345u, 0, '.', "1.2345, MPa"},
      {104, 12345u, 0, '.', "1.2345, MPa"},
      {107, 12345u, 0, '.', "1.2345, MPa"},
      {108, 12345u, 0, '.', "1.2345, MPa"},
      {3, 12345u, 1, '.', "1.2345"},    // no unit
      {4, 12345u, 1, '.', "1.2345"},    // no unit
      {15, 12345u, 1, '.', "1.2345"},   // no unit
      {16, 12345u, 1, '.', "1.2345"},   // no unit
      {115, 12345u, 1, '.', "1.2345"},  // no unit
      {116, 12345u, 1, '.', "1.2345"},  // no unit
      {7, 0u, 0, '.', "0.0000, MPa"},
      {103, 4294967295u, 1, '.', "429496.7300, MПa"},  // eight significant digits
      {3, 5u, 0, '.', "0.0005"},                       // one step
  };
  ExpectTexts(DATAErrorLog, cases);
}

// Temperature words are hundredths of a kelvin, shown in Celsius with two decimals: 29315 is
// 293.15 K, giving 20.00, and 27314 gives -0.01. Unlike the pressure unit, the `C unit is added
// for every language value, but codes 17, 18, 117 and 118 show none. For example, 4294967295 gives
// 42949672.95 - 273.15 = 42949399.80, which eight significant digits round to 42949400.
TEST(DATAErrorLog, ShowsTemperatureInDegreesCelsius) {
  const ValueCase cases[] = {
      {5, 29315u, 1, '.', "20.00, `C"},
      {6, 29315u, 1, '.', "20.00, `C"},
      {9, 29315u, 1, '.', "20.00, `C"},
      {10, 29315u, 1, '.', "20.00, `C"},
      {102, 29315u, 1, '.', "20.00, `C"},
      {105, 29315u, 1, '.', "20.00, `C"},
      {106, 29315u, 1, '.', "20.00, `C"},
      {109, 29315u, 1, '.', "20.00, `C"},
      {110, 29315u, 1, '.', "20.00, `C"},
      {17, 29315u, 2, '.', "20.00"},    // no unit
      {18, 29315u, 2, '.', "20.00"},    // no unit
      {117, 29315u, 2, '.', "20.00"},   // no unit
      {118, 29315u, 2, '.', "20.00"},   // no unit
      {5, 0u, 3, '.', "-273.15, `C"},   // 0 K; unit in every language
      {9, 27315u, 0, '.', "0.00, `C"},  // 0 degrees Celsius
      {10, 27314u, 0, '.', "-0.01, `C"},
      {102, 4294967295u, 0, '.', "42949400.00, `C"},  // eight significant digits
      // 9999727.35 cut to eight digits: half away from zero in extended precision.
      {9, 1000000050u, 0, '.', "9999727.40, `C"},
  };
  ExpectTexts(DATAErrorLog, cases);
}

// Flow words are thousandths with three decimals, and the unit appears for every language value.
// So 1500 gives 1.500, and 4294967295 gives 4294967.295, cut to eight digits as 4294967.300.
TEST(DATAErrorLog, ScalesFlow) {
  const ValueCase cases[] = {
      {11, 1500u, 1, '.', "1.500 м3/ч"},
      {12, 1500u, 1, '.', "1.500 м3/ч"},
      {111, 1500u, 1, '.', "1.500 м3/ч"},
      {112, 1500u, 1, '.', "1.500 м3/ч"},
      {11, 1500u, 7, '.', "1.500 м3/ч"},  // unit in every language
      {12, 4294967295u, 0, '.', "4294967.300 м3/ч"},
  };
  ExpectTexts(DATAErrorLog, cases);
}

// Codes 52 and 152 divide by 10000 with five decimals, and 55 and 155 divide by 10 with two,
// switching to the scientific form at nine integer digits. Code 50 gives empty text whatever the
// word.
TEST(DATAErrorLog, ScalesCompressibilityAndHmaxWithoutUnit) {
  const ValueCase cases[] = {
      {52, 12345u, 0, '.', "1.23450"},
      {152, 9976u, 1, '.', "0.99760"},
      {55, 12345u, 0, '.', "1234.50"},
      {155, 4294967295u, 2, '.', "4.2949673E8"},  // scientific form
      {50, 12345u, 0, '.', ""},                   // cold restart
      {50, 0u, 3, '.', ""},
  };
  ExpectTexts(DATAErrorLog, cases);
}

// Codes 153 and 154 give three dashes for any word tried, and the other codes here, which have no
// value form, give five.
TEST(DATAErrorLog, GivesDashesForEventsWithoutValue) {
  const ValueCase cases[] = {
      {153, 0u, 0, '.', "---"},          {153, 12345u, 0, '.', "---"},
      {153, 4294967295u, 0, '.', "---"}, {154, 0u, 0, '.', "---"},
      {154, 12345u, 0, '.', "---"},      {154, 4294967295u, 0, '.', "---"},
      {0, 12345u, 1, '.', "-----"},      {1, 12345u, 1, '.', "-----"},
      {2, 12345u, 1, '.', "-----"},      {13, 12345u, 1, '.', "-----"},
      {14, 12345u, 1, '.', "-----"},     {19, 12345u, 1, '.', "-----"},
      {49, 12345u, 1, '.', "-----"},     {51, 12345u, 1, '.', "-----"},
      {53, 12345u, 1, '.', "-----"},     {54, 12345u, 1, '.', "-----"},
      {56, 12345u, 1, '.', "-----"},     {57, 12345u, 1, '.', "-----"},
      {58, 12345u, 1, '.', "-----"},     {100, 12345u, 1, '.', "-----"},
      {113, 12345u, 1, '.', "-----"},    {114, 12345u, 1, '.', "-----"},
      {119, 12345u, 1, '.', "-----"},    {151, 12345u, 1, '.', "-----"},
      {156, 12345u, 1, '.', "-----"},    {157, 12345u, 1, '.', "-----"},
      {158, 12345u, 1, '.', "-----"},    {255, 12345u, 1, '.', "-----"},
  };
  ExpectTexts(DATAErrorLog, cases);
}

// The separator replaces only the decimal point and leaves the comma before the unit.
TEST(DATAErrorLog, WritesTheDecimalSeparatorItIsGiven) {
  const ValueCase cases[] = {
      {7, 12345u, 0, ',', "1,2345, MPa"},
      {5, 29315u, 0, ',', "20,00, `C"},
      {11, 1500u, 0, ',', "1,500 м3/ч"},
  };
  ExpectTexts(DATAErrorLog, cases);
}

// Checks the last five bytes in Russian and Ukrainian: a comma and a space, then Latin M (0x4D),
// the Cyrillic Pe named in the test, and Latin a (0x61). English stays all Latin.
TEST(DATAErrorLog, WritesThePressureUnitWithLatinMAndACyrillicPe) {
  for (int language : {1, 2}) {
    const std::string text = DATAErrorLog(7, 12345, static_cast<Language>(language), '.');
    ASSERT_GE(text.size(), 5u);
    const std::string unit = text.substr(text.size() - 5);
    EXPECT_EQ(unit.substr(0, 2), ", ") << language;
    EXPECT_EQ(static_cast<unsigned char>(unit[2]), 0x4D) << language;
    EXPECT_EQ(static_cast<unsigned char>(unit[3]), 0xCF) << language;
    EXPECT_EQ(static_cast<unsigned char>(unit[4]), 0x61) << language;
  }
  EXPECT_EQ(DATAErrorLog(7, 12345, Language::English, '.'), "1.2345, MPa");
}

// The temperature text ends in Latin C (0x43) even in Russian. The flow unit is built with W, and
// its five-byte result, one Windows-1251 byte per letter, must match the catalogue byte for byte.
TEST(DATAErrorLog, WritesTheTemperatureUnitWithLatinCAndTheFlowUnitInCyrillic) {
  const std::string temperature = DATAErrorLog(5, 29315, Language::Russian, '.');
  ASSERT_FALSE(temperature.empty());
  EXPECT_EQ(static_cast<unsigned char>(temperature.back()), 0x43);
  const std::string flow = DATAErrorLog(11, 1500, Language::Russian, '.');
  const std::string unit = W(" м3/ч");
  ASSERT_EQ(unit.size(), 5u);
  EXPECT_EQ(static_cast<unsigned char>(unit[1]), 0xEC);  // м
  EXPECT_EQ(static_cast<unsigned char>(unit[4]), 0xF7);  // ч
  EXPECT_EQ(flow, "1.500" + unit);
}

// Every code outside the formatted set gives five dashes for each word and language value tried,
// INT_MAX included.
TEST(DATAErrorLog, GivesFiveDashesForEveryCodeWithoutAValueForm) {
  std::set<int> formatted = {50, 52, 55, 152, 153, 154, 155};
  for (auto [first, last] : {std::pair{3, 12}, {15, 18}, {101, 112}, {115, 118}}) {
    for (int code = first; code <= last; ++code) formatted.insert(code);
  }
  for (int code = 0; code < 256; ++code) {
    if (formatted.count(code) != 0) continue;
    for (uint32_t word : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
      for (int language : {0, 1, 2, 3, -1, INT_MAX}) {
        EXPECT_EQ(
            DATAErrorLog(static_cast<uint8_t>(code), word, static_cast<Language>(language), '.'),
            "-----")
            << "code " << code << ", word " << word << ", language " << language;
      }
    }
  }
}

}  // namespace
}  // namespace k19
