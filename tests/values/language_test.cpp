// The languages' names, read and written, and a three-language text chosen by
// the language its caller passes.
#include "values/language.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp1251.h"
#include "values/language_text.h"

namespace k19 {
namespace {

TEST(LanguageName, EachLanguageReadsBackFromItsName) {
  struct Case {
    Language language;
    const char* name;
  };
  const Case cases[] = {
      {Language::English, "en"},
      {Language::Russian, "ru"},
      {Language::Ukrainian, "uk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(LanguageName(c.language)), c.name);
    const std::optional<Language> read = LanguageNamed(c.name);
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_TRUE(*read == c.language) << c.name << " read as " << LanguageName(*read);
  }
}

TEST(LanguageName, OtherNamesAreRefused) {
  const std::string_view names[] = {
      "",      "EN",
      "Ru",    "UK",
      "ua",    "ukr",
      "rus",   "eng",
      "de",    "e",
      "enn",   " en",
      "en ",   "ru\n",
      "en_US", "ru_RU.UTF-8",
      "uk-UA", "C",
      "0",     "1",
      "en,ru", std::string_view("en\0", 3),
  };
  for (std::string_view name : names) {
    EXPECT_FALSE(LanguageNamed(name).has_value()) << "'" << name << "'";
  }
}

TEST(LanguageName, AValueOutsideTheThreeHasNoName) {
  for (int value : {3, -1, 255}) {
    EXPECT_EQ(std::string(LanguageName(static_cast<Language>(value))), "") << value;
    EXPECT_FALSE(IsLanguage(static_cast<Language>(value))) << value;
  }
}

// Texts are given in the order en, ru, uk; a value cast from outside the three
// reads the Russian one, the described text.
K19_TEXT(Sample, " file read error  ", " ошибка чтения файла  ", " помилка читання файлу  ")

TEST(LanguageText, EachLanguageGetsItsOwnText) {
  struct Case {
    Language language;
    const char* utf8;
  };
  const Case cases[] = {
      {Language::English, " file read error  "},
      {Language::Russian, " ошибка чтения файла  "},
      {Language::Ukrainian, " помилка читання файлу  "},
      {static_cast<Language>(3), " ошибка чтения файла  "},
      {static_cast<Language>(-1), " ошибка чтения файла  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(Sample(c.language)), c.utf8)
        << "language " << static_cast<int>(c.language);
  }
}

}  // namespace
}  // namespace k19
