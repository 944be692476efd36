// A year of hourly records on the chart: the time to read the device's
// archives into series, to build the chart window, and to draw it once, best
// of five. The target is under a second from the button to the drawn chart.
//   QT_QPA_PLATFORM=offscreen build/bin/chart_bench [DAYS]
#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/chart_window.h"
#include "bench_support.h"
#include "chart/chart_series.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int days = argc > 1 ? std::atoi(argv[1]) : 365;
  const std::string root = BenchRoot("k19-chart-bench/");
  std::filesystem::remove_all(root);
  k19::DemoBaseOptions options;
  options.networkDevices = 1;
  options.loggerDevices = 0;
  options.days = days;
  options.eventsPerDevice = 60;
  const k19::DemoBase demo = k19::WriteDemoBase(root, options);
  if (!demo.ok) {
    std::fprintf(stderr, "could not write the base under %s\n", root.c_str());
    return 1;
  }
  k19::NativeFileSystem fs;
  auto table = std::make_unique<k19::DeviceTable>();
  k19::CurrentDevice device;
  k19::RebuildDeviceTable(fs, demo.netqv, k19::ExportType::FilePerArchive, *table, device,
                          k19::kDefaultLanguage);

  double bestRead = 1e9, bestBuild = 1e9, bestDraw = 1e9, bestTotal = 1e9;
  size_t points = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const k19::ChartSeries series =
        k19::BuildChartSeries(fs, table->Devices[0], {}, k19::kDefaultLanguage);
    const double read = Seconds(start);
    const auto built = std::chrono::steady_clock::now();
    k19::ChartWindow window(QStringLiteral("bench"), series);
    window.resize(1200, 700);
    const double build = Seconds(built);
    const auto drawn = std::chrono::steady_clock::now();
    const QPixmap image = window.grab();  // lays out and paints every series once
    const double draw = Seconds(drawn);
    bestRead = std::min(bestRead, read);
    bestBuild = std::min(bestBuild, build);
    bestDraw = std::min(bestDraw, draw);
    bestTotal = std::min(bestTotal, Seconds(start));
    points = 0;
    for (const auto& s : series.hour.consumption) points += s.size();
  }
  std::printf(
      "chart of %d days (%zu hourly consumption points, pressure, temperature, "
      "%d day bars, %d alarms)\n",
      days, points, days - 1, options.eventsPerDevice);
  std::printf("read archives into series: %.3f s\n", bestRead);
  std::printf("build chart window:        %.3f s\n", bestBuild);
  std::printf("first drawing:             %.3f s\n", bestDraw);
  std::printf("total (best of 5):         %.3f s  (target < 1 s)\n", bestTotal);
  std::filesystem::remove_all(root);

  // The worst shape for the drawing: every third hour missing, a new segment
  // after each gap (2920 segments of two points per line).
  k19::ChartSeries gappy;
  for (auto* line : {&gappy.hour.consumption, &gappy.hour.pressure, &gappy.hour.temperature}) {
    for (uint32_t h = 0; h + 1 < 8760; h += 3) {
      const uint32_t t = options.firstDay + h * 3600;
      line->push_back({{t, 1.0 + h % 7}, {t + 3600, 2.0 + h % 5}});
    }
  }
  double bestGappy = 1e9;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    k19::ChartWindow window(QStringLiteral("bench"), gappy);
    window.resize(1200, 700);
    const QPixmap image = window.grab();
    bestGappy = std::min(bestGappy, Seconds(start));
  }
  std::printf("a year with every third hour missing, build and draw: %.3f s\n", bestGappy);
  return bestTotal < 1.0 ? 0 : 1;
}
