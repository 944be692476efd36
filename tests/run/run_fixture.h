// A device base in a temporary directory, a pinned clock, and a view and
// scheduler made of plain containers, so that a test runs an export in a loop
// and compares files, messages and log lines with literal text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/scratch_dir.h"
#include "platform/tone.h"
#include "run/export_run.h"
#include "run/run_loop.h"

namespace k19::testing {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return now; }
  LocalTime now{2026, 12, 6, 18, 3, 0};  // "06.12.26 18:03:00"
};

class CountingTone : public Tone {
 public:
  void Beep(int frequency_hz, int duration_ms) override {
    tones.push_back({frequency_hz, duration_ms});
  }
  std::vector<std::pair<int, int>> tones;
};

class RecordingView : public RunView {
 public:
  void ShowPanelLog() override { panelLogShown = true; }
  void ClearMessages() override { messages.clear(); }
  void AddMessage(const std::string& line) override { messages.push_back(line); }
  void ClearControlLog() override { controlLog.clear(); }
  void AppendControlLog(const std::string& line) override { controlLog.push_back(line); }
  void SetStatus(const std::string& text) override { status = text; }
  void SetProgressMax(int64_t max) override { progressMax = max; }
  void SetProgressPosition(int64_t position) override {
    progress = position;
    progressPeak = std::max(progressPeak, position);
  }
  void SetEnabled(Control control, bool enabled) override {
    this->enabled[static_cast<int>(control)] = enabled;
  }
  void SelectDevice(int index) override { selected = index; }
  bool Enabled(Control control) const { return enabled[static_cast<int>(control)]; }

  bool panelLogShown = false;
  std::vector<std::string> messages;
  std::vector<std::string> controlLog;
  std::string status;
  int64_t progressMax = -1, progress = -1, progressPeak = 0;
  bool enabled[5] = {true, false, true, true, true};
  int selected = -1;
};

// Windows-1251 text of a UTF-8 literal, for expected values.
std::string T(const std::string& utf8);
std::string ReadFile(const std::string& path);
std::vector<std::string> FilesIn(const std::string& dir);  // sorted names

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Adds a table entry for a device directory (ticked), as a scan would.
  void AddEntry(const std::string& deviceDir, const std::string& moduleMark, int16_t type,
                const std::string& label, bool ticked = true);
  // Starts the run and drives it to its end; `steps` limits the batches.
  void Export(int maxBatches = 1000000);
  void Start();
  // One batch of steps (budget zero: exactly one step).
  bool Batch(std::chrono::steady_clock::duration budget = std::chrono::milliseconds(10));

  ScratchDir scratch;
  std::string root;       // the scratch directory, ends with '/'
  std::string base;       // root + "base/"
  std::string exportDir;  // root + "out/"
  std::unique_ptr<FileSystem> fs = std::make_unique<NativeFileSystem>();
  PinnedClock clock;
  CountingTone tone;
  RecordingView view;
  LoopScheduler scheduler;
  std::unique_ptr<DeviceTable> table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  RunSettings settings;
  std::unique_ptr<ExportRun> run;
};

}  // namespace k19::testing
