// The command line: its options, its exit status and what it prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/demo_base.h"
#include "demo/record_writer.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

// Every long option reaches the options with its value, and --language uk becomes Ukrainian.
TEST(CliOptions, ParsesEveryOption) {
  CliParse p = ParseCommandLine({"--netqv", "n.ini", "--settings-dir", "s", "--out", "o",
                                 "--archives", "day,edit", "--single-file", "--from", "01.02.26:00",
                                 "--to", "02.02.26:23", "--log", "--language", "uk", "--quiet"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.netqv, "n.ini");
  EXPECT_EQ(p.options.settingsDir, "s");
  EXPECT_EQ(p.options.out, "o");
  EXPECT_EQ(p.options.archives, "day,edit");
  EXPECT_TRUE(p.options.singleFile);
  EXPECT_EQ(p.options.from, "01.02.26:00");
  EXPECT_EQ(p.options.to, "02.02.26:23");
  EXPECT_TRUE(p.options.log);
  EXPECT_EQ(p.options.language, Language::Ukrainian);
  EXPECT_TRUE(p.options.quiet);
}

TEST(CliOptions, RefusesWhatItDoesNotKnow) {
  // The last case is refused because --from comes without --to.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--out"}, "option '--out' needs a value"},
      {{"--language", "de"}, "--language takes en, ru or uk, not 'de'"},
      {{"--from", "01.02.26:00"}, "--from and --to go together"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error);
}

TEST(CliOptions, TakesTheValueAfterAnEqualsSignAndAnswersHelpAndVersion) {
  // The value after = is taken whole, space included.
  CliParse p = ParseCommandLine({"--out=o d", "--archives=hour", "--language=en"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.out, "o d");
  EXPECT_EQ(p.options.archives, "hour");
  EXPECT_EQ(p.options.language, Language::English);
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
  EXPECT_EQ(CliVersion(), "k19export-cli 1.1.0\n");
}

TEST(CliOptions, HelpGroupsTheOptionsByPurposeAndStatesTheExitStatus) {
  const std::string usage = CliUsage();
  // Each part is searched from where the previous one was found, so the parts must appear in this
  // order, not just somewhere.
  size_t at = 0;
  for (const char* part : {"What to export:", "--archives", "Where:", "--netqv", "--out",
                           "How:", "--single-file", "--quiet", "Exit status: 0"}) {
    at = usage.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << " missing or out of order in\n" << usage;
  }
}

// A fixed now: message timestamps read 06.12.26 18:03:00, the control log is named
// 20261206-180300.log, and --yesterday means 5 December.
class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scratch.path();
    out = root + "out/";
    std::filesystem::create_directories(out);
    dev = MakeDeviceDirectory(root + "net/", "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    std::vector<uint8_t> day;
    // One day record at 836221500, which is 11:45:00 on 1 July by the later test's comment, for
    // device 1234, module #0.
    AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
    WriteArchiveFile(dev + "#0/Day.XBB", day);
    // NetQV.ini names root/net as the base and root/loger as a second one.
    WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  }
  int Run(std::vector<std::string> args) {
    // Settings such as Export.ini and select.dat come from the scratch root.
    args.insert(args.begin(), {"--settings-dir", root});
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    // Both streams are emptied so each run's output is checked alone.
    stdout_.str("");
    stderr_.str("");
    return RunCli(p.options, fs, clock, '.', stdout_, stderr_, false);
  }

  testing::ScratchDir scratch;
  std::string root, out, dev;
  NativeFileSystem fs;
  PinnedClock clock;
  std::ostringstream stdout_, stderr_;
};

TEST_F(Cli, ExportsTheDevicesOfNetQVAndPrintsTheMessagesInUtf8) {
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", root + "out", "--archives", "day"}), 0);
  // The device message, the archive line and a summary go to stdout; the summary counts one
  // device, one archive and one file.
  EXPECT_EQ(stdout_.str(),
            "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
            "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n"
            "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n");
  EXPECT_EQ(stderr_.str(), "");
  // Files are named by serial, module and archive.
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

TEST_F(Cli, QuietPrintsNothing) {
  // With --quiet a successful run prints nothing, not even the summary.
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", out, "--quiet"}), 0);
  EXPECT_EQ(stdout_.str(), "");
}

TEST_F(Cli, ArchiveThatCannotBeOpenedGivesStatusOne) {
  int held = open((dev + "#0/Day.XBB").c_str(), O_RDONLY);
  // An exclusive flock on the day archive makes the export's open fail; the run still ends, with
  // status 1, and the lock is released afterwards.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", out, "--archives", "day", "--quiet"}), 1);
  close(held);
}

TEST_F(Cli, RefusedRunsGiveStatusTwoWithAReason) {
  // Each case gives status 2 and its reason on stderr: an absent export directory, no base at all,
  // a start after the end, day 32, the single file with an archive it cannot take or with two, an
  // unknown archive, and an absent NetQV.ini.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--netqv", root + "NetQV.ini", "--out", root + "missing"},
       "k19export-cli: каталог для экпорта не найден - " + root + "missing/\n"},
      {{"--out", out}, "k19export-cli: база NetK19 не подлючена, перейдите к настройкам  \n"},
      {{"--netqv", root + "NetQV.ini", "--out", out, "--from", "02.07.26:00", "--to",
        "01.07.26:00"},
       "k19export-cli: ошибка  02/07/26 00:00:00 > 01/07/26 00:00:00\n"},
      {{"--netqv", root + "NetQV.ini", "--out", out, "--from", "32.07.26:00", "--to",
        "01.07.26:00"},
       "k19export-cli: Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"32.07.26:00\"\n"},
      {{"--netqv", root + "NetQV.ini", "--out", out, "--single-file", "--archives", "day,edit"},
       "k19export-cli: the single file takes the day or the hour archive only\n"},
      {{"--netqv", root + "NetQV.ini", "--out", out, "--single-file", "--archives", "day,hour"},
       "k19export-cli: the single file takes exactly one of day or hour\n"},
      {{"--netqv", root + "NetQV.ini", "--out", out, "--archives", "week"},
       "k19export-cli: unknown archive 'week' (day, hour, error, edit)\n"},
      {{"--netqv", root + "absent.ini", "--out", out},
       "k19export-cli: no such file: " + root + "absent.ini\n"},
  };
  for (const auto& [args, reason] : cases) {
    EXPECT_EQ(Run(args), 2) << reason;
    EXPECT_EQ(stderr_.str(), reason);
  }
}

TEST_F(Cli, SettingsOfExportIniApplyAndFlagsOverrideThem) {
  // Without --out, EXPORT_DIR gives the directory; here out ends with a separator, unlike the test
  // further down.
  std::ofstream(root + "Export.ini") << "[MainFormExport_v.0.01]\r\nEXPORT_DIR=" << out
                                     << "\r\nDayExport=1\r\nHoureExport=0\r\nEditExport=0\r\n"
                                        "ErrorExport=0\r\nTypeExport=1\r\nLogSave=1\r\n";
  // TypeExport=1 makes one file, export_data.csv, and LogSave=1 makes a control log named from the
  // pinned clock.
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--archives", "day", "--quiet"}), 0);
  // The single-file type and the control log come from Export.ini.
  EXPECT_TRUE(std::filesystem::exists(out + "export_data.csv"));
  EXPECT_TRUE(std::filesystem::exists(out + "20261206-180300.log"));
}

TEST_F(Cli, WithoutNetQVTheTableAndTicksOfSelectDatApply) {
  std::string other = MakeDeviceDirectory(root + "net/", "Dev2");
  WriteDeviceReestr(other, 99, 5, "01.12.26 10:00:00", 1, "Other");
  std::vector<uint8_t> day;
  AppendRecord(day, DayRecordV4x{1, 836221500}, 99);
  WriteArchiveFile(other + "#0/Day.XBB", day);
  DeviceTable table;
  CurrentDevice device;
  // Scanning NetQV.ini builds the table as the export would, with Dev1 and then Dev2.
  RebuildDeviceTable(fs, root + "NetQV.ini", ExportType::FilePerArchive, table, device,
                     Language::Russian);
  ASSERT_EQ(table.DeviceCount, 2);
  table.Devices[1].Ticked = 1;  // Dev2 only
  SaveSelectDat(fs, root + "select.dat", table);
  // With no --netqv the run uses select.dat's table and ticks, so only Dev2, serial 99, is
  // exported.
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}), 0);
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
  EXPECT_TRUE(std::filesystem::exists(out + "99#0_DayLog.csv"));
}

// A hand-edited "Export.ini" whose directory lacks its separator: the files go
// into that directory, not beside it with its name glued to theirs.
TEST_F(Cli, ExportDirectoryWithoutTrailingSeparatorIsThatDirectory) {
  // root + "out" has no trailing separator; the file must land in out/, not as
  // root/out1234#0_DayLog.csv.
  std::ofstream(root + "Export.ini") << "[MainFormExport_v.0.01]\r\nEXPORT_DIR=" << root
                                     << "out\r\nDayExport=1\r\nHoureExport=0\r\n"
                                        "EditExport=0\r\nErrorExport=0\r\n";
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--quiet"}), 0);
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
  EXPECT_FALSE(std::filesystem::exists(root + "out1234#0_DayLog.csv"));
}

// More modules than the device table holds: the message stays, and the end of
// the output says how many were left out.
TEST_F(Cli, ModulesLeftOutOfAFullTableGiveStatusOne) {
  char name[8];
  for (int i = 0; i < 128; ++i) {  // 256 modules, listed before Dev1
    std::snprintf(name, sizeof name, "d%03d", i);
    // Each device directory gets two modules, so 128 of them fill the 256-entry table before
    // Dev1's #0 is reached.
    WriteDeviceReestr(MakeDeviceDirectory(root + "net/", name), i + 1, 5, "", 2, "");
  }
  // The second base adds two more modules, both left out; with Dev1's #0 that makes the 3 in the
  // last lines.
  WriteDeviceReestr(MakeDeviceDirectory(root + "loger/", "l"), 999, 5, "", 2, "");
  // Modules left out give status 1 even though nothing else fails; the d directories hold no
  // archive, so archives is 0.
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", out, "--archives", "day"}), 1);
  EXPECT_NE(stdout_.str().find("список устройств заполнен (256 записей) - не добавлены " + root +
                               "net/Dev1/#0 и следующие\n"),
            std::string::npos);
  // Each left-out directory gets one line naming the first module that did not fit; stdout also
  // carries the Dev1 line.
  EXPECT_EQ(stderr_.str(),
            " список устройств заполнен (256 записей) - не добавлены " + root +
                "net/Dev1/#0 и следующие\n"
                " список устройств заполнен (256 записей) - не добавлены " +
                root +
                "loger/l/#0 и следующие\n"
                "k19export-cli: 3 device modules of the bases did not fit the device table and "
                "were not exported\n"
                "k19export-cli: devices 256, archives 0, files written 0, new rows 0, faults 3\n");
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

// A crafted module marker in select.dat is refused when the file is read; it
// never builds a path (here it would set aside a file outside the export
// directory into it).
TEST_F(Cli, SelectDatEntryThatCannotBeRightIsRefused) {
  DeviceTable table;
  CurrentDevice device;
  RebuildDeviceTable(fs, root + "NetQV.ini", ExportType::FilePerArchive, table, device,
                     Language::Russian);
  ASSERT_EQ(table.DeviceCount, 1);
  // Entry 2 copies entry 1, and only its module marker is changed.
  table.Devices[1] = table.Devices[0];
  SetField(table.Devices[1].ModuleMark, "/../../x");
  table.DeviceCount = 2;
  table.Devices[0].Ticked = table.Devices[1].Ticked = 1;
  SaveSelectDat(fs, root + "select.dat", table);
  // With out/1234 present, a path of out, the serial and this marker would resolve to root/x,
  // where the planted file stands.
  std::filesystem::create_directories(out + "1234");
  std::ofstream(root + "x_DayLog.csv") << "not the exporter's";

  // The refused entry gives status 1, while the good entry is still exported.
  EXPECT_EQ(Run({"--out", out, "--archives", "day"}), 1);
  EXPECT_EQ(stdout_.str(),
            " запись select.dat № 2 отклонена - неверный маркер модуля\n"
            "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
            "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n");
  EXPECT_EQ(stderr_.str(),
            " запись select.dat № 2 отклонена - неверный маркер модуля\n"
            "k19export-cli: 1 entries of select.dat were refused and were not exported\n"
            "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 1\n");
  // The planted file is untouched, and no .OLD copy of it was made in out.
  EXPECT_TRUE(std::filesystem::exists(root + "x_DayLog.csv"));
  EXPECT_FALSE(std::filesystem::exists(out + "x_DayLog.OLD"));
}

}  // namespace
}  // namespace k19

namespace k19 {
namespace {

TEST(CliOptions, ShortFlagsAndTheOpenFormats) {
  // -q and -V stand for --quiet and --version; --separator keeps the single character.
  CliParse p = ParseCommandLine({"-q", "-V", "--format", "utf8", "--separator", ";"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.quiet);
  EXPECT_TRUE(p.options.version);
  EXPECT_EQ(p.options.format, "utf8");
  EXPECT_EQ(p.options.separator, ';');
  EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
  // --month and --yesterday are each taken alone.
  p = ParseCommandLine({"--month", "2026-08"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.month, "2026-08");
  EXPECT_TRUE(ParseCommandLine({"--yesterday"}).options.yesterday);
}

TEST(CliOptions, RefusesWrongFormatsAndDatesInOneLine) {
  // Unknown options get the nearest known one as a suggestion; the date cases refuse 29 February
  // of 2026, hour 24, a one-digit hour and a 1999 start.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--quite"}, "unknown option '--quite' (did you mean '--quiet'?)"},
      {{"--since-lats"}, "unknown option '--since-lats' (did you mean '--since-last'?)"},
      {{"--format", "xml"}, "--format takes cp1251, utf8 or jsonl, not 'xml'"},
      {{"--format", "jsonl", "--separator", ";"}, "--separator goes with --format utf8"},
      {{"--format", "utf8", "--separator", "|"}, "--separator takes ',' or ';', not '|'"},
      {{"--check", "--format", "utf8"}, "--check writes no file (--format)"},
      {{"--from", "2026-02-29", "--to", "2026-03-01"},
       "--from takes YYYY-MM-DD, YYYY-MM-DDTHH or DD.MM.YY:HH, not '2026-02-29'"},
      {{"--from", "2026-08-01", "--to", "2026-08-01T24"},
       "--to takes YYYY-MM-DD, YYYY-MM-DDTHH or DD.MM.YY:HH, not '2026-08-01T24'"},
      {{"--from", "2026-08-01T6", "--to", "2026-08-01"},
       "--from takes YYYY-MM-DD, YYYY-MM-DDTHH or DD.MM.YY:HH, not '2026-08-01T6'"},
      {{"--from", "1999-12-31", "--to", "2026-08-01"},
       "--from takes YYYY-MM-DD, YYYY-MM-DDTHH or DD.MM.YY:HH, not '1999-12-31'"},
      {{"--month", "2026-13"}, "--month takes YYYY-MM, not '2026-13'"},
      {{"--month", "2026-08-01"}, "--month takes YYYY-MM, not '2026-08-01'"},
      {{"--month", "2026-08", "--yesterday"},
       "--from/--to, --month and --yesterday exclude each other"},
      {{"--yesterday", "--from", "2026-08-01", "--to", "2026-08-02"},
       "--from/--to, --month and --yesterday exclude each other"},
      {{"--save-settings", "--netqv", "n", "--month", "2026-08"},
       "--save-settings keeps dates as DD.MM.YY:HH only"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error) << error;
}

TEST(CliOptions, HelpFitsOnATerminal) {
  const std::string usage = CliUsage();
  // No two empty lines in a row.
  EXPECT_EQ(usage.find("\n\n\n"), std::string::npos) << usage;
  size_t lines = 0;
  // Counts each line that ends in a newline and checks that it is at most 80 characters.
  for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
  EXPECT_LE(lines, 60u);
  // Each short flag is shown with its long form, and each newer option with its value name.
  for (const char* option : {"-h,--help", "-V,--version", "-q,--quiet", "--format FORMAT",
                             "--separator SEP", "--month YYYY-MM", "--yesterday"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

std::string FileText(const std::string& path) {
  // Read in binary so the CRLF line ends stay in the text being compared.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Cli, OpenFormatsWriteTheRecordWithTheDatabasesColumns) {
  const std::vector<std::string> run = {"--netqv", root + "NetQV.ini", "--out", out, "--archives",
                                        "day",     "--quiet"};
  std::vector<std::string> utf8 = run;
  utf8.insert(utf8.end(), {"--format", "utf8", "--separator", ";"});
  // utf8 with ; gives a header of the database columns and one row with CRLF ends; the delta and k
  // cells are empty.
  ASSERT_EQ(Run(utf8), 0);
  EXPECT_EQ(FileText(out + "1234#0_DayLog.csv"),
            "serial;module;record_number;device_time;vk_global;vw_global;vc_global;aw_global;"
            "ac_global;vk_delta;vw_delta;vc_delta;aw_delta;ac_delta;temp;press;k\r\n"
            "1234;#0;1;2026-07-01T11:45:00;1;2;3;0;0;;;;;;-273.15;0;\r\n");
  std::vector<std::string> jsonl = run;
  jsonl.insert(jsonl.end(), {"--format", "jsonl"});
  ASSERT_EQ(Run(jsonl), 0);
  // jsonl writes the same record as one object per line in its own .jsonl file, with null where
  // the CSV leaves a cell empty.
  EXPECT_EQ(FileText(out + "1234#0_DayLog.jsonl"),
            "{\"serial\":1234,\"module\":\"#0\",\"record_number\":1,"
            "\"device_time\":\"2026-07-01T11:45:00\",\"vk_global\":1,\"vw_global\":2,"
            "\"vc_global\":3,\"aw_global\":0,\"ac_global\":0,\"vk_delta\":null,"
            "\"vw_delta\":null,\"vc_delta\":null,\"aw_delta\":null,\"ac_delta\":null,"
            "\"temp\":-273.15,\"press\":0,\"k\":null}\r\n");
  // No .tmp file is left in out after either run.
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.tmp"));
}

TEST_F(Cli, TheWindowsFormatChoiceInExportIniApplies) {
  // Format=jsonl under [Output] chooses jsonl with no --format on the command line.
  std::ofstream(root + "Export.ini") << "[Output]\r\nFormat=jsonl\r\n";
  ASSERT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", out, "--archives", "day", "-q"}), 0);
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

// The record is at 01.07.26 11:45:00: the described end "01.07.26:11" is the
// hour's first second, an ISO hour or day ends at its last.
TEST_F(Cli, IsoDatesNameWholePeriods) {
  struct Case {
    std::vector<std::string> range;
    const char* message;  // the run's range line, without its timestamp
    // The count after "записано" with its padding, so "1" cannot match a longer number.
    const char* written;
  };
  // The record at 11:45 is outside 11:00:00 to 11:00:00, so 0 is written, and inside the ISO hour
  // ending 11:59:59, so 1 is written. February 2024 ends on the 29th and holds no July record, and
  // --yesterday is 5 December from the pinned clock, so both write 0.
  const Case cases[] = {
      {{"--from", "01.07.26:11", "--to", "01.07.26:11"},
       "01/07/26 11:00:00 по 01/07/26 11:00:00",
       "0     "},
      {{"--from", "2026-07-01T11", "--to", "2026-07-01T11"},
       "01/07/26 11:00:00 по 01/07/26 11:59:59",
       "1     "},
      {{"--from", "2026-07-01", "--to", "2026-07-01"},
       "01/07/26 00:00:00 по 01/07/26 23:59:59",
       "1     "},
      {{"--from", "01.07.26:00", "--to", "2026-07-01T11"},
       "01/07/26 00:00:00 по 01/07/26 11:59:59",
       "1     "},
      {{"--month", "2026-07"}, "01/07/26 00:00:00 по 31/07/26 23:59:59", "1     "},
      {{"--month", "2024-02"}, "01/02/24 00:00:00 по 29/02/24 23:59:59", "0     "},
      {{"--yesterday"}, "05/12/26 00:00:00 по 05/12/26 23:59:59", "0     "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--netqv", root + "NetQV.ini", "--out",
                                     out,       "--archives",       "day"};
    args.insert(args.end(), c.range.begin(), c.range.end());
    EXPECT_EQ(Run(args), 0) << c.message;
    EXPECT_NE(stdout_.str().find(c.message), std::string::npos) << stdout_.str();
    EXPECT_NE(stdout_.str().find(std::string("записано ") + c.written), std::string::npos)
        << c.message << "\n"
        << stdout_.str();
  }
}

TEST_F(Cli, IsoRangeOfAStartAfterItsEndIsRefused) {
  // An ISO --to naming a whole day ends at 23:59:59, as the refusal shows, and 2 July is still
  // after it.
  EXPECT_EQ(Run({"--netqv", root + "NetQV.ini", "--out", out, "--from", "2026-07-02", "--to",
                 "2026-07-01"}),
            2);
  EXPECT_EQ(stderr_.str(), "k19export-cli: ошибка  02/07/26 00:00:00 > 01/07/26 23:59:59\n");
}

}  // namespace
}  // namespace k19
