// What the benchmarks share: where they put their files, and a run view that
// shows nothing.
#pragma once

#include <filesystem>
#include <string>

#include "run/run_interfaces.h"

// In memory (/dev/shm) when there is one, so that the disk's write-back does
// not slow whichever export happens to run later.
inline std::string BenchRoot(const std::string& name) {
  std::filesystem::path shm("/dev/shm");
  std::filesystem::path dir =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  return (dir / name).string();
}

class NoView : public k19::RunView {
 public:
  void ShowPanelLog() override {}
  void ClearMessages() override {}
  void AddMessage(const std::string&) override {}
  void ClearControlLog() override {}
  void AppendControlLog(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void SetProgressMax(int64_t) override {}
  void SetProgressPosition(int64_t) override {}
  void SetEnabled(k19::Control, bool) override {}
  void SelectDevice(int) override {}
};
