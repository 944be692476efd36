// The export run over the in-memory file layer, with a fixed clock, no sound
// and a view that checks the shape of every line it is given.
#include "fuzz/run_in_memory.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_base.h"
#include "platform/clock.h"
#include "platform/tone.h"
#include "run/run_loop.h"

namespace k19::fuzz {
namespace {

// A run that takes more batches than this is taken to loop.
constexpr int kMaxBatches = 1000000;

class FixedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 7, 1, 12, 0, 0}; }
};

class CheckingView : public RunView {
 public:
  explicit CheckingView(InMemoryRun& out) : out_(out) {}
  void ShowPanelLog() override {}
  void ClearMessages() override { out_.messages.clear(); }
  void AddMessage(const std::string& line) override {
    // Each message must open with the fixed clock's timestamp text and one blank, so a line timed
    // by any other clock fails the run at once.
    K19_REQUIRE(line.starts_with(std::string(kNow) + " "), "message " + Shown(line));
    out_.messages.push_back(line);
  }
  void ClearControlLog() override { out_.controlLog.clear(); }
  void AppendControlLog(const std::string& line) override {
    // Control-log lines open with " info: " or " error: ", or with "error: " and no leading blank,
    // which the header gives for a reversed range.
    K19_REQUIRE(
        line.starts_with(" info: ") || line.starts_with(" error: ") || line.starts_with("error: "),
        "control-log line " + Shown(line));
    out_.controlLog.push_back(line);
  }
  void SetStatus(const std::string&) override {}
  void SetProgressMax(int64_t) override {}
  void SetProgressPosition(int64_t) override {}
  void SetEnabled(Control, bool) override {}
  void SelectDevice(int) override {}

 private:
  // A reference into the caller's InMemoryRun, so the result must outlive the view; RunInMemory
  // declares it first for that reason.
  InMemoryRun& out_;
};

}  // namespace

InMemoryRun RunInMemory(MemoryFileSystem& fs, DeviceTable& table, const RunSettings& settings,
                        std::chrono::steady_clock::duration budget) {
  InMemoryRun result;
  FixedClock clock;
  SilentTone tone;
  CheckingView view(result);
  LoopScheduler loop;
  CurrentDevice device;
  ExportRun run(fs, clock, tone, view, loop, table, device);
  try {
    run.StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs));
  } catch (const DateFieldError& e) {
    K19_REQUIRE(!e.message.empty(), std::string("an empty date field error"));
    result.refused = true;
    return result;
  }
  // A start that schedules no step was refused, for example for want of a device, and the loop
  // below does not run.
  result.refused = !loop.next.has_value();
  // Each pass hands the scheduled step back to OnTimer with the same budget until nothing more is
  // scheduled; kMaxBatches turns an endless run into a failure instead of a hang.
  for (int batches = 0; loop.next; ++batches) {
    K19_REQUIRE(batches < kMaxBatches, std::string("the run does not end"));
    run.OnTimer(*loop.next, budget);
    K19_REQUIRE(fs.OpenHandles() == 0, std::string("a file is held open between two batches"));
  }
  K19_REQUIRE(!run.Running(), std::string("the loop ended while the run goes on"));
  result.whole = run.AllArchivesWhole();
  return result;
}

// Two passes: files present before and outside `dir` must still exist with the same bytes, then no
// file outside `dir` may be new.
void RequireOnlyInside(const std::map<std::string, std::vector<uint8_t>>& before,
                       const MemoryFileSystem& fs, const std::string& dir) {
  for (const auto& [path, bytes] : before) {
    if (Inside(path, dir)) continue;
    auto now = fs.Files().find(path);
    K19_REQUIRE(now != fs.Files().end(), "a file outside " + dir + " is gone: " + Shown(path));
    K19_REQUIRE(now->second == bytes, "a file outside " + dir + " changed: " + Shown(path));
  }
  for (const auto& file : fs.Files()) {
    K19_REQUIRE(Inside(file.first, dir) || before.count(file.first),
                "a file appeared outside " + dir + ": " + Shown(file.first));
  }
}

}  // namespace k19::fuzz
