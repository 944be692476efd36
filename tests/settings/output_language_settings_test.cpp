// The format and language sections of "Export.ini": absent until chosen, then
// round-tripped beside the operator's section; the locale's language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/scratch_dir.h"
#include "settings/language_settings.h"
#include "settings/output_settings.h"

namespace k19 {
namespace {

using k19::testing::ReadWhole;

// The stored operator section uses CRLF line ends, as a file written on Windows would.
class OwnSections : public ::testing::Test {
 protected:
  void SetUp() override {
    path = scratch.path() + "Export.ini";
    std::ofstream(path, std::ios::binary) << "[MainFormExport_v.0.01]\r\nLeft=50\r\n";
  }
  testing::ScratchDir scratch;
  std::string path;
};

// Writing default values adds no section, and reading a file without one gives cp1251, a comma and
// an empty language.
TEST_F(OwnSections, DefaultsLeaveTheFileAsItWas) {
  const std::string before = ReadWhole(path);
  WriteOutputSettings(path, OutputSettings{});
  WriteLanguageSettings(path, LanguageSettings{});
  EXPECT_EQ(ReadWhole(path), before);
  EXPECT_EQ(ReadOutputSettings(path).Format, "cp1251");
  EXPECT_EQ(ReadOutputSettings(path).Separator, ',');
  EXPECT_EQ(ReadLanguageSettings(path).Language, "");
}

TEST_F(OwnSections, ChoicesRoundTripAndGoBackToTheDefaults) {
  WriteOutputSettings(path, OutputSettings{"utf8", ';'});
  WriteLanguageSettings(path, LanguageSettings{"uk"});
  const std::string text = ReadWhole(path);
  // The operator's section must stay first, with its CRLF lines read back as LF.
  EXPECT_EQ(text.rfind("[MainFormExport_v.0.01]\nLeft=50\n", 0), 0u) << text;
  EXPECT_NE(text.find("[Output]\nFormat=utf8\nSeparator=;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Language]\nLanguage=uk\n"), std::string::npos) << text;
  EXPECT_EQ(ReadOutputSettings(path).Format, "utf8");
  EXPECT_EQ(ReadOutputSettings(path).Separator, ';');
  EXPECT_EQ(ReadLanguageSettings(path).Language, "uk");

  // Writing the defaults again takes the choices out, so reading returns the defaults.
  WriteOutputSettings(path, OutputSettings{});
  WriteLanguageSettings(path, LanguageSettings{});
  EXPECT_EQ(ReadOutputSettings(path).Format, "cp1251");
  EXPECT_EQ(ReadLanguageSettings(path).Language, "");
}

// A known chosen language wins. Otherwise the first non-empty of LC_ALL, LC_MESSAGES and LANG
// decides, and an unknown locale gives Russian rather than falling through. For example, with
// LC_ALL empty, LC_MESSAGES de_DE gives Russian despite LANG uk_UA, while an unknown choice "xx"
// falls through to LANG uk_UA and gives Ukrainian.
TEST(Language, ChosenThenLocaleThenRussian) {
  struct Case {
    const char *chosen, *lcAll, *lcMessages, *lang;
    Language language;
  };
  const Case cases[] = {
      {"", nullptr, nullptr, nullptr, Language::Russian},
      {"", "", "", "C.UTF-8", Language::Russian},
      {"", nullptr, nullptr, "en_US.UTF-8", Language::English},
      {"", nullptr, "uk_UA.UTF-8", "en_US.UTF-8", Language::Ukrainian},
      {"", "ru_RU.UTF-8", "uk_UA.UTF-8", "en_US.UTF-8", Language::Russian},
      {"", "", "de_DE.UTF-8", "uk_UA.UTF-8", Language::Russian},
      {"en", nullptr, "uk_UA.UTF-8", nullptr, Language::English},
      {"ru", "uk_UA", nullptr, nullptr, Language::Russian},
      {"xx", nullptr, nullptr, "uk_UA", Language::Ukrainian},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenLanguage(LanguageSettings{c.chosen}, c.lcAll, c.lcMessages, c.lang), c.language)
        << c.chosen << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace k19
