// --save-settings: the options of one command line kept in Export.ini and
// select.dat, so that a later run needs only --settings-dir; and the
// [Database] section that the window writes, read by the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/device_choice.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "devices/select_dat.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

// Pins the time as in the other command line tests, so printed lines compare exactly.
class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

// Two devices, 1234 and 99, each with a day archive of one record.
class SaveSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scratch.path();
    out = root + "out/";
    settings = root + "settings/";
    std::filesystem::create_directories(out);
    // Dev1 holds serial 1234 and Dev2 holds 99; the select.dat checks below expect them in that
    // order.
    for (auto [name, serial] : {std::pair{"Dev1", 1234}, std::pair{"Dev2", 99}}) {
      const std::string dev = MakeDeviceDirectory(root + "net/", name);
      WriteDeviceReestr(dev, serial, 5, "01.12.26 10:00:00", 1, "Gas");
      std::vector<uint8_t> day;
      AppendRecord(day, DayRecordV4x{1, 836221500}, serial);
      WriteArchiveFile(dev + "#0/Day.XBB", day);
    }
    WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  }
  // A parse error fails the test but the run still goes ahead with whatever options were returned.
  int Run(const std::vector<std::string>& args) {
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    // Both captured streams are emptied, so each call's output is checked on its own even when one
    // test makes several runs.
    printed.str("");
    errors.str("");
    return RunCli(p.options, fs, clock, '.', printed, errors, false);
  }
  // Reads the file whole in binary, so line ends compare exactly; a missing file reads as an empty
  // string.
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Sorted, so comparisons do not depend on the order in which the directory is iterated.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(out))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::ScratchDir scratch;
  std::string root, out, settings;
  NativeFileSystem fs;
  PinnedClock clock;
  std::ostringstream printed, errors;
};

TEST_F(SaveSettings, WritesTheWindowsKeysAndALaterRunNeedsOnlyTheSettingsDirectory) {
  // A saving run stores its options and exports nothing.
  EXPECT_EQ(Run({"--settings-dir", settings, "--save-settings", "--netqv", root + "NetQV.ini",
                 "--out", out, "--archives", "day", "--log", "--db", settings + "k19.db"}),
            0);
  // Without --devices, every device found in the bases is ticked: 2 of 2 here.
  EXPECT_EQ(printed.str(),
            "k19export-cli: settings saved in " + settings + " (2 of 2 devices ticked)\n");
  EXPECT_EQ(errors.str(), "");
  // --archives day becomes DayExport=1 with the other three archive keys 0, --log becomes
  // LogSave=1, no --from or --to gives SelectDate=0 with empty dates, and --db fills the
  // [Database] section.
  EXPECT_EQ(Read(settings + "Export.ini"),
            "[MainFormExport_v.0.01]\nLeft=50\nTop=50\nDIR_BASE=" + root + "\nEXPORT_DIR=" + out +
                "\nDayExport=1\nHoureExport=0\nEditExport=0\nErrorExport=0\nSound=0\n"
                "TypeExport=0\nLogSave=1\nSelectDate=0\nStartDate=\nEndDate=\n\n\n"
                "[Database]\nLoadDatabase=1\nDatabaseTarget=" +
                settings + "k19.db\n");
  EXPECT_EQ(Files(), std::vector<std::string>{});  // nothing exported yet

  // The later run names only the settings directory; archives, log and database all come from what
  // was kept.
  EXPECT_EQ(Run({"--settings-dir", settings, "--quiet"}), 0);
  EXPECT_EQ(errors.str(), "");
  // One day file per device, named serial#module, and the control log that the kept LogSave=1 asks
  // for.
  EXPECT_EQ(Files(), (std::vector<std::string>{"1234#0_DayLog.csv", "99#0_DayLog.csv",
                                               "control_export.txt"}));
  EXPECT_TRUE(std::filesystem::exists(settings + "k19.db"));
}

// The language is kept in the window's section: a later plain run, and the
// window, speak it.
TEST_F(SaveSettings, KeepsTheLanguageForLaterRuns) {
  EXPECT_EQ(Run({"--settings-dir", settings, "--save-settings", "--netqv", root + "NetQV.ini",
                 "--out", out, "--archives", "day", "--language", "en"}),
            0);
  // The language goes into its own [Language] section of Export.ini.
  EXPECT_NE(Read(settings + "Export.ini").find("\n[Language]\nLanguage=en\n"), std::string::npos)
      << Read(settings + "Export.ini");
  // No --language here: the English archive line can only come from the kept section.
  EXPECT_EQ(Run({"--settings-dir", settings}), 0);
  EXPECT_NE(printed.str().find(" >           day archive      1       written  1     \n"),
            std::string::npos)
      << printed.str();
}

// The format is kept too; a later --separator alone follows the kept utf8,
// and is refused where the format has no separator.
TEST_F(SaveSettings, KeepsTheFormatAndALaterSeparatorFollowsIt) {
  EXPECT_EQ(Run({"--settings-dir", settings, "--save-settings", "--netqv", root + "NetQV.ini",
                 "--out", out, "--archives", "day", "--format", "utf8", "--separator", ";"}),
            0);
  // Format and separator are kept together in an [Output] section.
  EXPECT_NE(Read(settings + "Export.ini").find("\n[Output]\nFormat=utf8\nSeparator=;\n"),
            std::string::npos)
      << Read(settings + "Export.ini");

  EXPECT_EQ(Run({"--settings-dir", settings, "--quiet"}), 0);
  const std::string header = Read(out + "1234#0_DayLog.csv").substr(0, 32);
  // The header's first 32 characters show the kept ";" between column names.
  EXPECT_EQ(header, "serial;module;record_number;devi");

  // This run does not save, so a separator given on the command line replaces the kept one for
  // this run only, under the kept utf8 format.
  EXPECT_EQ(Run({"--settings-dir", settings, "--quiet", "--separator", ","}), 0);
  EXPECT_EQ(Read(out + "1234#0_DayLog.csv").substr(0, 14), "serial,module,");

  // The kept format becomes jsonl, a format that takes no separator.
  EXPECT_EQ(Run({"--settings-dir", settings, "--save-settings", "--format", "jsonl"}), 0);
  // Exit status 2 refuses the run, and the message names the format this run ended up with.
  EXPECT_EQ(Run({"--settings-dir", settings, "--quiet", "--separator", ";"}), 2);
  EXPECT_EQ(errors.str(),
            "k19export-cli: --separator goes with the utf8 format; this run's is jsonl\n");
}

TEST_F(SaveSettings, DevicesTicksOnlyTheNamedOnes) {
  // --quiet also silences the "settings saved" line, as the empty output below shows.
  EXPECT_EQ(Run({"--settings-dir", settings, "--save-settings", "--netqv", root + "NetQV.ini",
                 "--out", out, "--archives", "day", "--devices", "99#0", "--quiet"}),
            0);
  EXPECT_EQ(printed.str(), "");
  DeviceTable table;
  ASSERT_TRUE(LoadSelectDat(fs, settings + "select.dat", table));
  // Both devices stay in the list; only their ticks differ.
  ASSERT_EQ(table.DeviceCount, 2);
  EXPECT_EQ(table.Devices[0].Ticked, 0);  // Dev1: 1234
  EXPECT_EQ(table.Devices[1].Ticked, 1);  // Dev2: 99

  // A later plain run exports only the ticked device.
  EXPECT_EQ(Run({"--settings-dir", settings, "--quiet"}), 0);
  EXPECT_EQ(Files(), std::vector<std::string>{"99#0_DayLog.csv"});
}

TEST_F(SaveSettings, RefusesWhatItCannotKeepAndWritesNothing) {
  // An unknown serial, a module other than #0 or #1, --devices without --netqv, and a missing
  // NetQV.ini; each must be refused before anything is kept.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--netqv", root + "NetQV.ini", "--devices", "77#0"},
       "k19export-cli: no device 77#0 in the bases of " + root + "NetQV.ini\n"},
      {{"--netqv", root + "NetQV.ini", "--devices", "1234#2"},
       "k19export-cli: --devices takes SERIAL#0 or SERIAL#1, comma-separated\n"},
      {{"--devices", "1234#0"}, "k19export-cli: --devices goes with --netqv\n"},
      {{"--netqv", root + "absent.ini"}, "k19export-cli: no such file: " + root + "absent.ini\n"},
  };
  for (const auto& [extra, reason] : cases) {
    std::vector<std::string> args = {"--settings-dir", settings, "--save-settings"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args), 2) << reason;
    EXPECT_EQ(errors.str(), reason);
    // Nothing is removed between cases, so each case also relies on the ones before it having left
    // no Export.ini.
    EXPECT_FALSE(std::filesystem::exists(settings + "Export.ini")) << reason;
  }
  // The parser refuses --devices without --save-settings on its own; its error text carries no
  // "k19export-cli: " prefix.
  EXPECT_EQ(ParseCommandLine({"--devices", "1#0"}).error, "--devices goes with --save-settings");
}

// A line break in a kept text would read back as keys and sections of its
// own: with the one below, the next plain run would load into injected.db.
// The option is named in one line and Export.ini stays as it was.
TEST_F(SaveSettings, RefusesALineBreakThatWouldReadBackAsOtherKeys) {
  // Ends with its own DatabaseTarget, which would send a later plain run to injected.db if it were
  // kept.
  const std::string inject =
      "\n[Database]\nLoadDatabase=1\nDatabaseTarget=" + root + "injected.db\n";
  // A base copied into a directory whose name holds the injection.
  const std::string netqvDir = root + "base\n[Database]\nLoadDatabase=1\n/";
  std::filesystem::create_directories(netqvDir);
  WriteNetQV(netqvDir + "NetQV.ini", root + "net", root + "loger");
  // A small Export.ini rewritten before each case and compared byte for byte afterwards.
  const std::string before = "[MainFormExport_v.0.01]\nDIR_BASE=" + root + "\nEXPORT_DIR=" + out +
                             "\nDayExport=1\nSelectDate=0\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--out", root + "o" + inject}, "--out"},
      {{"--out", root + "o\rEXPORT_DIR=" + root + "injected/"}, "--out"},
      {{"--netqv", netqvDir + "NetQV.ini"}, "--netqv"},
      {{"--from", "01.12.26:00" + inject, "--to", "06.12.26:23"}, "--from"},
      {{"--from", "01.12.26:00", "--to", "06.12.26:23\r"}, "--to"},
      {{"--db", "host=/run/postgresql dbname=k19" + inject}, "--db"},
  };
  std::filesystem::create_directories(settings);
  for (const auto& [extra, option] : cases) {
    SCOPED_TRACE(option);
    std::ofstream(settings + "Export.ini", std::ios::binary) << before;
    std::vector<std::string> args = {"--settings-dir", settings, "--save-settings"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(errors.str(), "k19export-cli: " + option +
                                " holds a line break or NUL, which Export.ini cannot keep\n");
    EXPECT_EQ(printed.str(), "");
    EXPECT_EQ(Read(settings + "Export.ini"), before);
    // A refused save writes neither file, select.dat included.
    EXPECT_FALSE(std::filesystem::exists(settings + "select.dat"));
  }
  // After all refusals, a plain run over the untouched Export.ini, which has no [Database]
  // section, must create no injected.db.
  EXPECT_EQ(Run({"--settings-dir", settings, "--netqv", root + "NetQV.ini", "--archives", "day",
                 "--quiet"}),
            0);
  EXPECT_FALSE(std::filesystem::exists(root + "injected.db"));
}

TEST(DeviceNames, ParseSerialAndModule) {
  // A valid list holds SERIAL#0 or SERIAL#1 items joined by commas; a missing module or serial, a
  // non-digit, an extra module digit, a ten-digit serial or empty text gives no list at all.
  const std::pair<const char*, std::optional<std::vector<DeviceName>>> cases[] = {
      {"1234#0", std::vector<DeviceName>{{1234, "#0"}}},
      {"1234#0,99#1", std::vector<DeviceName>{{1234, "#0"}, {99, "#1"}}},
      {"1234", std::nullopt},
      {"#0", std::nullopt},
      {"12a#0", std::nullopt},
      {"1234#01", std::nullopt},
      {"1234567890#0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, names] : cases) EXPECT_EQ(ParseDeviceNames(text), names) << text;
}

// The window's "загружать в базу данных" with no target: archive.db beside
// Export.ini; an explicit --db wins over the section.
TEST_F(SaveSettings, TheDatabaseSectionOfTheWindowLoadsTheDatabase) {
  std::filesystem::create_directories(settings);
  // LoadDatabase=1 with an empty DatabaseTarget: the run loads into archive.db beside Export.ini.
  std::ofstream(settings + "Export.ini") << "[Database]\nLoadDatabase=1\nDatabaseTarget=\n";
  EXPECT_EQ(Run({"--settings-dir", settings, "--netqv", root + "NetQV.ini", "--out", out,
                 "--archives", "day", "--quiet"}),
            0);
  EXPECT_TRUE(std::filesystem::exists(settings + "archive.db"));

  // An explicit --db wins over the section's default.
  EXPECT_EQ(Run({"--settings-dir", settings, "--netqv", root + "NetQV.ini", "--out", out,
                 "--archives", "day", "--quiet", "--db", root + "other.db"}),
            0);
  EXPECT_TRUE(std::filesystem::exists(root + "other.db"));

  // archive.db from the first run is removed so the last check can tell whether it was made again.
  std::filesystem::remove(settings + "archive.db");
  // LoadDatabase=0 loads nothing, even with a target named, so neither archive.db nor x.db
  // appears.
  std::ofstream(settings + "Export.ini") << "[Database]\nLoadDatabase=0\nDatabaseTarget=x.db\n";
  EXPECT_EQ(Run({"--settings-dir", settings, "--netqv", root + "NetQV.ini", "--out", out,
                 "--archives", "day", "--quiet"}),
            0);
  EXPECT_FALSE(std::filesystem::exists(settings + "archive.db"));
  EXPECT_FALSE(std::filesystem::exists(settings + "x.db"));
}

}  // namespace
}  // namespace k19
