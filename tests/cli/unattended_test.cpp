// The command line as a timer runs it: faults heard on standard error also
// with --quiet, one summary line at the end, runs that read one base at once,
// and files that are no regular files in a base that must not hang a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "platform/scratch_dir.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

// One device 1234 with a day archive of one record.
class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scratch.path();
    out = root + "out/";
    std::filesystem::create_directories(out);
    dev = MakeDeviceDirectory(root + "net/", "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    day = dev + "#0/Day.XBB";
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
    WriteArchiveFile(day, bytes);
    WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  }
  void TearDown() override {
    if (holder >= 0) close(holder);
  }
  int Run(std::vector<std::string> args, std::ostream& stdout_, std::ostream& stderr_) {
    args.insert(args.begin(), {"--settings-dir", root, "--netqv", root + "NetQV.ini"});
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    return RunCli(p.options, fs, clock, '.', stdout_, stderr_, false,
                  std::chrono::steady_clock::duration::zero());
  }
  int Run(std::vector<std::string> args) { return Run(std::move(args), printed, errors); }
  void Hold(int lock) {
    holder = open(day.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, lock), 0);
  }

  testing::ScratchDir scratch;
  std::string root, out, dev, day;
  testing::FaultInjector fs;  // the real file system
  PinnedClock clock;
  std::ostringstream printed, errors;
  int holder = -1;
};

const std::string kSummaryWhole =
    "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n";
const std::string kSummaryNotOpened =
    "k19export-cli: devices 1, archives 0, files written 0, new rows 0, faults 1\n";

TEST_F(Unattended, QuietStillSaysTheFaultAndTheSummaryOnStandardError) {
  Hold(LOCK_EX);  // the acquisition program appends a record
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}), 1);
  EXPECT_EQ(printed.str(), "");
  EXPECT_EQ(errors.str(),
            "06.12.26 18:03:00 ошибка открытия файла  " + day + "\n" + kSummaryNotOpened);
}

TEST_F(Unattended, WithoutQuietTheFaultIsAMessageLineAndOnStandardErrorToo) {
  Hold(LOCK_EX);
  EXPECT_EQ(Run({"--out", out, "--archives", "day"}), 1);
  EXPECT_EQ(printed.str(),
            "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
            "06.12.26 18:03:00 ошибка открытия файла  " +
                day + "\n");
  EXPECT_EQ(errors.str(),
            "06.12.26 18:03:00 ошибка открытия файла  " + day + "\n" + kSummaryNotOpened);
}

TEST_F(Unattended, AWholeRunEndsWithItsSummaryOnStandardOutputAndQuietWithNothing) {
  EXPECT_EQ(Run({"--out", out, "--archives", "day"}), 0);
  EXPECT_EQ(printed.str(),
            "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n"
            "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n" +
                kSummaryWhole);
  EXPECT_EQ(errors.str(), "");

  std::ostringstream quietOut, quietErr;
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}, quietOut, quietErr), 0);
  EXPECT_EQ(quietOut.str(), "");
  EXPECT_EQ(quietErr.str(), "");
}

TEST_F(Unattended, AnotherReaderOfTheArchiveDoesNotStopTheExport) {
  Hold(LOCK_SH);  // another exporter reading the same base
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

// A second export into another directory and a data check, each started while
// the first run reads the archive: all three read the base whole.
TEST_F(Unattended, RunsThatReadOneBaseAtOnceAllSucceed) {
  std::filesystem::create_directories(root + "out2");
  int secondExit = -1, checkExit = -1;
  std::ostringstream secondOut, secondErr, checkOut, checkErr;
  // Just before the first run first opens the archive, in the middle of its export.
  fs.Add(testing::Before(testing::Op::OpenRead, day, [&] {
    FileHandle reading = fs.OpenRead(day);  // the first run's reader, open meanwhile
    ASSERT_NE(reading, kNoHandle);
    secondExit =
        Run({"--out", root + "out2", "--archives", "day", "--quiet"}, secondOut, secondErr);
    checkExit = Run({"--archives", "day", "--check", "--check-format", "csv"}, checkOut, checkErr);
    fs.Close(reading);
  }));
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}), 0);
  EXPECT_EQ(secondExit, 0);
  EXPECT_EQ(secondErr.str(), "");
  EXPECT_EQ(checkExit, 0);
  EXPECT_EQ(checkErr.str(), "");
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
  EXPECT_TRUE(std::filesystem::exists(root + "out2/1234#0_DayLog.csv"));
}

// What stands at the archive's path instead of a file: each is an archive that
// cannot be opened, said at once (a FIFO without a writer used to hang the run).
struct NonRegularArchive {
  const char* name;
  void (*make)(const std::string& path);
};

const NonRegularArchive kNonRegularArchives[] = {
    {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
    {"symlink_loop", [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
    {"character_device",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }},
};

void PrintTo(const NonRegularArchive& a, std::ostream* os) { *os << a.name; }

class NonRegularArchiveTable : public Unattended,
                            public ::testing::WithParamInterface<NonRegularArchive> {};

TEST_P(NonRegularArchiveTable, IsAnArchiveThatCannotBeOpened) {
  std::filesystem::remove(day);
  GetParam().make(day);
  EXPECT_EQ(Run({"--out", out, "--archives", "day", "--quiet"}), 1);
  EXPECT_EQ(errors.str(),
            "06.12.26 18:03:00 ошибка открытия файла  " + day + "\n" + kSummaryNotOpened);
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

INSTANTIATE_TEST_SUITE_P(AtTheArchivePath, NonRegularArchiveTable,
                         ::testing::ValuesIn(kNonRegularArchives),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings and the device list that are FIFOs read as missing, never wait.
TEST_F(Unattended, FifoSettingsAndSelectDatReadAsMissing) {
  for (const char* name : {"Export.ini", "select.dat"})
    ASSERT_EQ(mkfifo((root + name).c_str(), 0644), 0);
  CliParse p = ParseCommandLine({"--settings-dir", root, "--out", out, "--quiet"});
  EXPECT_EQ(RunCli(p.options, fs, clock, '.', printed, errors, false), 2);
  EXPECT_EQ(errors.str(), "k19export-cli: база NetK19 не подлючена, перейдите к настройкам  \n");
}

TEST_F(Unattended, AFifoNetQVIsABaseWithNoDevices) {
  std::filesystem::remove(root + "NetQV.ini");
  ASSERT_EQ(mkfifo((root + "NetQV.ini").c_str(), 0644), 0);
  EXPECT_EQ(Run({"--out", out, "--quiet"}), 2);
}

}  // namespace
}  // namespace k19
