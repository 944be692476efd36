// End-to-end throughput of the export run as the command line drives it, on
// one core and on two (the lines formatted ahead by a worker): a generated
// base of a year of day and hour records per module, all dates, one file per
// device and archive, files in the page cache; and the I/O floor beside it:
// reading the archive bytes and writing the CSV bytes, nothing else. At the
// end, the ratios of this one run: two cores over one, each over the floor.
//   build/bin/run_bench [--benchmark_min_time=…]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace k19 {
namespace {

using Base = BenchBase;

// 40 modules, every third device of the v3x layout, a year of records.
const Base& YearBase() {
  static const Base base = WriteBenchBase("k19-run-bench/", 30, 365);
  return base;
}

void Export(const Base& base, bool twoCores) {
  NativeFileSystem fs;
  SystemClock clock;
  k19::SilentTone tone;
  NoView view;
  k19::LoopScheduler loop;
  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  RebuildDeviceTable(fs, base.netqv, ExportType::FilePerArchive, *table, device, kDefaultLanguage);
  for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
  RunSettings settings;
  settings.exportDir = base.root + "out/";
  settings.DayExport = settings.HoureExport = true;
  settings.background = twoCores;  // as the command line runs it on a machine of two cores
  ExportRun run(fs, clock, tone, view, loop, *table, device);
  run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
  k19::RunToEnd(run, loop);
}

void Rate(benchmark::State& state, int64_t records) {
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(records) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_CliExportYearOfDayAndHourRecords(benchmark::State& state) {
  const Base& base = YearBase();
  for (auto _ : state) Export(base, state.range(0) == 2);
  Rate(state, base.records);
}
BENCHMARK(BM_CliExportYearOfDayAndHourRecords)
    ->ArgName("cores")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The archives read whole and the CSV files' bytes written, file for file.
void BM_IoFloor(benchmark::State& state) {
  const Base& base = YearBase();
  Export(base, false);
  std::vector<std::filesystem::path> archives;
  std::vector<uintmax_t> outputs;
  for (const auto& e : std::filesystem::recursive_directory_iterator(base.root)) {
    if (!e.is_regular_file()) continue;
    if (e.path().extension() == ".XBB") archives.push_back(e.path());
    if (e.path().extension() == ".csv") outputs.push_back(e.file_size());
  }
  const std::string floor = base.root + "floor/";
  std::filesystem::create_directories(floor);
  std::vector<char> buffer(256 * 1024, 'x');
  for (auto _ : state) {
    for (const auto& path : archives) {
      const int fd = open(path.c_str(), O_RDONLY);
      while (read(fd, buffer.data(), buffer.size()) > 0) {
      }
      close(fd);
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
      const int fd = open((floor + std::to_string(i)).c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
      for (uintmax_t left = outputs[i]; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<uintmax_t>(left, buffer.size()));
        left -= static_cast<uintmax_t>(write(fd, buffer.data(), n));
      }
      close(fd);
    }
  }
  Rate(state, base.records);
}
BENCHMARK(BM_IoFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's real time per iteration, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> seconds;
};

void PrintRatios(const std::map<std::string, double>& t) {
  // With --benchmark_repetitions, the medians.
  const auto at = [&](const std::string& name) {
    auto it = t.find(name + "_median");
    if (it == t.end()) it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
  };
  const double one = at("BM_CliExportYearOfDayAndHourRecords/cores:1/real_time");
  const double two = at("BM_CliExportYearOfDayAndHourRecords/cores:2/real_time");
  const double floor = at("BM_IoFloor/real_time");
  if (one <= 0 || two <= 0 || floor <= 0) return;
  std::printf("two cores / one core throughput: %.2fx\n", one / two);
  std::printf("one core over the I/O floor: %.2fx; two cores: %.2fx\n", one / floor, two / floor);
}

}  // namespace
}  // namespace k19

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  k19::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  k19::PrintRatios(reporter.seconds);
  benchmark::Shutdown();
  return 0;
}
