// Database faults: a clear message, the CSV files written all the same, the
// run reported as not whole, and a batch loaded whole or not at all.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

using Lines = std::vector<std::string>;
// The fixture's clock time as it prefixes each view message; 17 characters long, a length used
// below.
const std::string kNow = "06.12.26 18:03:00";

// Only the hour archive is exported, so each run writes one CSV file and database faults touch
// only hour_records.
class StoreFaults : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    dev = MakeDeviceDirectory(base, "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    AddEntry(dev, "#0", 5, "v4x");
    settings.DayExport = settings.ErrorExport = settings.EditExport = false;
  }
  // Rewrites Hour.XBB whole with records 1..count. Records already stored are offered again and
  // are not new rows.
  void WriteHours(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= count; ++i) {
      AppendRecord(bytes, HourRecordV4x{i, 836221500u + 3600u * i, 10u * i}, 1234);
    }
    ASSERT_TRUE(WriteArchiveFile(dev + "#0/Hour.XBB", bytes));
  }
  // The export went on as without a database.
  void ExpectCsvWritten(int lines) {
    // The count is lines + 1 because the file also holds one header line ending in '\n'.
    const std::string csv = ReadFile(exportDir + "1234#0_HoureLog.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), lines + 1);
    // A database fault must mark the run as not whole even though the CSV was written.
    EXPECT_FALSE(run->AllArchivesWhole());
  }
  std::string dev;
};

// Records 4, 5 and 6 go to the database in one batch. Since the trigger refuses record 5, the rows
// 4 and 6 must also be rolled back, and a later run must load all three.
TEST_P(StoreFaults, ABatchThatFailsLeavesNoneOfItsRows) {
  WriteHours(3);
  Export();
  ASSERT_EQ(Count("hour_records"), 3);
  // A fault on the 5th record, as a full disk would give it mid-batch.
  Execute(settings.database,
          postgres() ? "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                       "IF NEW.record_number = 5 THEN RAISE EXCEPTION 'disk full'; END IF; "
                       "RETURN NEW; END $$ LANGUAGE plpgsql; "
                       "CREATE TRIGGER refuse BEFORE INSERT ON hour_records FOR EACH ROW "
                       "EXECUTE FUNCTION refuse()"
                     : "CREATE TRIGGER refuse BEFORE INSERT ON hour_records "
                       "WHEN NEW.record_number = 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // The archive now holds 6 records, 3 of them new to the database.
  WriteHours(6);
  Export();
  ExpectCsvWritten(6);
  const std::string fault = postgres() ? "ERROR: disk full" : "hour_records: disk full";
  // Only the message's start is compared, since the two databases add different detail after it.
  EXPECT_EQ(run->DatabaseFault().substr(0, fault.size()), fault);
  // The rows are committed before the archive's counts are told.
  ASSERT_EQ(view.messages.size(), 3u);
  // 17 is kNow's length and 21 that of " ошибка базы данных  ", so the comparison ends right after
  // the fault text.
  EXPECT_EQ(view.messages[1].substr(0, 17 + 21 + fault.size()),
            kNow + T(" ошибка базы данных  ") + fault);
  EXPECT_EQ(view.messages[2], kNow + T(" >           часовой архив    6       записано 6     "));
  // Records 4 and 6 went with the failed batch.
  EXPECT_EQ(Count("hour_records"), 3);
  // export_runs keeps one row per run. The faulted run records 0 hour rows, not the 6 it offered.
  EXPECT_EQ(Rows("SELECT outcome, hour_rows FROM export_runs ORDER BY id"),
            (std::vector<Row>{{"done", "3"}, {"faults", "0"}}));

  // PostgreSQL names a trigger's table in DROP TRIGGER; SQLite does not.
  Execute(settings.database,
          "DROP TRIGGER refuse" + std::string(postgres() ? " ON hour_records" : ""));
  Export();
  EXPECT_TRUE(run->AllArchivesWhole());
  // With the trigger gone, the next run stores the 3 rows left out, 4 to 6.
  EXPECT_EQ(view.messages.back(), kNow + T(" >           в базу данных    3       новых строк"));
  EXPECT_EQ(Count("hour_records"), 6);
}

TEST_P(StoreFaults, AnUnreachableDatabaseIsReportedAndTheCsvWritten) {
  WriteHours(2);
  std::string fault;
  if (postgres()) {
    // A socket directory that does not exist, so the connection fails at once with no server
    // involved.
    settings.database = "host=/nonexistent-k19 dbname=k19";
    fault =
        "connection to server on socket \"/nonexistent-k19/.s.PGSQL.5432\" failed: No such file "
        "or directory Is the server running locally and accepting connections on that socket?";
  } else {
    // A file with text instead of SQLite pages, so the open succeeds but the first read fails.
    std::ofstream(root + "notes.db") << "these are not the pages of a database, but text";
    settings.database = root + "notes.db";
    fault = root + "notes.db: file is not a database";
  }
  Export();
  ExpectCsvWritten(2);
  EXPECT_EQ(run->DatabaseFault(), fault);
  // The database fault is reported before the export lines, because the database is opened before
  // any archive is read.
  EXPECT_EQ(view.messages,
            (Lines{kNow + T(" ошибка базы данных  ") + fault, kNow + T(" Экспорт -  ") + "v4x",
                   kNow + T(" >           часовой архив    2       записано 2     ")}));
  // The fault also reaches the control log, as the second entry.
  EXPECT_EQ(view.controlLog[1], " error: database " + fault);
}

TEST_P(StoreFaults, AWrongPasswordOrANewerSchemaIsRefused) {
  WriteHours(1);
  std::string fault;
  if (postgres()) {
    const std::string server = PostgresServer();
    // Keeps the test server's address and replaces the user, password and database. Everything
    // from " user=" on is dropped.
    settings.database = server.substr(0, server.find(" user=")) +
                        " user=k19_password password=wrong dbname=postgres";
    fault = "FATAL: password authentication failed for user \"k19_password\"";
  } else {
    // A schema version above the program's own 4, so the program must refuse the file rather than
    // write to it.
    Execute(settings.database, "PRAGMA user_version = 7");
    fault = settings.database + ": the database has schema version 7, newer than this program's 4";
  }
  Export();
  ExpectCsvWritten(1);
  // Searched for rather than compared, since the server may add more lines to the message.
  EXPECT_NE(run->DatabaseFault().find(fault), std::string::npos) << run->DatabaseFault();
}

TEST_P(StoreFaults, ADatabaseThatCannotBeWrittenIsRefused) {
  WriteHours(1);
  std::string fault;
  if (postgres()) {
    // The database name is the text after the last '=', which is the dbname= that
    // NewPostgresDatabase puts last.
    const std::string name = settings.database.substr(settings.database.rfind('=') + 1);
    // The database's default is changed, so the program's own connection meets it when creating
    // its tables.
    Execute(PostgresServer(), "ALTER DATABASE " + name + " SET default_transaction_read_only = on");
    fault = "ERROR: cannot execute CREATE TABLE in a read-only transaction";
  } else {
    // Root may write any file: a directory in the file's place stands for one it may not.
    std::filesystem::create_directories(settings.database);
    // SQLite cannot open a directory as its database file.
    fault = settings.database + ": unable to open database file";
  }
  Export();
  ExpectCsvWritten(1);
  EXPECT_EQ(run->DatabaseFault(), fault);
}

INSTANTIATE_TEST_SUITE_P(Databases, StoreFaults,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
