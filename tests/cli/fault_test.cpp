// Faults during an export, end to end through the command line: the disk
// filling up, the export directory removed, the archive held, vanished,
// replaced, truncated or grown between two batches of steps, a device that is
// gone, two exports into one directory. Each case names the lines it prints,
// the control log it saves, the files it leaves and its exit status; after
// each the device base is as the case left it (the exporter never writes it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "platform/cp1251.h"
#include "platform/scratch_dir.h"
#include "run/base_snapshot.h"
#include "support/fault_injector.h"

namespace k19::testing {
namespace {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

// One device 1234 with a day archive of three records and an hour archive of
// one, and a day file of an earlier export in the export directory.
// Its members are open to the cases of the table below.
class Fault : public ::testing::Test {
 public:
  // Builds the world each case starts from: device 1234 with three day records and one hour
  // record, a NetQV.ini that points at the net directory, and an earlier day file in the export
  // directory.
  void SetUp() override {
    root = scratch.path();
    out = root + "out/";
    std::filesystem::create_directories(out);
    dev = MakeDeviceDirectory(root + "net/", "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    day = dev + "#0/Day.XBB";
    WriteArchiveFile(day, DayRecords(1, 3));
    std::vector<uint8_t> hour;
    AppendRecord(hour, HourRecordV4x{1, 836221500}, 1234);
    WriteArchiveFile(dev + "#0/Hour.XBB", hour);
    WriteNetQV(root + "NetQV.ini", root + "net", "");
    // Successful cases expect 1234#0_DayLog.OLD beside the new csv, and cases that fail
    // mid-archive expect it beside the .tmp, so this earlier file is what the export moves aside.
    std::ofstream(out + "1234#0_DayLog.csv") << "earlier";
    // Taken last, after every file of the base is written, so the test's final comparison sees
    // only what happened during the run.
    base = Snapshot(root + "net/");
  }
  // Closes the descriptor that the "archive held" case opened, which also drops its flock; -1
  // means no case opened one.
  void TearDown() override {
    if (holder >= 0) close(holder);
  }

  // Appends one day record for device 1234 per number from first to last inclusive, all with the
  // same time value; DayRecords(1, 3) gives three records and DayRecords(1, 5) five.
  static std::vector<uint8_t> DayRecords(int first, int last) {
    std::vector<uint8_t> bytes;
    for (int i = first; i <= last; ++i) AppendRecord(bytes, DayRecordV4x{i, 836221500}, 1234);
    return bytes;
  }
  // Runs `fault` just before the archive's third open for reading: the record
  // pump reopens it at every batch, so the fault lands between two batches.
  void BeforeThirdOpen(std::function<void()> fault) {
    // The count covers every OpenRead of the day archive through fs, so a case that adds a second
    // fault on the same path shifts nothing here.
    fs.Add(Before(Op::OpenRead, day, std::move(fault)).Nth(3));
  }
  // The base as a fault that changes it leaves it.
  void BaseChanged() { base = Snapshot(root + "net/"); }

  // Runs the exporter through fs, so the case's faults apply, with --settings-dir, --out and --log
  // always set and the case's own arguments after them. It reports a parse error as a failure but
  // still runs.
  int Run(const std::vector<std::string>& extra, std::ostream& stdout_, std::ostream& stderr_) {
    std::vector<std::string> args = {"--settings-dir", root, "--out", out, "--log"};
    args.insert(args.end(), extra.begin(), extra.end());
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    // One step per batch: a fault lands between two steps.
    return RunCli(p.options, fs, clock, '.', stdout_, stderr_, false,
                  std::chrono::steady_clock::duration::zero());
  }
  // Returns an empty list when the export directory is gone, which the "export directory removed"
  // case expects. Sorting makes the comparison independent of directory order.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(out)) return names;
    for (const auto& e : std::filesystem::directory_iterator(out)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Read in binary so the \r\n line ends of the log survive for the comparison. A log that was
  // never saved opens as a failed stream and yields "", which is what a case's controlLog holds
  // for that.
  std::string ControlLog() const {
    std::ifstream in(out + "control_export.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Each test gets a fresh scratch directory; root ends in a separator, since paths are built by
  // plain concatenation.
  ScratchDir scratch;
  std::string root, out, dev, day;
  // The real file system; each case adds the faults it needs.
  FaultInjector fs;
  PinnedClock clock;
  BaseSnapshot base;
  // Descriptor of the held archive, or -1 when no case opened one.
  int holder = -1;
  // Stays -1 unless a case starts a second export, matching the FaultCase default.
  int secondExit = -1;
  std::ostringstream secondOut, secondErr;
};

// One row of the table: arrange adds faults or changes files before the run, and the remaining
// fields are the run's expected results, with placeholders expanded at comparison time.
struct FaultCase {
  const char* name;
  std::function<void(Fault&)> arrange;
  std::vector<std::string> args;
  std::string printed;     // stdout, UTF-8; {out}, {dev} and {root} stand for the paths
  std::string controlLog;  // "control_export.txt", "" when it could not be saved
  std::vector<std::string> files;
  int exit;
  // -1 when the case starts no second export.
  int secondExit = -1;    // of a second export started during this one
  std::string secondErr;  // what it says on stderr
  std::string errors;     // stderr: the fault lines again and the summary line
};

// Names each parameter in gtest's messages by its case name instead of a byte dump.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Replaces every occurrence of each placeholder with the fixture's path. For example,
// "{root}NetQV.ini" becomes root + "NetQV.ini", and "{dev}#0/Day.XBB" becomes the device
// directory's archive.
std::string Expand(std::string text, const Fault& f) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{out}", f.out},
                                   {"{dev}", f.dev},
                                   {"{root}", f.root}}) {
    for (size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), value);
  }
  return text;
}

// Stdout lines end in \n; control-log lines end in \r\n and are compared after conversion from
// CP1251.
const std::string kEntry =
    "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas\n";
const std::string kLogTo =
    "06.12.26 18:03:00 запись сообщений о экспорте в файл  control_export.txt\n";
const std::string kHourDone =
    "06.12.26 18:03:00 >           часовой архив    1       записано 1     \n";
const std::string kStart = " info: start export 06.12.26 18:03:00\r\n";
const std::string kDayCreated =
    " info: create {out}1234#0_DayLog.tmp  K19 1234\r\n"
    " info: open {dev}#0/Day.XBB\r\n";
const std::string kHourLogged =
    " info: create {out}1234#0_HoureLog.tmp  K19 1234\r\n"
    " info: rename {out}1234#0_HoureLog.tmp  to .csv \r\n"
    " info:  >           houre log     1       save 1     \r\n"
    " info: end export 06.12.26 18:03:00\r\n";
const std::string kReadFailed = "06.12.26 18:03:00 ошибка чтения файла  {dev}#0/Day.XBB\n";
// Archives 2 and files written 1: the hour archive still completes when the day archive fails.
const std::string kOneFault =
    "k19export-cli: devices 1, archives 2, files written 1, new rows 0, faults 1\n";
const std::string kOneFileWhole =
    "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 0\n";
// What a day archive that fails mid-way leaves: its .tmp never renamed, the earlier csv moved to
// .OLD, the finished hour file and the control log.
const std::vector<std::string> kTmpLeft = {"1234#0_DayLog.OLD", "1234#0_DayLog.tmp",
                                           "1234#0_HoureLog.csv", "control_export.txt"};

// The read failures of an archive after its first record.
std::string ReadFailurePrinted() {
  return kLogTo + kEntry + kReadFailed +
         "06.12.26 18:03:00 >           суточный архив   1       записано 1     \n" + kHourDone;
}
std::string ReadFailureLog() {
  return kStart + kDayCreated + " error: read {dev}#0/Day.XBB\r\n" +
         " info:  >           day log       1       save 1     \r\n" + kHourLogged;
}

const FaultCase kCases[] = {
    {"disk full after the first line",
     [](Fault& f) {
       // The expected counts show two day records read and one written, so the write of the second
       // line hits the limit.
       f.fs.Add(Full("*_DayLog.tmp", 108 + 132));  // the header and one line
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     kLogTo + kEntry + "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_DayLog.tmp\n" +
         "06.12.26 18:03:00 >           суточный архив   2       записано 1     \n" + kHourDone,
     kStart + kDayCreated + " error: write {out}1234#0_DayLog.tmp\r\n" +
         " info:  >           day log       2       save 1     \r\n" + kHourLogged,
     kTmpLeft,
     1,
     -1,
     "",
     "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_DayLog.tmp\n" + kOneFault},
    {"export directory removed",
     [](Fault& f) { f.BeforeThirdOpen([&f] { std::filesystem::remove_all(f.out); }); },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     kLogTo + kEntry + "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_DayLog.tmp\n" +
         "06.12.26 18:03:00 >           суточный архив   2       записано 1     \n" +
         "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_HoureLog.tmp\n" +
         "06.12.26 18:03:00 ошибка записи файла  {out}control_export.txt\n",
     "",
     {},
     1,
     -1,
     "",
     "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_DayLog.tmp\n"
     "06.12.26 18:03:00 ошибка записи файла  {out}1234#0_HoureLog.tmp\n"
     "06.12.26 18:03:00 ошибка записи файла  {out}control_export.txt\n"
     "k19export-cli: devices 1, archives 1, files written 0, new rows 0, faults 3\n"},
    {"archive held",
     [](Fault& f) {
       f.BeforeThirdOpen([&f] {
         // Keeps the descriptor in the fixture so the lock lasts for the rest of the run; the
         // expected read failure shows that the exporter's read of the day archive fails while it
         // is held.
         f.holder = open(f.day.c_str(), O_RDONLY);
         flock(f.holder, LOCK_EX);
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     ReadFailurePrinted(),
     ReadFailureLog(),
     kTmpLeft,
     1,
     -1,
     "",
     kReadFailed + kOneFault},
    {"archive vanished",
     [](Fault& f) {
       f.BeforeThirdOpen([&f] {
         std::filesystem::remove(f.day);
         // The archive is really gone, so the snapshot is retaken for the final comparison.
         f.BaseChanged();
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     ReadFailurePrinted(),
     ReadFailureLog(),
     kTmpLeft,
     1,
     -1,
     "",
     kReadFailed + kOneFault},
    {"archive replaced by a directory",
     [](Fault& f) {
       f.BeforeThirdOpen([&f] {
         std::filesystem::remove(f.day);
         std::filesystem::create_directory(f.day);
         f.BaseChanged();
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     ReadFailurePrinted(),
     ReadFailureLog(),
     kTmpLeft,
     1,
     -1,
     "",
     kReadFailed + kOneFault},
    {"archive truncated",
     [](Fault& f) {
       f.BeforeThirdOpen([&f] {
         // The expected output counts 2 records with no fault and status 0, so the cut file is
         // read as far as it goes and the run ends whole.
         std::filesystem::resize_file(f.day, 2 * 52 + 7);
         f.BaseChanged();
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day"},
     kLogTo + kEntry + "06.12.26 18:03:00 >           суточный архив   2       записано 2     \n" +
         kOneFileWhole,
     kStart + kDayCreated + " info: rename {out}1234#0_DayLog.tmp  to .csv \r\n" +
         " info:  >           day log       2       save 2     \r\n" +
         " info: end export 06.12.26 18:03:00\r\n",
     {"1234#0_DayLog.OLD", "1234#0_DayLog.csv", "control_export.txt"},
     0,
     -1,
     "",
     ""},
    {"archive grown",
     [](Fault& f) {
       f.BeforeThirdOpen([&f] {
         // The expected counts show all five records exported, so the growth after the batches had
         // begun is still read to its end.
         WriteArchiveFile(f.day, Fault::DayRecords(1, 5));
         f.BaseChanged();
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day"},
     kLogTo + kEntry + "06.12.26 18:03:00 >           суточный архив   5       записано 5     \n" +
         kOneFileWhole,
     kStart + kDayCreated + " info: rename {out}1234#0_DayLog.tmp  to .csv \r\n" +
         " info:  >           day log       5       save 5     \r\n" +
         " info: end export 06.12.26 18:03:00\r\n",
     {"1234#0_DayLog.OLD", "1234#0_DayLog.csv", "control_export.txt"},
     0,
     -1,
     "",
     ""},
    {"select.dat entry whose device is gone",
     [](Fault& f) {
       // Writes a select.dat with two ticked devices. Slot 0 points at a directory that does not
       // exist, and slot 1 is the real device. With no --netqv the run uses this selection.
       DeviceTable table;
       CurrentDevice device;
       RebuildDeviceTable(f.fs, f.root + "NetQV.ini", ExportType::FilePerArchive, table, device,
                          Language::Russian);
       // Copies the real device before slot 0's directory is overwritten.
       table.Devices[1] = table.Devices[0];
       SetField(table.Devices[0].DeviceDir, f.root + "net/Gone/");
       table.DeviceCount = 2;
       table.Devices[0].Ticked = table.Devices[1].Ticked = 1;
       SaveSelectDat(f.fs, f.root + "select.dat", table);
     },
     {"--archives", "hour"},
     // Its label's read date was refreshed at start from no registry at all.
     kLogTo + "06.12.26 18:03:00 Экспорт -  [ COM  ] K19 № 1234   [                00 ] #0  Gas\n" +
         "06.12.26 18:03:00 прибор не найден в базе - {root}net/Gone/\n" + kEntry + kHourDone,
     kStart + " error: device {root}net/Gone/\r\n" + kHourLogged,
     {"1234#0_DayLog.csv", "1234#0_HoureLog.csv", "control_export.txt"},
     1,
     -1,
     "",
     "06.12.26 18:03:00 прибор не найден в базе - {root}net/Gone/\n"
     "k19export-cli: devices 2, archives 1, files written 1, new rows 0, faults 1\n"},
    {"a second export into the same directory",
     [](Fault& f) {
       // Starts a nested export on the same fixture, into the same directory, from inside the
       // first run. The expected results show it refused with status 2 as busy while the first run
       // finishes with status 0.
       f.BeforeThirdOpen([&f] {
         f.secondExit = f.Run({"--netqv", f.root + "NetQV.ini", "--archives", "day,hour"},
                              f.secondOut, f.secondErr);
       });
     },
     {"--netqv", "{root}NetQV.ini", "--archives", "day,hour"},
     kLogTo + kEntry + "06.12.26 18:03:00 >           суточный архив   3       записано 3     \n" +
         kHourDone +
         "k19export-cli: devices 1, archives 2, files written 2, new rows 0, faults 0\n",
     kStart + kDayCreated + " info: rename {out}1234#0_DayLog.tmp  to .csv \r\n" +
         " info:  >           day log       3       save 3     \r\n" + kHourLogged,
     {"1234#0_DayLog.OLD", "1234#0_DayLog.csv", "1234#0_HoureLog.csv", "control_export.txt"},
     0,
     2,
     "k19export-cli: каталог для экспорта занят другим экспортом - {out}\n",
     ""},
};

// Combines the fixture with the table, so arrange can reach its members directly.
class FaultTable : public Fault, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, IsReportedAndLeavesTheBaseAsItWas) {
  const FaultCase& c = GetParam();
  // Must come before Run: faults are added to fs and select.dat is written here.
  c.arrange(*this);
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(Expand(a, *this));
  std::ostringstream printed, errors;
  EXPECT_EQ(Run(args, printed, errors), c.exit);
  EXPECT_EQ(printed.str(), Expand(c.printed, *this));
  EXPECT_EQ(errors.str(), Expand(c.errors, *this));
  EXPECT_EQ(Cp1251ToUtf8(ControlLog()), Expand(c.controlLog, *this));
  EXPECT_EQ(Files(), c.files);
  // The exporter must never change the base; cases that change it themselves retook the snapshot
  // inside their fault.
  ExpectUnchanged(base, Snapshot(root + "net/"));
  EXPECT_EQ(secondExit, c.secondExit);
  EXPECT_EQ(secondErr.str(), Expand(c.secondErr, *this));
}

// gtest names may hold only letters, digits and underscores, so each other character becomes '_'.
std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(DuringAnExport, FaultTable, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace k19::testing
