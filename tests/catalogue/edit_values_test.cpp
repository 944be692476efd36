// The value texts of edit records: every value form, its edges, and the
// language texts of the contact type, the Qmin recording and the battery.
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

// Each case gives a code, the value word, the language, the separator and the expected text,
// matching the direct DATAEditLog calls further down. Here the word holds the bits of an IEEE-754
// float, and the code picks the form: 2, 11 to 14 and 59 give six decimals, 3 ten significant
// digits, 10 scientific once there are eleven integer digits, 15, 19, 20 and 84 three decimals,
// 27, 28 and 33 four, and 29 five. NaN and the infinities give NAN, INF and -INF for the codes
// tried.
TEST(DATAEditLog, WritesFloatsWithThePrecisionAndDecimalsOfTheCode) {
  const ValueCase cases[] = {
      {2, 0x3F800000u, 0, '.', "1.000000"},       // 1.0f
      {2, 0xBF000000u, 0, '.', "-0.500000"},      // -0.5f
      {3, 0x4640E6B6u, 0, '.', "12345.677730"},   // 12345.678f: ten significant digits
      {4, 0x3F7F6646u, 0, '.', "0.997654"},       // 0.9976543f
      {10, 0x501502F9u, 0, '.', "1E10"},          // 1e10f: eleven integer digits
      {11, 0x80000000u, 0, '.', "0.000000"},      // -0.0f
      {11, 0x00000001u, 0, '.', "0.000000"},      // smallest denormal
      {12, 0x4640E6B6u, 0, '.', "12345.678000"},  // 12345.678f: eight significant digits
      {13, 0xBFA00000u, 0, '.', "-1.250000"},     // -1.25f
      {14, 0x34A10FB0u, 0, '.', "0.000000"},      // 3e-7f: below the last decimal
      {15, 0x42C80000u, 0, '.', "100.000"},       // 100.0f
      {19, 0x3FCCCCCDu, 0, '.', "1.600"},         // 1.6f
      {20, 0x40200000u, 0, '.', "2.500"},         // 2.5f
      {27, 0x41480000u, 0, '.', "12.5000"},       // 12.5f
      {28, 0x3CF5C28Fu, 0, '.', "0.0300"},        // 0.03f
      {29, 0x3F2E147Bu, 0, '.', "0.68000"},       // 0.68f
      {33, 0x3DCF837Bu, 0, '.', "0.1013"},        // 0.101325f
      {59, 0x3F7F6646u, 0, '.', "0.997654"},      // 0.9976543f
      {84, 0x3FCCCCCDu, 0, '.', "1.600"},         // 1.6f
      {2, 0x7FC00000u, 0, '.', "NAN"},            // NaN
      {19, 0x7F800000u, 0, '.', "INF"},           // +infinity
      {84, 0xFF800000u, 0, '.', "-INF"},          // -infinity
  };
  ExpectTexts(DATAEditLog, cases);
}

// Codes 21 and 22 subtract 273.15 from a Kelvin float and show one decimal, and code 34 shows two.
// For example, 250.0f gives 250 - 273.15, shown as -23.1: the double nearest 273.15 lies just
// below it, so the difference lies just above -23.15.
TEST(DATAEditLog, ShowsKelvinFloatsInDegreesCelsius) {
  const ValueCase cases[] = {
      {21, 0x43929333u, 0, '.', "20.0"},     // 293.15f
      {22, 0x00000000u, 0, '.', "-273.1"},   // 0 K: 273.15 as a double is below 273.15
      {21, 0x43889333u, 0, '.', "0.0"},      // 273.15f: a small negative value rounds to zero
      {34, 0x43929333u, 0, '.', "20.00"},    // 293.15f
      {34, 0x43889333u, 0, '.', "0.00"},     // 273.15f: a small negative value rounds to zero
      {34, 0x00000000u, 0, '.', "-273.15"},  // 0 K
      {22, 0x437A0000u, 0, '.', "-23.1"},    // 250.0f
      {21, 0x7F800000u, 0, '.', "INF"},      // +infinity
  };
  ExpectTexts(DATAEditLog, cases);
}

// The word is read unsigned and divided by a power of ten set by the code: 17 gives thousandths
// with two decimals, 18 thousandths with one, 78 thousandths with three, 152 ten-thousandths with
// five, and 155 tenths with two. So 12345 under 17 is 12.345, rounded half away from zero to
// 12.35. Results are cut to eight significant digits, and under 155 the word 999999995 becomes
// 99999999.5, which rounds up to nine integer digits and so switches to 1E8.
TEST(DATAEditLog, ScalesUnsignedWordsInExtendedPrecision) {
  const ValueCase cases[] = {
      {17, 0x00003039u, 0, '.', "12.35"},  // half way after the 18-digit expansion
      {18, 0x00003039u, 0, '.', "12.3"},
      {18, 0x0000303Eu, 0, '.', "12.4"},  // half away from zero
      {17, 0x00000005u, 0, '.', "0.01"},  // half away from zero below 1
      {17, 0x00000000u, 0, '.', "0.00"},
      {17, 0xFFFFFFFFu, 0, '.', "4294967.30"},  // eight significant digits
      {18, 0xFFFFFFFFu, 0, '.', "4294967.3"},
      {78, 0x00000001u, 0, '.', "0.001"},
      {78, 0xFFFFFFFFu, 0, '.', "4294967.300"},  // eight significant digits
      {152, 0x00003039u, 0, '.', "1.23450"},
      {152, 0xFFFFFFFFu, 0, '.', "429496.73000"},
      {155, 0x00003039u, 0, '.', "1234.50"},
      {155, 0xFFFFFFFFu, 0, '.', "4.2949673E8"},  // nine integer digits
      {155, 0x3B9AC9FBu, 0, '.', "1E8"},          // rounds up to nine integer digits
      {155, 0x3B9AC9FAu, 0, '.', "99999999.00"},  // largest with eight integer digits
  };
  ExpectTexts(DATAEditLog, cases);
}

// Code 80 takes the low 16 bits as a signed number scaled by 1000/4096 ms. For example, 0xF000 is
// -4096, giving -1000.00, and 0x40 is 64, giving 15.625, shown as 15.63. The range runs from
// -8000.00 at 0x8000 to 7999.76 at 0x7FFF.
TEST(DATAEditLog, ShowsTheSignedFineCorrectionInMilliseconds) {
  const ValueCase cases[] = {
      {80, 0x0000F000u, 0, '.', "-1000.00"},  // -4096
      {80, 0x00000800u, 0, '.', "500.00"},   {80, 0x00000000u, 0, '.', "0.00"},
      {80, 0x0000FFFFu, 0, '.', "-0.24"},     // -1
      {80, 0x00000040u, 0, '.', "15.63"},     // half away from zero
      {80, 0x0000FFC0u, 0, '.', "-15.63"},    // -64: half away from zero
      {80, 0x00007FFFu, 0, '.', "7999.76"},   // largest
      {80, 0x00008000u, 0, '.', "-8000.00"},  // smallest
      {80, 0xABCD0800u, 0, '.', "500.00"},    // high word ignored
  };
  ExpectTexts(DATAEditLog, cases);
}

// Only the mark between the whole part and the fraction changes, including inside the scientific
// form.
TEST(DATAEditLog, WritesTheDecimalSeparatorItIsGiven) {
  const ValueCase cases[] = {
      {17, 0x00003039u, 0, ',', "12,35"},
      {2, 0x3F800000u, 0, ',', "1,000000"},  // 1.0f
      {21, 0x43929333u, 0, ',', "20,0"},     // 293.15f
      {80, 0x00000800u, 0, ',', "500,00"},
      {155, 0xFFFFFFFFu, 0, ',', "4,2949673E8"},  // scientific form
  };
  ExpectTexts(DATAEditLog, cases);
}

// Codes 23, 37, 62 and 72 are shown to keep only the low byte, so 0x12345678 under 23 gives 0x78,
// that is 120. Codes 26, 44, 45 and 79 show the whole word unsigned, so 0x80000000 stays positive.
TEST(DATAEditLog, WritesLowBytesAndWholeWordsInDecimal) {
  const ValueCase cases[] = {
      {23, 0x12345678u, 0, '.', "120"},
      {23, 0x00000100u, 0, '.', "0"},
      {25, 0x000000FFu, 1, '.', "255"},
      {37, 0xFFFFFF3Cu, 2, '.', "60"},
      {61, 0x00000003u, 0, '.', "3"},
      {62, 0x00000102u, 0, '.', "2"},
      {72, 0x8000001Eu, 0, '.', "30"},
      {26, 0x00000000u, 0, '.', "0"},
      {26, 0x7FFFFFFFu, 0, '.', "2147483647"},
      // Past 2^31 the word stays unsigned.
      {26, 0x80000000u, 0, '.', "2147483648"},
      {44, 0xFFFFFFFFu, 1, '.', "4294967295"},
      {45, 0xB2D05E00u, 2, '.', "3000000000"},
      {55, 0x00000050u, 0, '.', "80"},
      {65, 0x0000003Cu, 0, '.', "60"},
      {79, 0xDEADBEEFu, 0, '.', "3735928559"},
  };
  ExpectTexts(DATAEditLog, cases);
}

// Code 24 names the method from the low byte and gives empty text for values past 2. Code 71 gives
// 9600 for a zero low byte and 4800 otherwise. Code 73 divides 4096 by the low 16 bits with
// integer division: 3 gives 1365, 7 gives 585 and 4097 gives 0, while a zero low word gives empty
// text.
TEST(DATAEditLog, NamesTheMethodTheSpeedAndTheDebounceFrequency) {
  const ValueCase cases[] = {
      {24, 0x00000000u, 0, '.', "NX 19 mod"},
      {24, 0x00000001u, 1, '.', "GERG 91 mod"},
      {24, 0x00000002u, 2, '.', "AGA8-92DC"},
      {24, 0x00000003u, 0, '.', ""},
      {24, 0x000000FFu, 0, '.', ""},
      {24, 0x00000301u, 0, '.', "GERG 91 mod"},  // low byte only
      {71, 0x00000000u, 0, '.', "9600"},
      {71, 0x00000001u, 0, '.', "4800"},
      {71, 0x000000FFu, 1, '.', "4800"},
      {71, 0x00000100u, 0, '.', "9600"},  // low byte only
      {73, 0x00000000u, 0, '.', ""},
      {73, 0x00000003u, 0, '.', "1365"},
      {73, 0x00000001u, 0, '.', "4096"},
      {73, 0x00000007u, 0, '.', "585"},
      {73, 0x00001000u, 0, '.', "1"},
      {73, 0x00001001u, 0, '.', "0"},
      {73, 0x0000FFFFu, 0, '.', "0"},
      {73, 0x00010000u, 0, '.', ""},      // low word only
      {73, 0x00010003u, 0, '.', "1365"},  // low word only
  };
  ExpectTexts(DATAEditLog, cases);
}

// The word counts seconds from 01/01/00 00:00:00 and is shown as day/month/year
// hour:minute:second. Year 00 has a 29 February: 5097600 s is 59 days, landing on 29/02/00, and
// 31622400 s is 366 days, landing on 01/01/01. Both 0 and 0xFFFFFFFF give dashes, and the
// separator does not appear.
TEST(DATAEditLog, WritesDeviceTimes) {
  const ValueCase cases[] = {
      {38, 836221500u, 0, '.', "01/07/26 11:45:00"}, {42, 836221500u, 1, '.', "01/07/26 11:45:00"},
      {43, 5097600u, 2, '.', "29/02/00 00:00:00"},   {49, 31622400u, 0, '.', "01/01/01 00:00:00"},
      {50, 1u, 0, '.', "01/01/00 00:00:01"},         {51, 836221500u, 3, '.', "01/07/26 11:45:00"},
      {52, 0u, 0, '.', "--/--/-- --:--:--"},         {53, 0xFFFFFFFFu, 0, '.', "--/--/-- --:--:--"},
      {54, 5184000u, 0, ',', "01/03/00 00:00:00"},
  };
  ExpectTexts(DATAEditLog, cases);
}

// Code 48 writes ten flags, each followed by + when its bit is set: A on bit 1, U on bit 2, K on
// bit 3 and D on bit 4, then PTLi, PaTa, TLi, 45L, PLi and LP on bits 6 to 11. For example, 0x6
// sets bits 1 and 2, so only A and U show +.
TEST(DATAEditLog, ShowsTheConfigurationFlagsInTheirOrder) {
  const ValueCase cases[] = {
      {48, 0x00000006u, 0, '.', " A+U+K-D-PTLi-PaTa-TLi-45L-PLi-LP-"},
      {48, 0x00000000u, 0, '.', " A-U-K-D-PTLi-PaTa-TLi-45L-PLi-LP-"},
      {48, 0x00000FDEu, 0, '.', " A+U+K+D+PTLi+PaTa+TLi+45L+PLi+LP+"},
      {48, 0xFFFFFFFFu, 2, '.', " A+U+K+D+PTLi+PaTa+TLi+45L+PLi+LP+"},
      // Bits 0, 5 and 12 to 31 are not shown.
      {48, 0xFFFFF021u, 0, '.', " A-U-K-D-PTLi-PaTa-TLi-45L-PLi-LP-"},
      {48, 0x00000010u, 0, '.', " A-U-K-D+PTLi-PaTa-TLi-45L-PLi-LP-"},
      {48, 0x00000040u, 0, '.', " A-U-K-D-PTLi+PaTa-TLi-45L-PLi-LP-"},
      {48, 0x00000080u, 0, '.', " A-U-K-D-PTLi-PaTa+TLi-45L-PLi-LP-"},
      {48, 0x00000100u, 0, '.', " A-U-K-D-PTLi-PaTa-TLi+45L-PLi-LP-"},
      {48, 0x00000200u, 0, '.', " A-U-K-D-PTLi-PaTa-TLi-45L+PLi-LP-"},
      {48, 0x00000400u, 0, '.', " A-U-K-D-PTLi-PaTa-TLi-45L-PLi+LP-"},
      {48, 0x00000800u, 3, '.', " A-U-K-D-PTLi-PaTa-TLi-45L-PLi-LP+"},
  };
  ExpectTexts(DATAEditLog, cases);
}

// Codes 16, 63 and 81 choose between two texts only by whether the low byte is zero, so 0xFF
// behaves like 1 and 0xFFFFFF00 like 0. Language values 0, 1 and 2 select English, Russian and
// Ukrainian.
TEST(DATAEditLog, ChoosesTheLanguageTextByTheLowByte) {
  const ValueCase cases[] = {
      {16, 0x00000001u, 0, '.', " norm. is opened "},
      {16, 0x000000FFu, 0, '.', " norm. is opened "},
      {16, 0x00000001u, 1, '.', " норм. разомкнут "},
      {16, 0x00000001u, 2, '.', " норм. розiкнут."},
      {16, 0x00000000u, 0, '.', " norm. is closed "},
      {16, 0xFFFFFF00u, 0, '.', " norm. is closed "},
      {16, 0x00000000u, 1, '.', " норм. замкнут "},
      {16, 0x00000000u, 2, '.', " норм. замкн"},
      {63, 0x00000000u, 0, '.', " saved "},
      {63, 0xFFFFFF00u, 0, '.', " saved "},
      {63, 0x00000000u, 1, '.', " фиксируется "},
      {63, 0x00000000u, 2, '.', " фіксується"},
      {63, 0x00000001u, 0, '.', " no saved "},
      {63, 0x000000FFu, 0, '.', " no saved "},
      {63, 0x00000001u, 1, '.', " не фиксируется "},
      {63, 0x00000001u, 2, '.', " не фіксується"},
      {81, 0x00000001u, 0, '.', " EXT "},
      {81, 0x000000FFu, 0, '.', " EXT "},
      {81, 0x00000001u, 1, '.', " внешняя"},
      {81, 0x00000001u, 2, '.', " зовнішня"},
      {81, 0x00000000u, 0, '.', " INT "},
      {81, 0xFFFFFF00u, 0, '.', " INT "},
      {81, 0x00000000u, 1, '.', " внутрення "},
      {81, 0x00000000u, 2, '.', " внутрішня "},
  };
  ExpectTexts(DATAEditLog, cases);
  // Language values outside 0 to 2, negatives and INT_MIN included, must give empty text for both
  // states.
  for (int code : {16, 63, 81}) {
    for (int language : {3, 7, -1, INT_MIN}) {
      EXPECT_EQ(DATAEditLog(static_cast<uint8_t>(code), 0, static_cast<Language>(language), '.'),
                "")
          << "code " << code << ", language " << language;
      EXPECT_EQ(DATAEditLog(static_cast<uint8_t>(code), 1, static_cast<Language>(language), '.'),
                "")
          << "code " << code << ", language " << language;
    }
  }
}

// Counts the Latin i byte 0x69 and the Cyrillic і byte 0xB3 in the Ukrainian open-contact text,
// expecting exactly one Latin i and no Cyrillic one.
TEST(DATAEditLog, WritesTheLatinIOfTheUkrainianOpenContact) {
  const std::string text = DATAEditLog(16, 1, Language::Ukrainian, '.');
  int latin = 0, cyrillic = 0;
  for (char c : text) {
    latin += static_cast<unsigned char>(c) == 0x69;
    cyrillic += static_cast<unsigned char>(c) == 0xB3;
  }
  EXPECT_EQ(latin, 1);
  EXPECT_EQ(cyrillic, 0);
}

// Codes 35 and 36 give seven dashes and 153 and 154 give three, for each word tried and even for
// language values without texts.
TEST(DATAEditLog, HidesPasswordsAndUnreportedValues) {
  for (uint32_t word : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
    for (int language : {0, 1, 2, 3, -1}) {
      EXPECT_EQ(DATAEditLog(35, word, static_cast<Language>(language), '.'), "-------");
      EXPECT_EQ(DATAEditLog(36, word, static_cast<Language>(language), '.'), "-------");
      EXPECT_EQ(DATAEditLog(153, word, static_cast<Language>(language), '.'), "---");
      EXPECT_EQ(DATAEditLog(154, word, static_cast<Language>(language), '.'), "---");
    }
  }
}

// Numeric forms ignore the language, so the out-of-range values 3, -1 and 7 still give the full
// text.
TEST(DATAEditLog, ReadsTheLanguageOnlyForTheLanguageTexts) {
  const ValueCase cases[] = {
      {17, 12345u, 3, '.', "12.35"},
      {2, 0x3F800000u, -1, '.', "1.000000"},
      {26, 42u, 7, '.', "42"},
  };
  ExpectTexts(DATAEditLog, cases);
}

// Gathers every code given a value form above, then checks that all other codes from 0 to 255 give
// empty text for a spread of words and language values.
TEST(DATAEditLog, GivesEmptyTextForEveryCodeWithoutAValueForm) {
  std::set<int> formatted = {16, 23, 24, 25, 26, 35, 36, 37, 38, 48, 55,  59,  61,  62,
                             63, 65, 71, 72, 73, 78, 79, 80, 81, 84, 152, 153, 154, 155};
  for (int code : {2, 3, 4}) formatted.insert(code);
  for (int code = 10; code <= 22; ++code) formatted.insert(code);
  for (int code : {27, 28, 29, 33, 34, 42, 43, 44, 45}) formatted.insert(code);
  for (int code = 49; code <= 54; ++code) formatted.insert(code);
  for (int code = 0; code < 256; ++code) {
    if (formatted.count(code) != 0) continue;
    for (uint32_t word : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
      for (int language : {0, 1, 2, 3, -1}) {
        EXPECT_EQ(
            DATAEditLog(static_cast<uint8_t>(code), word, static_cast<Language>(language), '.'), "")
            << "code " << code << ", word " << word << ", language " << language;
      }
    }
  }
}

// Sweeps all 256 codes with words hitting sign bits, NaN and infinity patterns and the low-word
// limits, every language value used above and both separators. Each text must stay within 40
// bytes.
TEST(DATAEditLog, GivesATextForEveryInput) {
  // Bit patterns that trip up readers: zero, sign bits, NaN and infinities,
  // the largest and smallest low words.
  const uint32_t words[] = {0u,          1u,          0xFFu,       0x100u,      0x7FFFu,
                            0x8000u,     0xFFFFu,     0x10000u,    0x7F800000u, 0xFF800000u,
                            0x7FC00000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  for (int code = 0; code < 256; ++code) {
    for (uint32_t word : words) {
      for (int language : {0, 1, 2, 3, 7, -1}) {
        for (char separator : {'.', ','}) {
          const std::string text = DATAEditLog(static_cast<uint8_t>(code), word,
                                               static_cast<Language>(language), separator);
          EXPECT_LE(text.size(), 40u) << "code " << code << ", word " << word;
        }
      }
    }
  }
}

}  // namespace
}  // namespace k19
