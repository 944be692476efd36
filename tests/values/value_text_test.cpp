// Value texts of the archive records, written out literally: the worked
// examples, the edges of each form, and both decimal separators.
#include "values/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace k19 {
namespace {

// One parameter: the raw record word, the decimal separator, and the exact expected text including
// its trailing pad spaces.
struct WordCase {
  uint32_t word;
  char sep;
  const char* text;
};

// Lets gtest name a failing parameter by its word and separator rather than by the struct's bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word << " '" << c.sep << "'"; }

// VOLUME1 shows word / 10 with one decimal, padded to ten characters, keeping at most 8
// significant digits: 123456785 is 12345678.5, rounds to 12345679 and prints "12345679.0"; once
// rounding reaches 9 integer digits the form turns scientific, so 4294967295 gives 4.2949673E8 and
// 1000000049 gives 1.0000000E8 with its zeros dropped, "1E8".
class Volume1Text : public testing::TestWithParam<WordCase> {};
TEST_P(Volume1Text, Text) { EXPECT_EQ(VOLUME1(GetParam().word, GetParam().sep), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(
    Cases, Volume1Text,
    testing::Values(
        WordCase{123456, '.', "12345.6   "}, WordCase{5, '.', "0.5       "},
        WordCase{123456785, '.', "12345679.0"}, WordCase{4294967295u, '.', "4.2949673E8"},
        WordCase{0, '.', "0.0       "}, WordCase{100, '.', "10.0      "},
        WordCase{123456, ',', "12345,6   "}, WordCase{99999999, '.', "9999999.9 "},
        WordCase{100000000, '.', "10000000.0"}, WordCase{123456784, '.', "12345678.0"},
        // 99999999.9 rounds to 8 digits and reaches 10^8: scientific.
        WordCase{999999999, '.', "1E8       "}, WordCase{999999995, '.', "1E8       "},
        WordCase{999999994, '.', "99999999.0"}, WordCase{1000000000, ',', "1E8       "},
        WordCase{1000000049, '.', "1E8       "}, WordCase{1000000050, '.', "1.0000001E8"},
        WordCase{1234567850, ',', "1,2345679E8"}, WordCase{1200000000, ',', "1,2E8     "},
        WordCase{4294967295u, ',', "4,2949673E8"}));

// VOLUME3 shows word / 1000 with three decimals padded to ten, again to 8 significant digits with
// the lost places written as zeros: 4294967295 is 4294967.295, keeps 4294967.3 and prints
// "4294967.300".
class Volume3Text : public testing::TestWithParam<WordCase> {};
TEST_P(Volume3Text, Text) { EXPECT_EQ(VOLUME3(GetParam().word, GetParam().sep), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(
    Cases, Volume3Text,
    testing::Values(WordCase{123456, '.', "123.456   "}, WordCase{4294967295u, '.', "4294967.300"},
                    WordCase{0, '.', "0.000     "}, WordCase{1, '.', "0.001     "},
                    WordCase{123456, ',', "123,456   "}, WordCase{99999999, '.', "99999.999 "},
                    // From 100000 m³ on only 2 (then 1) real decimals remain.
                    WordCase{123456789, '.', "123456.790"}, WordCase{100000000, '.', "100000.000"},
                    WordCase{999999999, '.', "1000000.000"},
                    WordCase{1234567890, ',', "1234567,900"},
                    WordCase{1234567849, '.', "1234567.800"}));

// Ties at the rounding digit: word / 1000 is mostly no binary fraction, the
// stored double lies a hair above or below it and that decides the direction.
TEST(Volume3Text, TiesFollowTheStoredDouble) {
  EXPECT_EQ(VOLUME3(100000005, '.'), "100000.010");  // 1.00000005000000005e+5
  EXPECT_EQ(VOLUME3(100000015, '.'), "100000.010");  // 1.00000014999999999e+5
  // An exact binary tie, so no hair above or below decides it: .125 rounds away from zero to .13.
  EXPECT_EQ(VOLUME3(100000125, '.'), "100000.130");  // exactly 100000.125
  EXPECT_EQ(VOLUME3(123456785, '.'), "123456.790");
  EXPECT_EQ(VOLUME3(1000000050, '.'), "1000000.100");
  // 4294967250 is 4294967.25, exact in binary; with one decimal left the tie rounds up to .3.
  EXPECT_EQ(VOLUME3(4294967250u, ','), "4294967,300");
}

TEST(TemperatureText, WorkedExamplesAndEdges) {
  EXPECT_EQ(TemperatureInCelciy(0x62AC03F5, '.'), "20.00 ");
  EXPECT_EQ(TemperatureInCelciy(0x62AC03F5, ','), "20,00 ");
  EXPECT_EQ(TemperatureInCelciy(0, '.'), "-273.15");
  EXPECT_EQ(TemperatureInCelciy(1u << 18, '.'), "-43.14");
  EXPECT_EQ(TemperatureInCelciy(16383u << 18, '.'), "120.68");
  EXPECT_EQ(TemperatureInCelciy(4315u << 18, '.'), "0.00  ");
  EXPECT_EQ(TemperatureInCelciy(4310u << 18 | 0x3FFFF, ','), "-0,05 ");
  EXPECT_EQ(TemperatureInCelciy(4320u << 18, '.'), "0.05  ");
}

// Pressure is the low 18 bits / 10000 with four decimals; the upper bits are dropped, so
// 0xFFFC0000 | 10000 is 1.0000, and 0x62AC03F5 carries 1013, 0.1013 MPa.
TEST(PressureText, WorkedExamplesAndEdges) {
  EXPECT_EQ(PressureMPa(0x62AC03F5, '.'), "0.1013");
  EXPECT_EQ(PressureMPa(0x62AC03F5, ','), "0,1013");
  EXPECT_EQ(PressureMPa(0, '.'), "0.0000");
  EXPECT_EQ(PressureMPa(262143, '.'), "26.2143");
  EXPECT_EQ(PressureMPa(0xFFFC0000u | 10000u, '.'), "1.0000");
  EXPECT_EQ(PressureMPa(7, ','), "0,0007");
}

float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(CompressibilityText, WorkedExamplesAndEdges) {
  EXPECT_EQ(CompressibilityText(0.9976543f, '.'), "0.997654");
  EXPECT_EQ(CompressibilityText(1.0f, '.'), "1.000000");
  EXPECT_EQ(CompressibilityText(1.0f, ','), "1,000000");
  EXPECT_EQ(CompressibilityText(0.0f, '.'), "0.000000");
  EXPECT_EQ(CompressibilityText(-0.0f, '.'), "0.000000");
  EXPECT_EQ(CompressibilityText(-0.25f, '.'), "-0.250000");
  EXPECT_EQ(CompressibilityText(1e-7f, '.'), "0.000000");
  EXPECT_EQ(CompressibilityText(-1e-7f, '.'), "0.000000");
  // 1/128 = 0.0078125 lies exactly on a tie and rounds away from zero.
  EXPECT_EQ(CompressibilityText(0.0078125f, '.'), "0.007813");
  EXPECT_EQ(CompressibilityText(-0.0078125f, '.'), "-0.007813");
  EXPECT_EQ(CompressibilityText(99.5f, '.'), "99.500000");
  // The float nearest 123.456 lies a little above it; six decimals hide the difference.
  EXPECT_EQ(CompressibilityText(123.456f, '.'), "123.456000");
  EXPECT_EQ(CompressibilityText(1e8f, '.'), "1E8");
  EXPECT_EQ(CompressibilityText(std::numeric_limits<float>::infinity(), '.'), "INF");
  EXPECT_EQ(CompressibilityText(-std::numeric_limits<float>::infinity(), '.'), "-INF");
  EXPECT_EQ(CompressibilityText(FloatFromBits(0x7FC00000), '.'), "NAN");
  EXPECT_EQ(CompressibilityText(FloatFromBits(0xFFFFFFFF), '.'), "NAN");
  EXPECT_EQ(CompressibilityText(FloatFromBits(0x00000001), '.'), "0.000000");
}

// ViewNumber pads to six but writes longer numbers, the most negative int included, in full;
// NumberToText never pads.
TEST(NumberTexts, ViewNumberPadsToSixAndNumberToTextDoesNot) {
  EXPECT_EQ(ViewNumber(42), "42    ");
  EXPECT_EQ(ViewNumber(1234567), "1234567");
  EXPECT_EQ(ViewNumber(0), "0     ");
  EXPECT_EQ(ViewNumber(-5), "-5    ");
  EXPECT_EQ(ViewNumber(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(NumberToText(1234), "1234");
  EXPECT_EQ(NumberToText(-1), "-1");
  EXPECT_EQ(NumberToText(0), "0");
}

TEST(NumberTexts, PadRightNeverCuts) {
  std::string s = "abc";
  PadRight(s, 5);
  EXPECT_EQ(s, "abc  ");
  PadRight(s, 2);
  EXPECT_EQ(s, "abc  ");
}

// The appending forms add no separator and keep each pad: "0.5" plus seven spaces, "0,005" plus
// five, "-273.15", "0.0001", "0,500000", then "7" plus five spaces.
TEST(AppendForms, AppendAfterExistingText) {
  std::string line = "|";
  AppendVOLUME1(line, 5, '.');
  AppendVOLUME3(line, 5, ',');
  AppendTemperatureInCelciy(line, 0, '.');
  AppendPressureMPa(line, 1, '.');
  AppendCompressibility(line, 0.5f, ',');
  AppendViewNumber(line, 7);
  EXPECT_EQ(line, "|0.5       0,005     -273.150.00010,5000007     ");
}

}  // namespace
}  // namespace k19
