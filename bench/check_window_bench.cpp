// The window's data check over the base of check_bench (20 devices, five years
// of day and hour records): how long it takes, best of three, and the longest
// gap between two turns of the window's event loop meanwhile (a 0-ms heartbeat).
//   QT_QPA_PLATFORM=offscreen build/bin/check_window_bench [NETWORK_DEVICES DAYS]
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/check_table.h"
#include "app/tform1.h"
#include "bench_support.h"
#include "demo/demo_base.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"

int main(int argc, char** argv) {
  const std::string root = BenchRoot("k19-check-window-bench/");
  std::filesystem::remove_all(root);
  k19::DemoBaseOptions options;
  // Both arguments must be given, making argc equal 3, for either to count. With just one, both
  // defaults apply.
  options.networkDevices = argc == 3 ? std::atoi(argv[1]) : 20;
  options.days = argc == 3 ? std::atoi(argv[2]) : 5 * 365 + 1;
  options.loggerDevices = 0;
  options.eventsPerDevice = 0;
  const k19::DemoBase demo = k19::WriteDemoBase(root, options);

  k19::NativeFileSystem fs;
  k19::DeviceTable table;
  k19::CurrentDevice device;
  k19::RebuildDeviceTable(fs, demo.netqv, k19::ExportType::FilePerArchive, table, device,
                          k19::kDefaultLanguage);
  // Every device is ticked, so the check covers every archive of the base.
  for (int i = 0; i < table.DeviceCount; ++i) table.Devices[i].Ticked = 1;
  k19::SaveSelectDat(fs, root + "select.dat", table);
  std::ofstream(root + "Export.ini")
      << "[MainFormExport_v.0.01]\nEXPORT_DIR=" << root
      << "\nDayExport=1\nHoureExport=1\nEditExport=0\nErrorExport=0\nTypeExport=0\n";
  // The variable points at root, the directory where select.dat and Export.ini were just written.
  setenv("K19EXPORT_HOME", root.c_str(), 1);

  constexpr int kRuns = 3;
  QApplication app(argc, argv);
  k19::TForm1 form;
  form.AttachRun();
  form.show();
  auto* check = form.findChild<QPushButton*>("CheckData");
  qint64 longestGap = 0;
  qint64 best = -1;
  int runs = 0;
  QElapsedTimer sinceTurn, sinceStart;
  QTimer heartbeat;
  // A 0-ms timer fires once per turn of the event loop. restart() returns the milliseconds since
  // the previous turn, and the largest of these is kept.
  QObject::connect(&heartbeat, &QTimer::timeout,
                   [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
  // Both timers restart just before the click, so the first gap and the run's time are both
  // measured from the click.
  auto startCheck = [&] {
    sinceStart.start();
    sinceTurn.start();
    heartbeat.start(0);
    check->click();
  };
  QObject::connect(form.DataCheck(), &k19::CheckTable::finished, [&] {
    const qint64 took = sinceStart.elapsed();
    best = best < 0 ? took : std::min(best, took);
    // The heartbeat stops between runs, so the pause before the next check is not counted as a
    // gap.
    heartbeat.stop();
    if (++runs < kRuns) {
      // The next check is queued with a 0-ms single shot, so it starts from the event loop after
      // this handler returns rather than from inside it.
      QTimer::singleShot(0, startCheck);
    } else {
      app.quit();
    }
  });
  QTimer::singleShot(0, startCheck);
  app.exec();

  std::printf("records (day and hour): %d in %zu archives\n", demo.records,
              form.DataCheck()->Rows().size());
  std::printf("window's check, best of %d: %lld ms\n", kRuns, static_cast<long long>(best));
  std::printf("longest gap between two event-loop turns during the checks: %lld ms\n",
              static_cast<long long>(longestGap));
  std::filesystem::remove_all(root);
  return 0;
}
