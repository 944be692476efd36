// The database load of a base of 20 device modules × 5 years of day and hour
// records (912,500 records): SQLite and PostgreSQL, a first load into an empty
// database and a second of the unchanged base, each against the CSV-only
// export of the same base in the same run. Best of three of each.
//   build/bin/store_bench [PG-CONNINFO | sqlite]
// Without a connection string a throwaway server is started with the tests'
// script (the Debian package postgresql; as user postgres when run by root).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_server.h"
#include "bench_support.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace k19 {
namespace {

using Base = BenchBase;

// 20 modules (every third device has two), five years of records.
Base FiveYearBase() { return WriteBenchBase("k19-store-bench/", 15, 1825); }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The exporter's own processor time of the last run (the machine may be shared).
double lastCpu = 0;

// Seconds of one whole export run.
double Export(const Base& base, const std::string& database, bool csv) {
  NativeFileSystem fs;
  SystemClock clock;
  SilentTone tone;
  NoView view;
  LoopScheduler loop;
  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  RebuildDeviceTable(fs, base.netqv, ExportType::FilePerArchive, *table, device, kDefaultLanguage);
  for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
  RunSettings settings;
  settings.exportDir = base.root + "out/";
  settings.DayExport = settings.HoureExport = true;
  settings.database = database;
  settings.csv = csv;
  settings.background = true;  // as the command line runs it
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  ExportRun run(fs, clock, tone, view, loop, *table, device);
  run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
  RunToEnd(run, loop);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lastCpu = CpuSeconds() - cpuStart;
  if (!run.AllArchivesWhole()) {
    std::fprintf(stderr, "store_bench: the export was not whole: %s\n",
                 run.DatabaseFault().c_str());
    std::exit(1);
  }
  return seconds;
}

// The CSV files of out/ with the number of fields of their record lines.
std::vector<std::pair<std::string, int>> CsvFiles(const Base& base) {
  std::vector<std::pair<std::string, int>> files;
  for (const auto& e : std::filesystem::directory_iterator(base.root + "out/")) {
    if (e.path().extension() != ".csv") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    files.emplace_back(e.path().string(),
                       static_cast<int>(std::count(line.begin(), line.end(), ';')) + 1);
  }
  return files;
}

// The table a peer would make for one CSV file: text columns, keyed by the
// record number and time.
std::string PeerTable(size_t i, int fields) {
  std::ostringstream sql;
  sql << "CREATE TABLE t" << i << " (";
  for (int c = 1; c <= fields; ++c) sql << 'c' << c << " text, ";
  sql << "PRIMARY KEY (c1, c2));";
  return sql.str();
}

double Seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "store_bench: %s failed\n", command.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The path a user takes without --db: the CSV files (already written) read
// into keyed tables by the sqlite3 shell's .import.
double PeerSqlite(const Base& base) {
  const std::string db = base.root + "peer.db";
  std::filesystem::remove(db);
  std::ofstream script(base.root + "peer.sql");
  script << ".mode csv\n.separator ;\n";
  const auto files = CsvFiles(base);
  for (size_t i = 0; i < files.size(); ++i) {
    script << PeerTable(i, files[i].second) << "\n.import --skip 1 '" << files[i].first << "' t"
           << i << "\n";
  }
  script.close();
  return Seconds("sqlite3 " + db + " < " + base.root + "peer.sql > /dev/null 2>&1");
}

// The same by psql's \copy into a fresh database.
double PeerPostgres(const Base& base, const std::string& target) {
  std::ofstream script(base.root + "peer.psql");
  const auto files = CsvFiles(base);
  for (size_t i = 0; i < files.size(); ++i) {
    script << PeerTable(i, files[i].second) << "\n\\copy t" << i << " FROM '" << files[i].first
           << "' WITH (FORMAT csv, DELIMITER ';', HEADER true, ENCODING 'WIN1251')\n";
  }
  script.close();
  return Seconds("psql -q \"" + target + "\" -f " + base.root + "peer.psql > /dev/null 2>&1");
}

// Wall and processor seconds of the fastest of several runs.
struct Timing {
  double wall = 1e300, cpu = 0;
  void Keep(double seconds) {
    if (seconds < wall) wall = seconds, cpu = lastCpu;
  }
};

void Report(const char* what, int64_t records, const Timing& t, const Timing& csv) {
  std::printf("%-40s %7.3f s %9.0f rows/s %6.2f x CSV-only | cpu %6.3f s %9.0f rows/s\n", what,
              t.wall, static_cast<double>(records) / t.wall, t.wall / csv.wall, t.cpu,
              static_cast<double>(records) / t.cpu);
}

// An empty database each time: a file removed, or a PostgreSQL database made
// anew. `peer`: the import of the CSV files into that database.
void Measure(const char* name, const Base& base, const Timing& csv,
             const std::function<std::string()>& fresh,
             const std::function<double(const std::string&)>& peer) {
  Timing first, second, withCsv;
  double import = 1e300;
  for (int i = 0; i < 3; ++i) {
    const std::string target = fresh();
    first.Keep(Export(base, target, false));
    second.Keep(Export(base, target, false));
    withCsv.Keep(Export(base, fresh(), true));
    import = std::min(import, peer(fresh()));
  }
  std::printf("%s\n", name);
  Report("  first load, database only (--no-csv)", base.records, first, csv);
  Report("  second load of the unchanged base", base.records, second, csv);
  Report("  first load with the CSV files", base.records, withCsv, csv);
  const double peerPath = csv.wall + import;
  std::printf("  peer path: CSV export %.3f s + import %.3f s = %.3f s; ours with --db %.3f s = "
              "%.2f x the peer's; second load / first load %.2f\n",
              csv.wall, import, peerPath, withCsv.wall, withCsv.wall / peerPath,
              second.wall / first.wall);
}

int Main(int argc, char** argv) {
  const Base base = FiveYearBase();
  std::printf("base: %lld day and hour records\n", static_cast<long long>(base.records));
  Timing csv;
  for (int i = 0; i < 3; ++i) csv.Keep(Export(base, "", true));
  Report("CSV only", base.records, csv, csv);

  const std::string sqlite = base.root + "archive.db";
  Measure(
      "SQLite", base, csv,
      [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(sqlite + end);
        return sqlite;
      },
      [&](const std::string&) { return PeerSqlite(base); });

  const std::string given = argc > 1 ? argv[1] : "";
  if (given == "sqlite") return 0;
  const BenchServer server(given, "k19-store-bench-pg");
  if (server.conninfo().empty()) {
    std::printf("PostgreSQL: no server\n");
    return 1;
  }
  int databases = 0;
  Measure(
      "PostgreSQL", base, csv,
      [&] {
        return server.FreshDatabase("k19_bench_" + std::to_string(databases++));
      },
      [&](const std::string& target) { return PeerPostgres(base, target); });
  std::filesystem::remove_all(base.root);
  return 0;
}

}  // namespace
}  // namespace k19

int main(int argc, char** argv) { return k19::Main(argc, argv); }
