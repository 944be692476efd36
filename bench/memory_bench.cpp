// Peak resident memory of k19export-cli runs, read from getrusage of the
// child process: a load of about 1.28 million day and hour records into an
// SQLite file, and the data check of one hour archive of many records.
//   build/bin/memory_bench [CHECK_RECORDS]   (default 20,000,000)
// The targets: 32 MB for each, whatever the size of the archive.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"

namespace k19 {
namespace {

// k19export-cli beside this program (both are built into build/bin/).
std::string CliPath() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "k19export-cli").string();
}

// Runs the command line with args; its exit status and peak resident KiB.
std::pair<int, long> RunChild(const std::vector<std::string>& args) {
  const std::string cli = CliPath();
  std::vector<char*> argv = {const_cast<char*>(cli.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);  // once, not once more from the child
  const pid_t child = fork();
  if (child == 0) {
    // The child's rows and messages are not what is measured.
    freopen("/dev/null", "w", stdout);
    execv(cli.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

void Report(const char* what, std::pair<int, long> run) {
  std::printf("%-48s exit %d, peak resident %6.1f MB\n", what, run.first,
              static_cast<double>(run.second) / 1024.0);
}

// 28 device modules (21 devices, every third with two) × 1825 days of day and
// hour records: 1,277,500 records.
void DatabaseLoad() {
  const BenchBase base = WriteBenchBase("k19-memory-bench-db/", 21, 1825);
  const std::string db = base.root + "load.db";
  std::printf("load of %lld day and hour records into SQLite\n",
              static_cast<long long>(base.records));
  Report("  --db (first load)",
         RunChild({"--settings-dir", base.root, "--netqv", base.netqv, "--out", base.root + "out",
                   "--archives", "day,hour", "--db", db, "--quiet"}));
  std::filesystem::remove_all(base.root);
}

// One device whose hour archive holds `records` hourly records, written in
// blocks; the times run on past the 32-bit clock's end as a long archive's do.
void Check(long long records) {
  const std::string root = BenchRoot("k19-memory-bench-check/");
  std::filesystem::remove_all(root);
  const std::string dev = MakeDeviceDirectory(root + "net/", "Dev1");
  WriteDeviceReestr(dev, 1200, 5, "", 1, "Bench");
  WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  std::filesystem::create_directories(dev + "#0");
  {
    std::ofstream out(dev + "#0/Hour.XBB", std::ios::binary);
    std::vector<uint8_t> block;
    uint32_t time = 836221500;
    for (long long i = 0; i < records; ++i, time += 3600) {
      AppendRecord(block, HourRecordV4x{static_cast<int32_t>(i), time}, 1200);
      if (block.size() >= (1u << 22)) {
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<long>(block.size()));
        block.clear();
      }
    }
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<long>(block.size()));
  }
  std::printf("data check of one hour archive of %lld records\n", records);
  Report("  --check", RunChild({"--settings-dir", root, "--netqv", root + "NetQV.ini", "--archives",
                                "hour", "--check", "--check-format", "csv"}));
  if (!std::getenv("K19_KEEP")) std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace k19

int main(int argc, char** argv) {
  const long long checkRecords = argc > 1 ? std::atoll(argv[1]) : 20000000;
  std::fflush(stdout);
  k19::DatabaseLoad();
  k19::Check(checkRecords);
  return 0;
}
