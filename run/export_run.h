// The export run: a state machine of selection, read and write steps over the
// ticked devices and the chosen archives. Front ends drive it through OnTimer.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_kinds.h"
#include "archive/archive_stream.h"
#include "archive/records.h"
#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/tone.h"
#include "run/run_interfaces.h"
#include "run/run_outcome.h"
#include "run/run_settings.h"
#include "output/record_sink.h"
#include "store/sink_registry.h"

namespace k19 {

// Thrown by the window for a date field that is not a valid date, so that it
// is reported like any error that escapes a handler.
struct DateFieldError {
  std::string message;  // Windows-1251
};

// Why a start did not become a run.
enum class StartRefusal {
  None,
  ExportDirMissing,
  NoDevices,
  ExportDirBusy,          // another export writes into the same directory
  ExportDirLockUnusable,  // its lock file is there but cannot be taken
  BadDate,
  ReversedRange
};

struct StartResult {
  StartRefusal refusal = StartRefusal::None;
  std::string reason;  // Windows-1251: the message that explains a refusal, no timestamp
  bool Started() const { return refusal == StartRefusal::None; }
};

class ExportRun {
 public:
  ExportRun(FileSystem& fs, Clock& clock, Tone& tone, RunView& view, RunScheduler& scheduler,
            DeviceTable& table, CurrentDevice& device);
  ~ExportRun();
  ExportRun(const ExportRun&) = delete;
  ExportRun& operator=(const ExportRun&) = delete;

  // `sinks`: where the records go, as the registry built them from `settings`.
  StartResult StartExportClick(const RunSettings& settings, SinkList sinks);
  void StopExportClick();
  // Runs the step of `timer` and the steps that follow it, back to back, until
  // about `budget` is spent (a budget of zero: this one step only), or the run
  // waits for a holder of the archive; then closes every file and schedules
  // the next step. Only the lock on the export directory is kept to the end.
  void OnTimer(Timer timer,
               std::chrono::steady_clock::duration budget = std::chrono::milliseconds(10));

  bool Running() const { return pending_.has_value(); }
  // True while the run waits for another program to let go of the archive.
  bool Waiting() const { return heldSince_.has_value(); }
  // False when an archive could not be opened or read, a device was not
  // found, or an output could not be written, renamed or saved during the
  // last run.
  bool AllArchivesWhole() const { return outcome_.faults == 0; }
  // The counts of the last run (or of the one going on).
  const RunOutcome& Outcome() const { return outcome_; }
  // How long an open or a read waits for a holder of the archive to let go.
  void SetHeldWait(std::chrono::steady_clock::duration wait) { heldWait_ = wait; }
  DateRange Range() const { return range_; }
  // The first database fault of the last run (UTF-8); empty when none.
  const std::string& DatabaseFault() const { return databaseFault_; }

 private:
  // Steps: each returns the step that follows, or nullopt when the run ends.
  using Next = std::optional<Timer>;
  Next Step(Timer timer);
  Next SelectDevTimer();
  Next ReadBaseTimer();
  Next WriteBaseExportTimer();
  Next FinishRun();

  // Start.
  StartResult ReadDateRange();
  void GiveWindowBack();
  void ReleaseExportDir();
  Next StartArchive(uint32_t kind);
  Next OpenArchive();
  Next UnPackDay() { return StartArchive(KindOf(ArchiveOf::Day, v3x_)); }
  Next UnPackHOURE() { return StartArchive(KindOf(ArchiveOf::Hour, v3x_)); }
  Next UnPackERROR() { return StartArchive(KindOf(ArchiveOf::Error, v3x_)); }
  Next UnPackEDIT() { return StartArchive(KindOf(ArchiveOf::Edit, v3x_)); }

  // Pump.
  bool HolderGivenTime();
  Next WaitForHolder();
  Next ReadFailed();
  Next EndOfArchive(bool whole = true);
  Next CloseSliceFiles(Next next);

  // Sinks (run/run_sinks.cpp).
  class Reporter;
  void BeginSinks();
  SinkArchive CurrentArchive() const;
  bool SendRecord();
  void EndSinks(bool stopped);
  std::string RunOptions() const;
  int32_t SinkLines() const;

  // Reports.
  std::string Now();
  std::string IsoNow();
  void AddMessage(const std::string& text);
  // A message-list line that reports a fault (the front may show it apart).
  void AddFault(const std::string& text);
  void Log(const std::string& line);
  void SaveControlLog();
  Next NextArchive();
  Next NextEntry();

  FileSystem& fs_;
  Clock& clock_;
  Tone& tone_;
  RunView& view_;
  RunScheduler& scheduler_;
  DeviceTable& table_;
  CurrentDevice& device_;

  RunSettings settings_;
  std::optional<Timer> pending_;
  RunOutcome outcome_;
  std::vector<std::string> controlLog_;
  FileHandle exportDirLock_ = kNoHandle;  // held from the start to the end of a run

  int32_t DeviceIndex_ = 0;
  uint32_t ArchiveStep_ = 0;
  DateRange range_;
  std::string LogFileName_;
  bool v3x_ = false;

  const ArchiveKindInfo* kind_ = nullptr;
  int32_t RecordIndex_ = 0;
  int32_t LinesWritten_ = 0;
  std::string ArchiveFileName_;
  int64_t progress_ = 0;
  RecordFields decoded_;  // the record read last, until its write step
  DecodeContext context_;

  // Within one batch of steps the archive stays open and is read ahead.
  ArchiveStream archive_;
  std::optional<std::chrono::steady_clock::time_point> heldSince_;
  bool opening_ = false;  // the archive's first open waits for its holder
  std::chrono::steady_clock::duration heldWait_ = std::chrono::seconds(1);

  SinkList sinks_;
  std::unique_ptr<SinkReport> reporter_;  // a Reporter (run/sink_reporter.h)
  std::string databaseFault_;
  std::string runStamp_;  // file stamp of the run's start (stamped names)
};

}  // namespace k19
