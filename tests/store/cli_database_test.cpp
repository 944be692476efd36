// The database options of k19export-cli: what --db names, the exit status of a
// database fault, --since-last's default database.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

// A .db, .sqlite or .sqlite3 suffix or a sqlite: prefix means SQLite, and a postgres URI or
// key=value text means PostgreSQL. "sqlite:" with no path, a bare ".db", an '=' inside a path and
// a name without a suffix are all rejected.
TEST(StoreTarget, KnowsAnSqliteFileFromAPostgresServer) {
  const std::pair<std::string, StoreKind> cases[] = {
      {"archive.db", StoreKind::Sqlite},
      {"/var/lib/k19/archive.sqlite", StoreKind::Sqlite},
      {"x.sqlite3", StoreKind::Sqlite},
      {"sqlite:/var/lib/k19/archive", StoreKind::Sqlite},
      {"postgresql://k19@db.example/k19", StoreKind::Postgres},
      {"postgres://db/k19", StoreKind::Postgres},
      {"host=/run/postgresql dbname=k19", StoreKind::Postgres},
      {"dbname=k19", StoreKind::Postgres},
      {"archive", StoreKind::None},
      {"sqlite:", StoreKind::None},
      {"/tmp/a=b/archive", StoreKind::None},
      {".db", StoreKind::None},
  };
  for (const auto& [target, kind] : cases) EXPECT_EQ(KindOfTarget(target), kind) << target;
}

// --no-csv is refused without --db, and --check is refused together with any of the three database
// options.
TEST(CliDatabaseOptions, AreReadAndChecked) {
  CliParse p = ParseCommandLine({"--db", "a.db", "--no-csv", "--since-last"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.db, "a.db");
  EXPECT_TRUE(p.options.noCsv);
  EXPECT_TRUE(p.options.sinceLast);
  EXPECT_EQ(ParseCommandLine({"--no-csv"}).error, "--no-csv needs a database (--db)");
  EXPECT_EQ(ParseCommandLine({"--check", "--db", "a.db"}).error,
            "--check loads no database (--db, --no-csv, --since-last)");
  const std::string usage = CliUsage();
  EXPECT_NE(usage.find("Database:"), std::string::npos) << usage;
}

// Fixed at 06.12.26 18:03:00, the stamp expected in stderr and in the name of the since-last file.
class PinnedCliClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

class CliDatabase : public ::testing::Test {
 protected:
  // Builds a one-device network base (serial 1234, one day record) and a NetQV.ini that points at
  // it, so each run exports exactly one day archive.
  void SetUp() override {
    root = scratch.path();
    out = root + "out/";
    std::filesystem::create_directories(out);
    std::string dev = MakeDeviceDirectory(root + "net/", "Dev1");
    WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
    std::vector<uint8_t> day;
    AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
    WriteArchiveFile(dev + "#0/Day.XBB", day);
    WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  }
  // Appends the options every test shares, so that callers pass only the database ones. Stderr is
  // reset on each call and stdout is discarded.
  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--settings-dir", root, "--netqv", root + "NetQV.ini", "--out", out,
                             "--archives", "day", "--quiet"});
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    stderr_.str("");
    std::ostringstream stdout_;
    return RunCli(p.options, fs, clock, '.', stdout_, stderr_, false);
  }

  ScratchDir scratch;
  std::string root, out;
  NativeFileSystem fs;
  PinnedCliClock clock;
  std::ostringstream stderr_;
};

// A file that is not a database gives exit status 1 and a fault in the summary, yet the CSV is
// still written.
TEST_F(CliDatabase, ADatabaseFaultGivesStatusOneAndTheCsvAllTheSame) {
  std::ofstream(root + "notes.db") << "plain text, not a database";
  EXPECT_EQ(Run({"--db", root + "notes.db"}), 1);
  EXPECT_EQ(stderr_.str(),
            "06.12.26 18:03:00 ошибка базы данных  " + root +
                "notes.db: file is not a database\n"
                "k19export-cli: database: " +
                root +
                "notes.db: file is not a database\n"
                "k19export-cli: devices 1, archives 1, files written 1, new rows 0, faults 1\n");
  EXPECT_TRUE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

// A target of no known kind is refused with status 2 before anything is exported, so no CSV
// appears.
TEST_F(CliDatabase, ATargetThatIsNoDatabaseIsRefusedWithStatusTwo) {
  EXPECT_EQ(Run({"--db", root + "notes.txt"}), 2);
  EXPECT_EQ(stderr_.str(),
            "k19export-cli: '" + root +
                "notes.txt' is neither an SQLite file (.db, .sqlite, .sqlite3, "
                "sqlite:PATH) nor a PostgreSQL server (postgresql://…, key=value)\n");
  EXPECT_FALSE(std::filesystem::exists(out + "1234#0_DayLog.csv"));
}

// The two runs leave one row in the default archive.db beside the settings, and the directory
// holds just one CSV, named with the clock stamp.
TEST_F(CliDatabase, SinceLastLoadsArchiveDbInTheSettingsDirectory) {
  EXPECT_EQ(Run({"--since-last"}), 0);
  EXPECT_EQ(Run({"--since-last"}), 0);
  EXPECT_EQ(Query(root + "archive.db", "SELECT count(*) FROM day_records"),
            (std::vector<Row>{{"1"}}));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"1234#0_DayLog_20261206-180300.csv"});
  EXPECT_EQ(stderr_.str(), "");
}

// A database-only load has no use for an export directory.
TEST_F(CliDatabase, NoCsvNeedsNoExportDirectory) {
  // The export directory is removed first, and a database-only run must not create it again.
  std::filesystem::remove_all(out);
  EXPECT_EQ(Run({"--db", "sqlite:" + root + "k19", "--no-csv"}), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Query("sqlite:" + root + "k19", "SELECT record_number FROM day_records"),
            (std::vector<Row>{{"1"}}));
}

TEST_F(CliDatabase, NoCsvWritesNoFile) {
  // Here the export directory exists and stays empty, while the row still reaches the database.
  EXPECT_EQ(Run({"--db", "sqlite:" + root + "k19", "--no-csv"}), 0);
  EXPECT_TRUE(std::filesystem::is_empty(out));
  EXPECT_EQ(Query("sqlite:" + root + "k19", "SELECT record_number FROM day_records"),
            (std::vector<Row>{{"1"}}));
}

}  // namespace
}  // namespace k19::testing
