// The message texts of edit and error records: known codes in every language,
// the fallback of unknown codes, and the look-alike letters byte by byte.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

// One expected message for a code and language. The language is an int so that values outside the
// enum can be cast in.
struct MessageCase {
  int code;
  int language;
  const char* expected;  // UTF-8; the catalogue answers in Windows-1251
};

// How often one Windows-1251 byte occurs in a message: tells look-alike letters
// apart (Latin a 0x61 / Cyrillic а 0xE0, Latin C 0x43 / Cyrillic С 0xD1, Latin K
// 0x4B / Cyrillic К 0xCA, Latin i 0x69 / Cyrillic і 0xB3 ...).
struct ByteCountCase {
  int code;
  int language;
  unsigned char byte;
  // Expected number of occurrences of the byte, zero where the look-alike letter must be absent.
  int count;
};

// Compares each byte as unsigned char, since Windows-1251 letters above 0x7F are negative as plain
// char where char is signed and would never equal the constant.
int CountByte(const std::string& text, unsigned char byte) {
  int count = 0;
  for (char c : text) count += static_cast<unsigned char>(c) == byte;
  return count;
}

// Language values with no texts: those just past the three languages, a larger one, a negative one
// and the int limits.
constexpr int kNoTextLanguages[] = {3, 7, -1, 255, INT_MIN, INT_MAX};

// Expands inclusive code ranges into a set, so single-code ranges such as {59, 59} and overlaps
// both work.
std::set<int> CodesIn(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> codes;
  for (auto [first, last] : ranges) {
    for (int code = first; code <= last; ++code) codes.insert(code);
  }
  return codes;
}

// --- edit records ---

TEST(CommentEditLog, GivesTheTextOfTheCodeAndLanguage) {
  // Expected texts are UTF-8, so the catalogue's Windows-1251 answer is converted before
  // comparing. Unknown codes give their language's prefix followed by the code in decimal, and
  // languages 3, -1 and 7 give empty text even for known codes. Codes 49 and 53 share one text, as
  // do 50 and 54.
  const MessageCase cases[] = {
      {2, 1, " Установлен  KT "},
      {2, 0, " It Is Installed KT "},
      {2, 2, " Встановлений KT"},
      {0, 0, " unknown message Code = 0"},
      {1, 1, " Неизвестное сообщение Код = 1"},  // unknown
      {255, 2, " Невідоме повідомлення Код = 255"},
      {152, 0, " unknown message Code = 152"},
      {153, 1, " Неизвестное сообщение Код = 153"},
      {154, 2, " Невідоме повідомлення Код = 154"},
      {155, 0, " unknown message Code = 155"},
      {251, 1, " Неизвестное сообщение Код = 251"},  // last unknown before the configuration texts
      {85, 0, " unknown message Code = 85"},         // first unknown after the table
      {5, 0, " System clear ( FAB )   "},
      {25, 1, "  Установлен  Контрактный час "},
      {79, 0, " Controller K19 - erased, CRC "},
      {79, 1, " Контроллер K19 очищен для записи ПО, CRC"},
      {79, 2, " Контроллер K19 стертий для запису ПЗ, CRC "},
      {49, 0, " goto on summer period + 1 hour"},
      {53, 0, " goto on summer period + 1 hour"},
      {50, 0, " goto on winter period +1 hour"},
      {54, 0, " goto on winter period +1 hour"},
      {49, 1, " переход на летний период период + 1 час"},
      {53, 1, " переход на летний период период + 1 час"},
      {50, 1, " переход на зимний период -1 час"},
      {54, 1, " переход на зимний период -1 час"},
      {50, 2, " перехід на зимовий період -1 год."},
      {54, 2, " перехід на зимовий період -1 год."},
      {252, 0,
       "              new Config  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
      {252, 1,
       "           новая конфиг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
      {253, 0,
       "              Old Config  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
      {253, 2,
       "      попередня. конфіг.  A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-]"},
      {254, 2, " Виконаний  перехід в режим зміни батареї"},
      {37, 2, " Встановлений Iнтеравал пользоваткльского архiву, мiн."},
      {15, 2, " Встановлений коефіцієнт перетворення, iмп./м3"},
      {59, 1, " Установлен состав газа  AGA8-92DC Zc"},
      {61, 1, " Установлен тип модуля  "},
      {62, 1, " Установлен количесво модулей  "},
      {73, 0, " Time Out  contact counter of gaz "},
      {84, 0, " It Is Installed Pmax Sensor, MPа "},
      {2, 3, ""},
      {0, 3, ""},
      {252, -1, ""},
      {53, 7, ""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", language " << c.language);
    EXPECT_EQ(Cp1251ToUtf8(
                  CommentEditLog(static_cast<uint8_t>(c.code), static_cast<Language>(c.language))),
              c.expected);
  }
}

// Counts single bytes instead of comparing whole texts, so a Latin letter swapped for its Cyrillic
// look-alike, which prints the same, still fails. For example, English code 19 must hold one
// Cyrillic а and one Latin a.
TEST(CommentEditLog, KeepsLookAlikeLettersApart) {
  const ByteCountCase cases[] = {
      {19, 0, 0xE0, 1}, {19, 0, 0x61, 1}, {20, 0, 0xE0, 1}, {84, 0, 0xE0, 1}, {33, 0, 0xE0, 0},
      {33, 0, 0x61, 3}, {19, 1, 0xCC, 1}, {19, 1, 0xCF, 1}, {19, 1, 0xE0, 2}, {19, 1, 0x4D, 0},
      {21, 0, 0xD1, 1}, {21, 0, 0x43, 0}, {21, 1, 0xD1, 1}, {21, 1, 0x43, 0}, {21, 2, 0xD1, 1},
      {21, 2, 0x43, 0}, {22, 0, 0xD1, 1}, {22, 0, 0x43, 0}, {22, 1, 0xD1, 1}, {22, 1, 0x43, 0},
      {22, 2, 0xD1, 1}, {22, 2, 0x43, 0}, {34, 0, 0xD1, 0}, {34, 0, 0x43, 1}, {34, 1, 0xD1, 0},
      {34, 1, 0x43, 1}, {34, 2, 0xD1, 0}, {34, 2, 0x43, 1}, {82, 1, 0xCA, 1}, {82, 1, 0x4B, 0},
      {82, 2, 0xCA, 1}, {82, 2, 0x4B, 0}, {83, 1, 0xCA, 1}, {83, 1, 0x4B, 0}, {83, 2, 0xCA, 1},
      {83, 2, 0x4B, 0}, {79, 0, 0x4B, 1}, {79, 1, 0x4B, 1}, {79, 1, 0xCA, 1}, {79, 2, 0x4B, 1},
      {79, 2, 0xCA, 1}, {2, 1, 0x4B, 1},  {2, 1, 0x54, 1},  {2, 1, 0xCA, 0},  {2, 1, 0xD2, 0},
      {27, 1, 0x58, 1}, {27, 1, 0x61, 1}, {27, 1, 0xD5, 0}, {27, 1, 0xE0, 1}, {45, 2, 0x56, 3},
      {45, 2, 0x51, 1}, {45, 2, 0x6D, 2}, {15, 2, 0x69, 1}, {15, 2, 0xB3, 2}, {78, 2, 0x69, 2},
      {78, 2, 0xB3, 0}, {23, 2, 0x69, 1}, {23, 2, 0xB3, 0}, {36, 2, 0x69, 2}, {36, 2, 0xB3, 0},
      {37, 2, 0x49, 1}, {37, 2, 0x69, 2}, {37, 2, 0xB2, 0}, {37, 2, 0xB3, 0}, {38, 2, 0x69, 1},
      {38, 2, 0xB3, 0}, {39, 2, 0x69, 1}, {39, 2, 0xB3, 0}, {40, 2, 0x69, 1}, {40, 2, 0xB3, 0},
      {41, 2, 0x69, 1}, {41, 2, 0xB3, 2}, {42, 2, 0x69, 3}, {42, 2, 0xB3, 1}, {43, 2, 0x69, 1},
      {43, 2, 0xB3, 0}, {48, 2, 0x69, 0}, {48, 2, 0xB3, 2},
  };
  for (const ByteCountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", language " << c.language
                                    << ", byte 0x" << std::hex << int{c.byte});
    EXPECT_EQ(
        CountByte(CommentEditLog(static_cast<uint8_t>(c.code), static_cast<Language>(c.language)),
                  c.byte),
        c.count);
  }
}

// The English pressure texts must end in M, P, the Cyrillic а byte 0xE0 and a space, so the last
// four bytes are checked one by one.
TEST(CommentEditLog, EndsPressureUnitOfEnglishTextsWithCyrillicA) {
  for (int code : {19, 20, 84}) {
    const std::string text = CommentEditLog(static_cast<uint8_t>(code), Language::English);
    ASSERT_GE(text.size(), 4u) << code;
    EXPECT_EQ(text.substr(text.size() - 4, 2), "MP") << code;
    EXPECT_EQ(static_cast<unsigned char>(text[text.size() - 2]), 0xE0) << code;
    EXPECT_EQ(text.back(), ' ') << code;
  }
}

// Finds the first backtick and checks the byte after it: Cyrillic С (0xD1) for codes 21 and 22 and
// Latin C (0x43) for 34, in all three languages. ASSERT_LT keeps the index inside the text when
// the backtick is the last byte.
TEST(CommentEditLog, PutsCyrillicEsAfterTheBacktickOfTminTmaxAndLatinCOfTa) {
  for (int language = 0; language < 3; ++language) {
    for (auto [code, letter] : {std::pair{21, 0xD1}, {22, 0xD1}, {34, 0x43}}) {
      const std::string text =
          CommentEditLog(static_cast<uint8_t>(code), static_cast<Language>(language));
      const size_t tick = text.find('`');
      ASSERT_NE(tick, std::string::npos) << code;
      ASSERT_LT(tick + 1, text.size()) << code;
      EXPECT_EQ(static_cast<unsigned char>(text[tick + 1]), letter)
          << "code " << code << ", language " << language;
    }
  }
}

// Splits all 256 codes by whether they have text. A known code must give non-empty text that does
// not start with the fallback prefix, and any other code must give exactly the prefix plus its
// decimal number. Every code then gives empty text for the languages without texts.
TEST(CommentEditLog, GivesFallbackForExactlyTheCodesWithoutText) {
  const std::set<int> known = CodesIn(
      {{2, 5}, {10, 29}, {33, 45}, {48, 55}, {59, 59}, {61, 65}, {71, 73}, {78, 84}, {252, 254}});
  const std::string prefixes[] = {W(" unknown message Code = "), W(" Неизвестное сообщение Код = "),
                                  W(" Невідоме повідомлення Код = ")};
  for (int code = 0; code < 256; ++code) {
    for (int language = 0; language < 3; ++language) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", language " << language);
      const std::string text =
          CommentEditLog(static_cast<uint8_t>(code), static_cast<Language>(language));
      if (known.count(code) != 0) {
        EXPECT_FALSE(text.empty());
        // rfind from position 0 can match only at the very start, so a result of 0 would mean the
        // text is a fallback.
        EXPECT_NE(text.rfind(prefixes[language], 0), 0u);
      } else {
        EXPECT_EQ(text, prefixes[language] + std::to_string(code));
      }
    }
    for (int language : kNoTextLanguages) {
      EXPECT_EQ(CommentEditLog(static_cast<uint8_t>(code), static_cast<Language>(language)), "")
          << "code " << code << ", language " << language;
    }
  }
}

// --- error records ---

TEST(CommentErrorLog, GivesTheTextOfTheCodeAndLanguage) {
  // Codes 13, 19, 49, 58, 100, 113, 114, 119, 151 and 158 fall in the gaps of the table and get
  // the fallback. Some paired codes share a text, such as 7 and 8, while others differ only in
  // spacing, such as 103 and 115 or 109 and 118.
  const MessageCase cases[] = {
      {0, 0, " Hot Restart"},
      {0, 1, " Горячая перезагрузка "},
      {0, 2, " Горяча перезагрузка "},
      {13, 0, " unknown error Code = 13"},
      {13, 1, " Неизвестная авария Код = 13"},
      {255, 2, " Невідома аварія Код = 255"},
      {19, 0, " unknown error Code = 19"},
      {49, 1, " Неизвестная авария Код = 49"},
      {58, 2, " Невідома аварія Код = 58"},
      {100, 0, " unknown error Code = 100"},
      {113, 1, " Неизвестная авария Код = 113"},
      {114, 0, " unknown error Code = 114"},
      {119, 2, " Невідома аварія Код = 119"},
      {151, 0, " unknown error Code = 151"},
      {158, 1, " Неизвестная авария Код = 158"},
      {14, 1, " Внимание :  Низкое напряжение батареи"},
      {56, 0, " Counter in Error mode   "},
      {12, 2, " [ Q < Q min ] Увага: Робочий видаток менш Qmin"},
      {7, 0, " [ P > P max ] Mistake : Pressure more Pmax,"},
      {8, 0, " [ P > P max ] Mistake : Pressure more Pmax,"},
      {101, 0, " Repair Functioning  the sensor of pressure."},
      {102, 0, " Repair Functioning  the sensor of pressure."},
      {101, 1, " Востановлена работа датчика давления."},
      {102, 1, " Востановлена работа датчика температуры."},
      {103, 0, " [ P > P min ] Pressure more Pmin."},
      {115, 0, " [ P > P min ] Pressure more  Pmin."},
      {109, 0, " [ T < T max ] Temperature less Tmax."},
      {118, 0, " [ T < T max ] Temperature less  Tmax."},
      {109, 2, " [ T < T max ] Температура менш Tmax."},
      {118, 2, " [ T < T max ] Температура менш  Tmax."},
      {152, 0, " K - norm  "},
      {155, 1, " Hmax в диапазоне м. расчета  "},
      {156, 1, " Cчетчик вышел из аварийного режима"},
      {157, 0, " [ P < Sensor Pmax ] Pressure less Pmax."},
      {51, 2, " Новий єлемент живлення встановленний "},
      {0, 3, ""},
      {13, 3, ""},
      {156, -1, ""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", language " << c.language);
    EXPECT_EQ(Cp1251ToUtf8(
                  CommentErrorLog(static_cast<uint8_t>(c.code), static_cast<Language>(c.language))),
              c.expected);
  }
}

// Checks the K of codes 52 and 152, which is Latin (0x4B) in English but Cyrillic К (0xCA) in
// Russian and Ukrainian, along with other single letters of codes 7, 51, 55, 57, 112 and 156.
TEST(CommentErrorLog, KeepsLookAlikeLettersApart) {
  const ByteCountCase cases[] = {
      {156, 1, 0x43, 1}, {156, 1, 0xD1, 0}, {7, 2, 0x69, 1},   {7, 2, 0xB3, 1},   {57, 2, 0x69, 1},
      {57, 2, 0xB3, 1},  {112, 2, 0x69, 3}, {112, 2, 0xB3, 0}, {51, 2, 0xBA, 1},  {51, 2, 0xC5, 0},
      {51, 2, 0xE5, 4},  {52, 0, 0x4B, 1},  {52, 1, 0xCA, 1},  {52, 1, 0x4B, 0},  {52, 2, 0xCA, 1},
      {52, 2, 0x4B, 0},  {152, 1, 0xCA, 1}, {152, 1, 0x4B, 0}, {152, 2, 0xCA, 1}, {152, 2, 0x4B, 0},
      {55, 1, 0x48, 1},  {55, 1, 0xCD, 0},
  };
  for (const ByteCountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", language " << c.language
                                    << ", byte 0x" << std::hex << int{c.byte});
    EXPECT_EQ(
        CountByte(CommentErrorLog(static_cast<uint8_t>(c.code), static_cast<Language>(c.language)),
                  c.byte),
        c.count);
  }
}

// Byte 0 is the leading space, and bytes 1 and 2 must be Latin C followed by Cyrillic ч.
TEST(CommentErrorLog, StartsTheRussianCounterTextWithLatinC) {
  const std::string text = CommentErrorLog(156, Language::Russian);
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x43);
  EXPECT_EQ(static_cast<unsigned char>(text[2]), 0xF7);  // ч
}

// Codes 53 and 54 give a fixed Latin text for every language value, including those that give
// empty text for all other codes.
TEST(CommentErrorLog, GivesCodes53And54InEveryLanguageSetting) {
  for (int language : {0, 1, 2, 3, 7, -1, 255, INT_MIN, INT_MAX}) {
    EXPECT_EQ(CommentErrorLog(53, static_cast<Language>(language)), "code 53 ") << language;
    EXPECT_EQ(CommentErrorLog(54, static_cast<Language>(language)), "code 54 ") << language;
  }
}

// Error code 153 and edit code 64 must give the same text in each of the three languages.
TEST(CommentErrorLog, SharesTheSensorFunctionTextWithTheEditLog) {
  for (int language = 0; language < 3; ++language) {
    EXPECT_EQ(CommentErrorLog(153, static_cast<Language>(language)),
              CommentEditLog(64, static_cast<Language>(language)))
        << language;
  }
}

// Makes the same split as for edit records, using the error prefixes and the error table's ranges.
TEST(CommentErrorLog, GivesFallbackForExactlyTheCodesWithoutText) {
  const std::set<int> known =
      CodesIn({{0, 12}, {14, 18}, {50, 57}, {101, 112}, {115, 118}, {152, 157}});
  const std::string prefixes[] = {W(" unknown error Code = "), W(" Неизвестная авария Код = "),
                                  W(" Невідома аварія Код = ")};
  for (int code = 0; code < 256; ++code) {
    for (int language = 0; language < 3; ++language) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", language " << language);
      const std::string text =
          CommentErrorLog(static_cast<uint8_t>(code), static_cast<Language>(language));
      if (known.count(code) != 0) {
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.rfind(prefixes[language], 0), 0u);
      } else {
        EXPECT_EQ(text, prefixes[language] + std::to_string(code));
      }
    }
    // Codes 53 and 54 answer for every language value, so they are left out of the empty-text
    // check.
    if (code == 53 || code == 54) continue;
    for (int language : kNoTextLanguages) {
      EXPECT_EQ(CommentErrorLog(static_cast<uint8_t>(code), static_cast<Language>(language)), "")
          << "code " << code << ", language " << language;
    }
  }
}

}  // namespace
}  // namespace k19
