// What the export run needs from its front end (window or command line): a
// scheduler for its next step and a view of its messages, logs and controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace k19 {

enum class Timer { SelectDev, ReadBase, WriteBaseExport };
// DateRange: the two date fields and the two range buttons, as one.
enum class Control { StartExport, StopExport, Setting, CheckListBox1, DateRange };

class RunScheduler {
 public:
  virtual ~RunScheduler() = default;
  // Called when a batch of steps ends: the timer of the step that follows, or
  // none when the run has ended, stopped or was refused. The front end calls
  // ExportRun::OnTimer(timer) when that timer fires.
  virtual void Schedule(std::optional<Timer> next) = 0;
};

class RunView {
 public:
  virtual ~RunView() = default;
  virtual void ShowPanelLog() = 0;
  virtual void ClearMessages() = 0;
  // A whole message-list line (timestamp text first); the view appends it and
  // selects the last line.
  virtual void AddMessage(const std::string& line) = 0;
  // A message-list line that reports a fault (open, read, write, rename,
  // device not found, database); the command line sends it to standard error.
  virtual void AddFault(const std::string& line) { AddMessage(line); }
  virtual void ClearControlLog() = 0;
  virtual void AppendControlLog(const std::string& line) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetProgressMax(int64_t max) = 0;
  virtual void SetProgressPosition(int64_t position) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  // Makes entry `index` the selected item of the device list.
  virtual void SelectDevice(int index) = 0;
};

}  // namespace k19
