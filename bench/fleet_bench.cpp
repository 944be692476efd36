// A fleet on one PostgreSQL: four loaders at once, each k19export-cli with a
// base of its own (38 devices, 51 modules, ten years of day and hour records
// and their error archives, some 18 million rows in all), into one database; then the README's three
// queries on that database, each timed (best of three) and explained.
//   build/bin/fleet_bench [PG-CONNINFO]
// Without a connection string a throwaway server is started with the tests'
// script (the Debian package postgresql; as user postgres when run by root).
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_server.h"
#include "bench_support.h"
#include "demo/demo_base.h"

namespace k19 {
namespace {

constexpr int kLoaders = 4;

// The README's queries, PostgreSQL forms.
const char* const kQueries[][2] = {
    {"daily consumption per device",
     "SELECT serial, module, device_time::date AS day, coalesce(vc_delta, vc_global - "
     "lag(vc_global) OVER (PARTITION BY serial, module ORDER BY device_seconds)) AS m3 "
     "FROM day_records WHERE device_time IS NOT NULL ORDER BY serial, module, day"},
    {"the hours of July 2026 device 1200 #0 has no record of",
     "SELECT h FROM generate_series(timestamp '2026-07-01', timestamp '2026-07-31 23:00', "
     "interval '1 hour') AS h WHERE h NOT IN (SELECT date_trunc('hour', device_time) FROM "
     "hour_records WHERE serial = 1200 AND module = '#0' AND device_time IS NOT NULL)"},
    {"the last event of every device",
     "SELECT serial, module, device_time, code, message, data FROM error_events e "
     "WHERE device_seconds = (SELECT max(device_seconds) FROM error_events x "
     "WHERE x.serial = e.serial AND x.module = e.module AND x.device_time IS NOT NULL) "
     "ORDER BY serial, module"},
};

std::string CliPath() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "k19export-cli").string();
}

pid_t Load(const DemoBase& base, const std::string& root, const std::string& target) {
  const std::string cli = CliPath();
  std::vector<std::string> args = {cli,       "--settings-dir", root,       "--netqv",
                                   base.netqv, "--archives",    "day,hour,error", "--db",
                                   target,    "--no-csv",      "--quiet"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execv(cli.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Query(PGconn* conn, const char* what, const char* sql) {
  double best = 1e300;
  int rows = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    PGresult* r = PQexec(conn, sql);
    best = std::min(best, Since(start));
    if (PQresultStatus(r) != PGRES_TUPLES_OK) std::printf("  %s", PQerrorMessage(conn));
    rows = PQntuples(r);
    PQclear(r);
  }
  std::printf("%-56s %7.3f s  (%d rows)\n", what, best, rows);
  PGresult* plan = PQexec(conn, (std::string("EXPLAIN ") + sql).c_str());
  for (int i = 0; i < PQntuples(plan); ++i) std::printf("    %s\n", PQgetvalue(plan, i, 0));
  PQclear(plan);
}

int Main(int argc, char** argv) {
  const BenchServer server(argc > 1 ? argv[1] : "", "k19-fleet-pg");
  if (server.conninfo().empty()) {
    std::printf("PostgreSQL: no server\n");
    return 1;
  }
  const std::string target = server.FreshDatabase("k19_fleet");

  std::vector<DemoBase> bases;
  std::vector<std::string> roots;
  long long records = 0;
  for (int i = 0; i < kLoaders; ++i) {
    roots.push_back(BenchRoot("k19-fleet-" + std::to_string(i)) + "/");
    std::filesystem::remove_all(roots.back());
    DemoBaseOptions o;
    o.networkDevices = 38;
    o.loggerDevices = 0;
    o.days = 3650;
    o.firstSerial = 1200 + 10000 * i;
    bases.push_back(WriteDemoBase(roots.back(), o));
    records += bases.back().records;
  }
  std::printf("fleet: %d loaders, %lld records in all\n", kLoaders, records);

  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> loaders;
  for (int i = 0; i < kLoaders; ++i) loaders.push_back(Load(bases[i], roots[i], target));
  int failed = 0;
  for (pid_t child : loaders) {
    int status = 0;
    waitpid(child, &status, 0);
    failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const double seconds = Since(start);
  std::printf("load: %.1f s, %.0f rows/s overall, %d loaders failed\n", seconds,
              static_cast<double>(records) / seconds, failed);

  // As autovacuum leaves a loaded database: its visibility map and statistics set.
  PGconn* conn = PQconnectdb(target.c_str());
  PQclear(PQexec(conn, "VACUUM ANALYZE"));
  for (const auto& [what, sql] : kQueries) Query(conn, what, sql);
  std::printf("the same without just-in-time compilation (SET jit = off):\n");
  PQclear(PQexec(conn, "SET jit = off"));
  for (const auto& [what, sql] : kQueries) Query(conn, what, sql);
  PQfinish(conn);

  for (const std::string& root : roots) std::filesystem::remove_all(root);
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace k19

int main(int argc, char** argv) { return k19::Main(argc, argv); }
