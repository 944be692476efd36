// --language chooses the message lines' language as it does the event
// texts'; without it the window's choice kept in Export.ini holds, and
// Russian, the described texts, stays the default.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "platform/scratch_dir.h"
#include "settings/export_settings.h"
#include "settings/language_settings.h"

namespace k19 {
namespace {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

// One case: the --language value to pass, empty meaning the option is left off, and the exact
// standard output expected.
struct LanguageCase {
  std::string language;  // "" : the default
  std::string lines;     // UTF-8, as printed
};

class MessageLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(MessageLanguage, OfTheLines) {
  // A fresh scratch root for each case, so no Export.ini from another case can hold a language
  // that changes the default.
  testing::ScratchDir scratch;
  const std::string root = scratch.path();
  // One device whose serial 1234, date and "Gas" reappear in the expected first line, with a day
  // archive of one record.
  const std::string dev = MakeDeviceDirectory(root + "net/", "Dev1");
  WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
  std::vector<uint8_t> day;
  AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
  // Stops the case at once if the archive is not written, rather than letting the output
  // comparison fail further on.
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", day));
  WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  std::filesystem::create_directories(root + "out");
  std::vector<std::string> args = {"--settings-dir", root, "--netqv", root + "NetQV.ini",
                                   "--out", root + "out", "--archives", "day"};
  // The option is appended only for a non-empty language, so the default case runs with no
  // --language reaching the parser at all.
  if (!GetParam().language.empty()) args.insert(args.end(), {"--language", GetParam().language});
  CliParse p = ParseCommandLine(args);
  ASSERT_EQ(p.error, "");
  NativeFileSystem fs;
  PinnedClock clock;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(p.options, fs, clock, '.', out, err, false), 0);
  // The whole output is compared: only the export word, the archive name and "записано"/"written"
  // change with the language, while the summary line stays English in every case.
  EXPECT_EQ(out.str(), GetParam().lines);
}

// Column widths are counted in characters, not bytes: "суточный архив" (14) takes 3 spaces,
// "добовий архів" (13) takes 4 and "day archive" (11) takes 6, each filling 17 before the count.
INSTANTIATE_TEST_SUITE_P(
    Cli, MessageLanguage,
    ::testing::Values(
        LanguageCase{"",
                     "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  "
                     "Gas\n"
                     "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n"
                     "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n"},
        LanguageCase{"uk",
                     "06.12.26 18:03:00 Експорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  "
                     "Gas\n"
                     "06.12.26 18:03:00 >           добовий архів    1       записано 1     \n"
                     "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n"},
        LanguageCase{"en",
                     "06.12.26 18:03:00 Export -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  "
                     "Gas\n"
                     "06.12.26 18:03:00 >           day archive      1       written  1     \n"
                     "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n"}),
    [](const auto& info) { return info.param.language.empty() ? "default" : info.param.language; });

// The language as the window keeps it in Export.ini, and --language over it.
struct StoredCase {
  // Used as the generated test name.
  const char* name;
  // Written into Export.ini before the run; an empty value is written too, as the window keeps it.
  const char* stored;  // [Language] Language=…, as the window writes it
  // A C string, so the test checks its first character to tell whether the option is given.
  const char* option;  // --language; "": not given
  std::string lines;   // UTF-8, as printed
};

// Expected outputs shared by the cases below, one per language that can win.
const std::string kUkrainianLines =
    "06.12.26 18:03:00 Експорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
    "06.12.26 18:03:00 >           добовий архів    1       записано 1     \n"
    "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n";
const std::string kEnglishLines =
    "06.12.26 18:03:00 Export -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
    "06.12.26 18:03:00 >           day archive      1       written  1     \n"
    "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n";
const std::string kRussianLines =
    "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
    "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n"
    "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n";

class StoredLanguage : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLanguage, ChoosesTheLinesUnlessTheCommandLineNamesOne) {
  const StoredCase& c = GetParam();
  testing::ScratchDir scratch;
  const std::string root = scratch.path();
  const std::string dev = MakeDeviceDirectory(root + "net/", "Dev1");
  WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
  std::vector<uint8_t> day;
  AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", day));
  WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  std::filesystem::create_directories(root + "out");
  // Written into the directory that --settings-dir names, so the run finds the stored choice where
  // it reads its other settings.
  WriteLanguageSettings(ExportIniPath(root), LanguageSettings{c.stored});
  std::vector<std::string> args = {"--settings-dir", root,          "--netqv",    root + "NetQV.ini",
                                   "--out",          root + "out", "--archives", "day"};
  // An empty option string has a NUL first character and leaves --language off.
  if (*c.option) args.insert(args.end(), {"--language", c.option});
  CliParse p = ParseCommandLine(args);
  ASSERT_EQ(p.error, "");
  NativeFileSystem fs;
  PinnedClock clock;
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(p.options, fs, clock, '.', out, err, false), 0);
  EXPECT_EQ(out.str(), c.lines);
}

// A stored language holds alone, --language overrides it in both directions, and an empty or
// unrecognised stored value ("de") falls back to Russian.
INSTANTIATE_TEST_SUITE_P(
    Cli, StoredLanguage,
    ::testing::Values(StoredCase{"stored_uk", "uk", "", kUkrainianLines},
                      StoredCase{"stored_en", "en", "", kEnglishLines},
                      StoredCase{"stored_uk_option_en", "uk", "en", kEnglishLines},
                      StoredCase{"stored_en_option_ru", "en", "ru", kRussianLines},
                      // No choice kept (the window follows the locale): Russian.
                      StoredCase{"stored_locale", "", "", kRussianLines},
                      StoredCase{"stored_unknown", "de", "", kRussianLines}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k19
