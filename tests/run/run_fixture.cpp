// The run fixture's plumbing.
#include "run_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cp1251.h"

namespace k19::testing {

// The expected Russian and Ukrainian texts are compared in Windows-1251, so literals pass through
// W.
std::string T(const std::string& utf8) { return W(utf8); }

// The file is read in binary mode so that CRLF line ends compare literally.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted, because directory_iterator gives no fixed order.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// scratch.path() ends with '/', so paths are joined by plain concatenation. All four archive flags
// start on, and tests switch off what they do not want.
void RunTest::SetUp() {
  root = scratch.path();
  base = root + "base/";
  exportDir = root + "out/";
  std::filesystem::create_directories(base);
  std::filesystem::create_directories(exportDir);
  settings.exportDir = exportDir;
  settings.DayExport = settings.HoureExport = settings.ErrorExport = settings.EditExport = true;
}

void RunTest::AddEntry(const std::string& deviceDir, const std::string& moduleMark, int16_t type,
                       const std::string& label, bool ticked) {
  // Appends at DeviceCount and then increments it, as a scan would fill the table.
  DeviceEntry& e = table->Devices[table->DeviceCount++];
  e.DeviceType = type;
  e.Ticked = ticked ? 1 : 0;
  SetField(e.DeviceDir, deviceDir);
  SetField(e.ModuleMark, moduleMark);
  SetField(e.ListLabel, label);
}

void RunTest::Start() {
  run = std::make_unique<ExportRun>(*fs, clock, tone, view, scheduler, *table, device);
  run->StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), *fs));
}

// Does nothing and returns false when no batch is scheduled. Otherwise it returns whether the run
// scheduled another batch.
bool RunTest::Batch(std::chrono::steady_clock::duration budget) {
  if (!scheduler.next) return false;
  run->OnTimer(*scheduler.next, budget);
  return scheduler.next.has_value();
}

// Stops after maxBatches batches or when nothing more is scheduled, and sleeps 10 ms whenever the
// run reports it is waiting.
void RunTest::Export(int maxBatches) {
  Start();
  for (int i = 0; i < maxBatches && Batch();) {
    ++i;
    // As the front ends do while another program holds the archive.
    if (run->Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace k19::testing
