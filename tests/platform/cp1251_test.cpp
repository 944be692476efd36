// Windows-1251 text: the byte table, the refusal of text it cannot hold, the
// program's literals and the lower case used for file names.
#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace k19 {
namespace {

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(Cp1251, EveryByteButTheUnassignedOneSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    SCOPED_TRACE(b);
    auto back = Utf8ToCp1251(Cp1251ToUtf8(Byte(b)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Byte(b));
  }
}

TEST(Cp1251, TheUnassignedByteShowsAsReplacementAndCannotComeBack) {
  EXPECT_EQ(Cp1251ToUtf8(Byte(0x98)), "\xEF\xBF\xBD");
  EXPECT_FALSE(Utf8ToCp1251("\xEF\xBF\xBD").has_value());
}

struct KnownByte {
  int byte;
  const char* utf8;
};

TEST(Cp1251, KnownCodePoints) {
  const KnownByte rows[] = {
      {0x41, "A"}, {0xB9, "№"},      {0xA8, "Ё"}, {0xB8, "ё"}, {0xC0, "А"},
      {0xDF, "Я"}, {0xE0, "а"},      {0xFF, "я"}, {0x88, "€"}, {0xAA, "Є"},
      {0xAF, "Ї"}, {0xB2, "І"},      {0xB3, "і"}, {0xA5, "Ґ"}, {0xB4, "ґ"},
      {0x96, "–"}, {0xA0, "\u00A0"}, {0x80, "Ђ"}, {0xBB, "»"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.utf8);
    EXPECT_EQ(Cp1251ToUtf8(Byte(row.byte)), row.utf8);
    EXPECT_EQ(Utf8ToCp1251(row.utf8), Byte(row.byte));
  }
}

TEST(Cp1251, TextWithoutAWindows1251FormIsRefused) {
  const char* rows[] = {
      "漢字",                   // CJK
      "Ä",                      // Latin-1 letter missing from the code page
      "ok \xD0",                // cut-off sequence
      "\xC3\x28",               // bad continuation byte
      "\xFF",                   // never valid in UTF-8
      "file \xF0\x9F\x98\x80",  // outside the basic plane
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Utf8ToCp1251(text).has_value());
  }
}

// Another spelling of a character must not stand for it: "A" as C1 81 would
// make a second directory of the same name.
TEST(Cp1251, OverlongFormsSurrogatesAndCodePointsBeyondUnicodeAreRefused) {
  const char* rows[] = {
      "\xC1\x81",          // "A" in two bytes
      "\xC0\xAF",          // "/" in two bytes
      "\xE0\x80\xC1",      // "A" in three bytes (cut short)
      "\xE0\x81\x81",      // "A" in three bytes
      "\xE0\x90\x90",      // U+0410 "А" in three bytes
      "\xF0\x80\x81\x81",  // "A" in four bytes
      "\xF0\x80\x90\x90",  // U+0410 in four bytes
      "\xED\xA0\x80",      // U+D800, a surrogate
      "\xED\xBF\xBF",      // U+DFFF
      "\xF4\x90\x80\x80",  // U+110000
      "\xF7\xBF\xBF\xBF",  // U+1FFFFF
  };
  for (const char* text : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_FALSE(Utf8ToCp1251(text).has_value());
  }
  // The shortest forms next to them still convert.
  EXPECT_EQ(Utf8ToCp1251("A\xC2\xA0\xD0\x90\xE2\x84\x96"), "A\xA0\xC0\xB9");
  EXPECT_EQ(W("\xC1\x81"), "??");
}

TEST(Cp1251, LiteralsBecomeBytes) {
  EXPECT_EQ(W("Экспорт"), "\xDD\xEA\xF1\xEF\xEE\xF0\xF2");
  EXPECT_EQ(W("K19 № "), "K19 \xB9 ");
  EXPECT_EQ(W("a漢b"), "a?b");
}

TEST(Cp1251, LowerCaseOfEveryByte) {
  // Capitals and their small letters; every other byte is its own lower case.
  const int pairs[][2] = {
      {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
      {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
      {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
  };
  int expected[256];
  for (int b = 0; b < 256; ++b) expected[b] = b;
  for (int b = 'A'; b <= 'Z'; ++b) expected[b] = b + 0x20;
  for (int b = 0xC0; b <= 0xDF; ++b) expected[b] = b + 0x20;
  for (const auto& pair : pairs) expected[pair[0]] = pair[1];
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(static_cast<unsigned char>(Cp1251ToLower(static_cast<char>(b))), expected[b]);
  }
}

}  // namespace
}  // namespace k19
