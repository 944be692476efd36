// --since-last as a delivery: a database that cannot be reached or fails
// touches no earlier file, a run that dies leaves its records to the next,
// devices that share a serial keep each other's files, and a serial that is
// not a number stays out of the database.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kNow = "06.12.26 18:03:00";
const std::string kStamp = "20261206-180300";

class Delivery : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  }
  // A device directory with `count` hour records numbered from `first`.
  std::string Device(const std::string& name, int32_t serial, int first, int count) {
    const std::string dev = MakeDeviceDirectory(base, name);
    WriteDeviceReestr(dev, serial, 5, "01.12.26 10:00:00", 1, "Gas");
    WriteHours(dev, serial, first, count);
    AddEntry(dev, "#0", 5, name);
    return dev;
  }
  void WriteHours(const std::string& dev, int32_t serial, int first, int count) {
    std::vector<uint8_t> bytes;
    for (int i = first; i < first + count; ++i) {
      AppendRecord(bytes, HourRecordV4x{i, 836215200u + 3600u * static_cast<uint32_t>(i),
                                        10u * static_cast<uint32_t>(i)},
                   serial);
    }
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", bytes));
  }
  // The record lines (header left out) of every ".csv" in the export directory.
  std::map<std::string, Lines> CsvLines() {
    std::map<std::string, Lines> files;
    for (const std::string& name : FilesIn(exportDir)) {
      if (name.size() < 4 || name.substr(name.size() - 4) != ".csv") continue;
      std::istringstream text(ReadFile(exportDir + name));
      Lines& lines = files[name];
      std::string line;
      std::getline(text, line);  // the header
      while (std::getline(text, line)) lines.push_back(line.substr(0, 7));  // number column
    }
    return files;
  }
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : FilesIn(exportDir)) bytes[name] = ReadFile(exportDir + name);
    return bytes;
  }
  std::string Unreachable() {
    return postgres() ? "host=/nonexistent dbname=k19" : root + "no/such/dir/archive.db";
  }
  bool HasMessage(const std::string& text) {
    return std::any_of(view.messages.begin(), view.messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
  }
};

TEST_P(Delivery, ADatabaseThatCannotBeReachedTouchesNoEarlierFile) {
  Device("Dev1", 1200, 1, 3);
  const std::string database = settings.database;
  settings.database.clear();
  Export();  // the plain files of an earlier export
  const auto before = Snapshot();
  ASSERT_EQ(FilesIn(exportDir), Lines{"1200#0_HoureLog.csv"});

  settings.database = Unreachable();
  settings.sinceLast = true;
  clock.now.minute = 4;
  Export();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(run->AllArchivesWhole());
  EXPECT_TRUE(HasMessage(T(" ошибка базы данных  ")));
  EXPECT_TRUE(HasMessage(T(" файлы новых записей не создаются до следующего запуска")));
  EXPECT_TRUE(HasMessage(T(" >           часовой архив    3       записано 0     ")));

  // What was not delivered goes with the next run that reaches its database.
  settings.database = database;
  clock.now.minute = 5;
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  EXPECT_EQ(CsvLines()["1200#0_HoureLog_20261206-180500.csv"], (Lines{"1      ", "2      ", "3      "}));
  EXPECT_EQ(ReadFile(exportDir + "1200#0_HoureLog.csv"), before.at("1200#0_HoureLog.csv"));
}

TEST_P(Delivery, ADatabaseThatFailsMidRunDeliversWhatWasWholeAndTheRestNextTime) {
  Device("Dev1", 1200, 1, 3);
  Device("Dev2", 1300, 1, 3);
  settings.sinceLast = true;
  // The second device's rows are refused, as a full disk would.
  Execute(settings.database,
          postgres() ? "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                       "IF NEW.serial = 1300 THEN RAISE EXCEPTION 'disk full'; END IF; "
                       "RETURN NEW; END $$ LANGUAGE plpgsql"
                     : "SELECT 1");
  // The trigger needs the table: a first run creates it (and delivers nothing new for 1300).
  Export();
  ASSERT_EQ(FilesIn(exportDir), (Lines{"1200#0_HoureLog_" + kStamp + ".csv",
                                       "1300#0_HoureLog_" + kStamp + ".csv"}));
  WriteHours(base + "Dev1/", 1200, 1, 5);
  WriteHours(base + "Dev2/", 1300, 1, 5);
  Execute(settings.database,
          postgres() ? "CREATE TRIGGER refuse BEFORE INSERT ON hour_records FOR EACH ROW "
                       "EXECUTE FUNCTION refuse()"
                     : "CREATE TRIGGER refuse BEFORE INSERT ON hour_records "
                       "WHEN NEW.serial = 1300 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const auto before = Snapshot();
  clock.now.minute = 4;
  Export();
  EXPECT_FALSE(run->AllArchivesWhole());
  // The first device's new records were delivered; the second's were never
  // claimed, so no file of them was begun.
  auto after = Snapshot();
  for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
  EXPECT_EQ(FilesIn(exportDir), (Lines{"1200#0_HoureLog_" + kStamp + ".csv",
                                       "1200#0_HoureLog_20261206-180400.csv",
                                       "1300#0_HoureLog_" + kStamp + ".csv"}));
  EXPECT_TRUE(HasMessage(T(" файлы новых записей не создаются до следующего запуска")));

  Execute(settings.database, "DROP TRIGGER refuse" + std::string(postgres() ? " ON hour_records" : ""));
  clock.now.minute = 5;
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  auto lines = CsvLines();
  EXPECT_EQ(lines["1300#0_HoureLog_20261206-180500.csv"], (Lines{"4      ", "5      "}));
  EXPECT_EQ(lines.count("1200#0_HoureLog_20261206-180500.csv"), 0u);
  EXPECT_EQ(Count("hour_records"), 10);
}

// A run that ends without finishing (a kill, a power cut) leaves a ".tmp"
// whose records no ledger counts: the next run removes it and delivers them.
TEST_P(Delivery, TheRecordsOfARunThatDiedAreDeliveredByTheNext) {
  Device("Dev1", 1200, 1, 40000);
  settings.sinceLast = true;
  Start();
  // Into the hour archive: its file is written, not yet delivered.
  while (FilesIn(exportDir).empty() && Batch(std::chrono::microseconds(200))) {
  }
  Batch(std::chrono::microseconds(200));
  run.reset();
  ASSERT_EQ(FilesIn(exportDir), Lines{"1200#0_HoureLog_" + kStamp + ".tmp"});

  clock.now.minute = 4;
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  EXPECT_EQ(view.messages[0], "06.12.26 18:04:00" + T(" удален незавершенный файл прерванного экспорта - ") +
                                  exportDir + "1200#0_HoureLog_" + kStamp + ".tmp");
  EXPECT_EQ(FilesIn(exportDir), Lines{"1200#0_HoureLog_20261206-180400.csv"});
  EXPECT_EQ(CsvLines()["1200#0_HoureLog_20261206-180400.csv"].size(), 40000u);
  EXPECT_EQ(Count("hour_records"), 40000);
  // The run that died in this process is known as interrupted.
  EXPECT_EQ(Rows("SELECT outcome FROM export_runs ORDER BY id"),
            (std::vector<Row>{{"interrupted"}, {"done"}}));
}

// Three devices that share serial and module: each delivers its own records
// into a file of its own, and none sets another's aside.
TEST_P(Delivery, DevicesThatShareASerialKeepEachOthersFiles) {
  Device("A", 1200, 1, 2);
  Device("B", 1200, 3, 2);
  Device("C", 1200, 5, 2);
  settings.sinceLast = true;
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  EXPECT_EQ(CsvLines(), (std::map<std::string, Lines>{
                            {"1200#0_HoureLog_" + kStamp + ".csv", {"1      ", "2      "}},
                            {"1200#0_HoureLog_" + kStamp + "_2.csv", {"3      ", "4      "}},
                            {"1200#0_HoureLog_" + kStamp + "_3.csv", {"5      ", "6      "}}}));
  EXPECT_EQ(Count("hour_records"), 6);

  settings.TypeExport = ExportType::SingleFile;
  WriteHours(base + "A/", 1200, 1, 3);
  WriteHours(base + "C/", 1200, 5, 3);
  clock.now.minute = 4;
  Export();
  // A's record 3 has the key of B's, delivered already; C's record 7 is new.
  EXPECT_EQ(CsvLines()["export_data_20261206-180400.csv"].size(), 1u);
}

// Their rows would take the key of every device whose serial reads as 0.
TEST_P(Delivery, ASerialThatIsNotANumberIsReportedAndNotLoaded) {
  for (const auto& [name, serial] : {std::pair{"Q", "12'74"}, std::pair{"R", "1275 OR 1=1"}}) {
    const std::string dev = MakeDeviceDirectory(base, name);
    std::ofstream(dev + "DeviceReestr.ini")
        << "[DeviceInfo]\r\nSerialDevice=" << serial << "\r\nTypeDevice=5\r\n";
    WriteHours(dev, 0, 1, 2);
    AddEntry(dev, "#0", 5, name);
  }
  Export();
  EXPECT_FALSE(run->AllArchivesWhole());
  EXPECT_EQ(Count("hour_records"), 0);
  EXPECT_EQ(view.messages[1], kNow + T(" серийный номер не число, прибор не загружен в базу "
                                       "данных - ") +
                                  base + "Q/ (SerialDevice=12'74)");
  EXPECT_NE(std::find(view.controlLog.begin(), view.controlLog.end(),
                      " error: serial " + base + "R/ (SerialDevice=1275 OR 1=1)"),
            view.controlLog.end());
  // The CSV export stays as it is.
  EXPECT_EQ(FilesIn(exportDir), (Lines{"0#0_HoureLog.OLD", "0#0_HoureLog.csv"}));
}

// A file of the user's that only looks like a file of an interrupted export
// stays; the ledger names the ".tmp" files that are this program's.
TEST_P(Delivery, AFileTheProgramDidNotMakeStays) {
  Device("Dev1", 1200, 1, 3);
  const Lines theirs = {"report_20261201-120000.tmp", "1200#0_HoureLog_20261201-120000.tmp"};
  for (const std::string& name : theirs) std::ofstream(exportDir + name) << "the user's";
  settings.sinceLast = true;
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  for (const std::string& name : theirs) EXPECT_EQ(ReadFile(exportDir + name), "the user's");
  EXPECT_EQ(CsvLines()["1200#0_HoureLog_" + kStamp + ".csv"], (Lines{"1      ", "2      ", "3      "}));
}

// The pending file of a gone run that this run cannot look for: named with
// its directory, and no file is delivered around it until it is settled.
TEST_P(Delivery, APendingFileThatCannotBeJudgedStopsTheDeliveries) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  struct Case {
    const char* what;
    std::string host;  // of the run that left the file
    std::string dir;   // where it left it
  };
  const Case cases[] = {
      {"another computer's, in a directory that this run sees too", "elsewhere", exportDir},
      {"this computer's, in a directory that is not there", host, root + "gone/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.database = NewTarget();
    Device("Dev1", 1200, 1, 2);
    settings.sinceLast = true;
    clock.now.minute = 3;
    Export();  // the ledger's tables
    ASSERT_TRUE(run->AllArchivesWhole());
    Execute(settings.database,
            "INSERT INTO export_runs (id, started, host, pid) VALUES (900, '2026-12-06 17:00:00', '" +
                c.host + "', 2147483647); "
                "INSERT INTO deliveries (run_id, file, serial, module, archive, records, state) "
                "VALUES (900, '" + c.dir + "1200#0_HoureLog_20261206-170000.csv', 1200, '#0', "
                "'hour', 0, 'pending')");
    WriteHours(base + "Dev1/", 1200, 1, 4);
    clock.now.minute = 4;
    Export();
    EXPECT_FALSE(run->AllArchivesWhole());
    EXPECT_TRUE(HasMessage(T(" незавершенная выгрузка другого запуска не проверена - ") + c.dir));
    EXPECT_TRUE(HasMessage(T(" файлы новых записей не создаются до следующего запуска")));
    EXPECT_EQ(CsvLines().count("1200#0_HoureLog_20261206-180400.csv"), 0u);
    EXPECT_EQ(Rows("SELECT state FROM deliveries WHERE run_id = 900"), (std::vector<Row>{{"pending"}}));
    EXPECT_EQ(Count("hour_records"), 4);  // the load goes on
    std::filesystem::remove_all(exportDir);
    std::filesystem::create_directories(exportDir);
  }
}

// The database sink says the device is not loaded; the delivery says that
// no file of new records is written for it either.
TEST_P(Delivery, ASerialThatIsNotANumberGetsNoFileAndSaysSo) {
  const std::string dev = MakeDeviceDirectory(base, "Q");
  std::ofstream(dev + "DeviceReestr.ini") << "[DeviceInfo]\r\nSerialDevice=12'74\r\nTypeDevice=5\r\n";
  WriteHours(dev, 0, 1, 2);
  AddEntry(dev, "#0", 5, "Q");
  settings.sinceLast = true;
  Export();
  EXPECT_FALSE(run->AllArchivesWhole());
  EXPECT_EQ(FilesIn(exportDir), Lines{});
  EXPECT_TRUE(HasMessage(T(" серийный номер не число, файл новых записей не создан - ") + base +
                         "Q/ (SerialDevice=12'74)"));
}

INSTANTIATE_TEST_SUITE_P(Databases, Delivery,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
