// The command line's data check: both formats, the exit status, the
// refusals, and that it writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "check_fixture/check_base.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "devices/select_dat.h"

namespace k19 {
namespace {

// A fixed now makes the run's times repeatable; at 6 December every planted July record is before
// the future bound, so the future column stays 0.
class FixedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

// Every path below dir, files and directories alike, compared before and after a run to show that
// the check creates nothing.
std::set<std::string> FilesBelow(const std::string& dir) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    files.insert(entry.path().string());
  }
  return files;
}

class CliCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // NetQV.ini names root/net, where CheckBase placed both device directories, as the base to
    // scan.
    root = base.scratch.path();
    WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  }
  int Run(std::vector<std::string> args) {
    // Settings come from the scratch root, so no settings file outside the test is read.
    args.insert(args.begin(), {"--settings-dir", root});
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    // Both streams are emptied before each run, so a loop of runs checks each run's output alone.
    stdout_.str("");
    stderr_.str("");
    return RunCli(p.options, fs, clock, '.', stdout_, stderr_, false);
  }

  testing::CheckBase base;
  std::string root;
  NativeFileSystem fs;
  FixedClock clock;
  std::ostringstream stdout_, stderr_;
};

TEST_F(CliCheck, CsvRowsOfEveryArchiveAndStatusOneForTheFaults) {
  const std::set<std::string> before = FilesBelow(root);
  // Status 1 because the archives hold faults. The rows come from the table scanned from
  // NetQV.ini, where 305 comes before 1234, not from the fixture's own table.
  EXPECT_EQ(Run({"--check", "--check-format", "csv", "--netqv", root + "NetQV.ini", "--archives",
                 "day,hour,error,edit"}),
            1);
  EXPECT_EQ(stdout_.str(),
            "serial;module;archive;records;first;last;gaps;missing;duplicates;backwards;"
            "counter_down;placeholders;partial;future\n"
            "305;#0;day;7;2026-07-01 00:00:00;2026-07-06 01:00:00;2;6;1;2;1;1;0;0\n"
            "305;#0;hour;3;2026-07-01 00:00:00;2026-07-01 03:00:00;1;1;0;0;1;0;1;0\n"
            "305;#0;error;5;2026-07-01 00:00:05;2026-07-01 02:00:00;;;1;1;;1;0;0\n"
            "305;#0;edit;3;2026-07-01 00:00:30;2026-07-01 00:01:00;;;0;1;;1;1;0\n"
            "1234;#0;day;3;2026-07-01 00:00:00;2026-07-03 00:00:00;0;0;0;0;0;0;0;0\n"
            "1234;#0;hour;10;2026-07-01 00:00:00;2026-07-01 07:00:00;2;3;1;1;2;2;1;0\n"
            "1234;#0;error;5;2026-07-01 00:00:50;2026-07-01 02:46:40;;;1;1;;1;0;0\n"
            "1234;#0;edit;4;2026-07-01 00:01:40;2026-07-01 00:03:20;;;1;1;;1;1;0\n");
  EXPECT_EQ(stderr_.str(), "");
  EXPECT_EQ(FilesBelow(root), before);  // no export, no log, no select.dat
}

// One day record in each archive and nothing to report gives status 0; with no --check-format the
// table pads each column to its header's width and sets numbers to the right.
TEST_F(CliCheck, AlignedTableByDefaultAndStatusZeroWhenClean) {
  // The first day only: one record in each day archive, nothing to report.
  EXPECT_EQ(Run({"--check", "--netqv", root + "NetQV.ini", "--archives", "day", "--from",
                 "01.07.26:00", "--to", "01.07.26:23"}),
            0);
  EXPECT_EQ(stdout_.str(),
            "serial  module  archive  records  first                last                 gaps  "
            "missing  duplicates  backwards  counter_down  placeholders  partial  future\n"
            "   305  #0      day            1  2026-07-01 00:00:00  2026-07-01 00:00:00     0  "
            "      0           0          0             0             0        0       0\n"
            "  1234  #0      day            1  2026-07-01 00:00:00  2026-07-01 00:00:00     0  "
            "      0           0          0             0             0        0       0\n");
  EXPECT_EQ(stderr_.str(), "");
}

TEST_F(CliCheck, AnArchiveThatCannotBeReadIsNamedAndGivesStatusOne) {
  const std::string day = root + "net/Dev4/#0/Day.XBB";
  // An exclusive flock on the v4x day archive makes the check's open of it fail; the lock is
  // released only after the run.
  int held = open(day.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(Run({"--check", "--check-format=csv", "--netqv", root + "NetQV.ini", "--from",
                 "01.07.26:00", "--to", "01.07.26:23", "--archives", "day"}),
            1);
  close(held);
  // The unreadable archive's row keeps its serial, module and archive but has no counts; the other
  // device's row is unaffected.
  EXPECT_EQ(stdout_.str(),
            "serial;module;archive;records;first;last;gaps;missing;duplicates;backwards;"
            "counter_down;placeholders;partial;future\n"
            "305;#0;day;1;2026-07-01 00:00:00;2026-07-01 00:00:00;0;0;0;0;0;0;0;0\n"
            "1234;#0;day;;;;;;;;;;;\n");
  EXPECT_EQ(stderr_.str(), "k19export-cli: could not read " + day + "\n");
}

// The export bar's "…:00" ends at 00:00:00; the check takes that hour whole,
// as the window's check does, and an ISO end (…T00 is to 00:59:59) the same.
TEST_F(CliCheck, TheLastHourIsTakenWholeAsInTheWindow) {
  // Traced for error: 305's only record in 00:00 to 00:59:59 is the one at 00:00:05. 1234 has
  // 00:00:50 twice and 00:01:40, giving one duplicate and one backwards, while its 02:46:40 record
  // is outside. Both forms of the end give the same rows.
  for (const char* to : {"01.07.26:00", "2026-07-01T00"}) {
    SCOPED_TRACE(to);
    Run({"--check", "--check-format=csv", "--netqv", root + "NetQV.ini", "--archives", "error",
         "--from", "01.07.26:00", "--to", to});
    EXPECT_EQ(stdout_.str(),
              "serial;module;archive;records;first;last;gaps;missing;duplicates;backwards;"
              "counter_down;placeholders;partial;future\n"
              "305;#0;error;1;2026-07-01 00:00:05;2026-07-01 00:00:05;;;0;0;;0;0;0\n"
              "1234;#0;error;3;2026-07-01 00:00:50;2026-07-01 00:01:40;;;1;1;;0;0;0\n");
  }
}

// Each finding streams out as a line with the device times around it.
TEST_F(CliCheck, DetailsNameEachFindingWithItsTimes) {
  // --check-details replaces the row per archive with a line per finding under its own header; the
  // status is still 1.
  EXPECT_EQ(Run({"--check", "--check-details", "--netqv", root + "NetQV.ini", "--archives",
                 "hour"}),
            1);
  // For 305's hour, 100 to 90 between 00:00 and 01:00 is counter_down, 01:00 to 03:00 misses one
  // hour, and the torn tail is partial.
  EXPECT_EQ(stdout_.str(),
            "serial;module;archive;finding;from;to;count\n"
            "305;#0;hour;counter_down;2026-07-01 00:00:00;2026-07-01 01:00:00;1\n"
            "305;#0;hour;gap;2026-07-01 01:00:00;2026-07-01 03:00:00;1\n"
            "305;#0;hour;partial;2026-07-01 03:00:00;;1\n"
            "1234;#0;hour;gap;2026-07-01 02:00:00;2026-07-01 05:00:00;2\n"
            "1234;#0;hour;duplicate;2026-07-01 05:00:00;2026-07-01 05:00:00;1\n"
            "1234;#0;hour;counter_down;2026-07-01 05:00:00;2026-07-01 04:00:00;1\n"
            "1234;#0;hour;backwards;2026-07-01 05:00:00;2026-07-01 04:00:00;1\n"
            "1234;#0;hour;placeholder;2026-07-01 04:00:00;2026-07-01 06:00:00;1\n"
            "1234;#0;hour;gap;2026-07-01 04:00:00;2026-07-01 06:00:00;1\n"
            "1234;#0;hour;placeholder;2026-07-01 06:00:00;2026-07-01 07:00:00;1\n"
            "1234;#0;hour;counter_down;2026-07-01 06:00:00;2026-07-01 07:00:00;1\n"
            "1234;#0;hour;partial;2026-07-01 07:00:00;;1\n");
  EXPECT_EQ(stderr_.str(), "");
}

TEST_F(CliCheck, RefusedChecksGiveStatusTwoWithTheExportsReasons) {
  // Each refusal gives status 2 and nothing on stdout; the first case has neither --netqv nor a
  // select.dat, so no base is connected.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--check"}, "k19export-cli: база NetK19 не подлючена, перейдите к настройкам  \n"},
      {{"--check", "--netqv", root + "NetQV.ini", "--from", "02.07.26:00", "--to", "01.07.26:00"},
       "k19export-cli: ошибка  02/07/26 00:00:00 > 01/07/26 00:00:00\n"},
      {{"--check", "--netqv", root + "NetQV.ini", "--from", "01.07.26:00", "--to", "01.13.26:00"},
       "k19export-cli: Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"01.13.26:00\"\n"},
      {{"--check", "--netqv", root + "NetQV.ini", "--archives", "week"},
       "k19export-cli: unknown archive 'week' (day, hour, error, edit)\n"},
  };
  for (const auto& [args, reason] : cases) {
    EXPECT_EQ(Run(args), 2) << reason;
    EXPECT_EQ(stdout_.str(), "") << reason;
    EXPECT_EQ(stderr_.str(), reason);
  }
}

// The check's own lines, and the entries of select.dat it leaves out, are in
// the language of --language, as the export's are.
TEST_F(CliCheck, RefusalsAndLeftOutEntriesInTheChosenLanguage) {
  auto stored = std::make_unique<DeviceTable>();
  SetField(stored->Devices[0].DeviceDir, root + "net/Dev/");
  SetField(stored->Devices[0].ModuleMark, "#7");
  stored->DeviceCount = 1;
  // The saved entry's module marker "#7" is refused when select.dat is read.
  SaveSelectDat(fs, root + "select.dat", *stored);
  // Only the runs without --netqv read select.dat and print its refused entry before the refusal;
  // with --netqv only the refusal line appears.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--check", "--language", "en"},
       " select.dat entry no. 1 refused - wrong module marker\n"
       "k19export-cli: NetK19 base not connected, go to the settings  \n"},
      {{"--check", "--language", "uk"},
       " запис select.dat № 1 відхилено - невірний маркер модуля\n"
       "k19export-cli: база NetK19 не підключена, перейдіть до налаштувань  \n"},
      {{"--check", "--language", "en", "--netqv", root + "NetQV.ini", "--from", "02.07.26:00",
        "--to", "01.07.26:00"},
       "k19export-cli: error  02/07/26 00:00:00 > 01/07/26 00:00:00\n"},
      {{"--check", "--language", "en", "--netqv", root + "NetQV.ini", "--from", "01.07.26:00",
        "--to", "01.13.26:00"},
       "k19export-cli: Wrong date in a range field (expected DD.MM.YY:HH): \"01.13.26:00\"\n"},
      {{"--check", "--language", "uk", "--netqv", root + "NetQV.ini", "--from", "01.07.26:00",
        "--to", "01.13.26:00"},
       "k19export-cli: Невірна дата в полі діапазону (очікується ДД.ММ.РР:ГГ): \"01.13.26:00\"\n"},
  };
  for (const auto& [args, reason] : cases) {
    EXPECT_EQ(Run(args), 2) << reason;
    EXPECT_EQ(stdout_.str(), "") << reason;
    EXPECT_EQ(stderr_.str(), reason);
  }
}

TEST(CliCheckOptions, TheFormatIsTableOrCsvAndOnlyWithTheCheck) {
  // Without --check-format the format is table.
  EXPECT_EQ(ParseCommandLine({"--check"}).options.checkFormat, "table");
  EXPECT_EQ(ParseCommandLine({"--check", "--check-format", "csv"}).options.checkFormat, "csv");
  // check stays off unless --check is given.
  EXPECT_FALSE(ParseCommandLine({"--out", "o"}).options.check);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--check", "--check-format", "xml"}, "--check-format takes table or csv, not 'xml'"},
      {{"--check-format", "csv"}, "--check-format goes with --check"},
      {{"--check", "--check-format"}, "option '--check-format' needs a value"},
      {{"--check-details"}, "--check-details goes with --check"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error);
  // Usage has a Check section whose first option is --check.
  EXPECT_NE(CliUsage().find("Check:\n  --check "), std::string::npos) << CliUsage();
}

}  // namespace
}  // namespace k19
