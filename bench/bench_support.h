// What the benchmarks share: where they put their files, and a run view that
// shows nothing.
#pragma once

#include <filesystem>
#include <string>

#include "demo/demo_base.h"
#include "run/run_interfaces.h"

// In memory (/dev/shm) when there is one, so that the disk's write-back does
// not slow whichever export happens to run later.
inline std::string BenchRoot(const std::string& name) {
  std::filesystem::path shm("/dev/shm");
  std::filesystem::path dir =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  return (dir / name).string();
}

// A generated base of day and hour records (no events) under BenchRoot(name),
// with an empty "out/" export directory beside it.
struct BenchBase {
  std::string root, netqv;
  int64_t records = 0;  // day and hour records of the base
};

inline BenchBase WriteBenchBase(const std::string& name, int networkDevices, int days) {
  BenchBase b;
  b.root = BenchRoot(name);
  std::filesystem::remove_all(b.root);
  k19::DemoBaseOptions o;
  o.networkDevices = networkDevices;  // every third device has two modules or the v3x layout
  o.loggerDevices = 0;
  o.days = days;
  o.eventsPerDevice = 0;
  const k19::DemoBase demo = k19::WriteDemoBase(b.root, o);
  b.netqv = demo.netqv;
  b.records = demo.records;
  std::filesystem::create_directories(b.root + "out");
  return b;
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
