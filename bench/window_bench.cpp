// The window's export of a generated base against the command line's loop on
// the same base: total time of each, and the longest gap between two turns of
// the window's event loop during the export (measured by a 0-ms heartbeat timer).
//   QT_QPA_PLATFORM=offscreen build/bin/window_bench [NETWORK_DEVICES DAYS]
// (default: 100 devices, 133 modules, a year of day and hour records each)
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/tform1.h"
#include "bench_support.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Every export, the command line's and the window's, starts from an empty
// export directory, so that none of them pays for setting aside the files of
// an earlier one.
void EmptyDirectory(const std::string& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

double CliExport(k19::DeviceTable& table, const std::string& out) {
  EmptyDirectory(out);
  k19::NativeFileSystem fs;
  k19::SystemClock clock;
  k19::SilentTone tone;
  NoView view;
  k19::LoopScheduler loop;
  k19::CurrentDevice device;
  k19::RunSettings settings;
  settings.exportDir = out;
  settings.DayExport = settings.HoureExport = true;
  auto start = std::chrono::steady_clock::now();
  k19::ExportRun run(fs, clock, tone, view, loop, table, device);
  run.StartExportClick(settings, k19::BuildSinks(k19::SinkSettingsOf(settings), fs));
  k19::RunToEnd(run, loop);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = BenchRoot("k19-window-bench/");
  std::filesystem::remove_all(root);
  k19::DemoBaseOptions options;
  options.networkDevices = argc == 3 ? std::atoi(argv[1]) : 100;
  options.days = argc == 3 ? std::atoi(argv[2]) : 365;
  options.loggerDevices = 0;
  options.eventsPerDevice = 0;
  k19::DemoBase demo = k19::WriteDemoBase(root, options);
  const std::string out = root + "out/";
  std::filesystem::create_directories(out);

  k19::NativeFileSystem fs;
  k19::DeviceTable table;
  k19::CurrentDevice device;
  k19::RebuildDeviceTable(fs, demo.netqv, k19::ExportType::FilePerArchive, table, device,
                          k19::kDefaultLanguage);
  for (int i = 0; i < table.DeviceCount; ++i) table.Devices[i].Ticked = 1;
  k19::SaveSelectDat(fs, root + "select.dat", table);
  std::ofstream(root + "Export.ini")
      << "[MainFormExport_v.0.01]\nEXPORT_DIR=" << out
      << "\nDayExport=1\nHoureExport=1\nEditExport=0\nErrorExport=0\nTypeExport=0\n";
  setenv("K19EXPORT_HOME", root.c_str(), 1);

  // The command line's and the window's exports take turns, and the best of
  // five of each counts: the other work of a shared machine comes and goes.
  constexpr int kRuns = 5;
  double cli = 1e9;

  QApplication app(argc, argv);
  k19::TForm1 form;
  form.AttachRun();
  form.show();
  auto* start = form.findChild<QPushButton*>("StartExport");
  auto* setting = form.findChild<QPushButton*>("Setting");
  qint64 longestGap = 0;
  QElapsedTimer sinceTurn;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout,
                   [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
  auto begin = std::chrono::steady_clock::now();
  double window = 1e9;
  int runs = 0;
  bool running = false;
  auto startExport = [&] {
    heartbeat.stop();
    cli = std::min(cli, CliExport(table, out));
    EmptyDirectory(out);
    begin = std::chrono::steady_clock::now();
    sinceTurn.start();
    heartbeat.start(0);
    running = true;
    start->click();
  };
  QTimer::singleShot(0, startExport);
  QTimer done;
  QObject::connect(&done, &QTimer::timeout, [&] {
    if (!running || !setting->isEnabled() || !start->isEnabled()) return;
    window = std::min(window, Seconds(begin));
    running = false;
    if (++runs < kRuns) {
      QTimer::singleShot(0, startExport);
    } else {
      app.quit();
    }
  });
  done.start(1);
  app.exec();

  std::printf("records (day and hour): %d\n", demo.records);
  std::printf("command line loop, best of %d: %.3f s (%.0f records/s)\n", kRuns, cli,
              demo.records / cli);
  std::printf("window, best of %d:            %.3f s (%.0f records/s), %.2f x the command line\n",
              kRuns, window, demo.records / window, window / cli);
  std::printf("longest gap between two event-loop turns during the window's exports: %lld ms\n",
              static_cast<long long>(longestGap));
  std::filesystem::remove_all(root);
  return 0;
}
