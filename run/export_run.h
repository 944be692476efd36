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
#include "archive/records.h"
#include "devices/current_device.h"
#include "devices/device_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/tone.h"
#include "run/output_file.h"
#include "run/run_interfaces.h"
#include "store/record_sink.h"

namespace k19 {

// The window's settings as the run reads them (texts Windows-1251).
struct RunSettings {
  std::string exportDir;  // ends with '/'
  bool DayExport = true, HoureExport = false, ErrorExport = false, EditExport = false;
  bool Sound = false, LogSave = false;
  int TypeExport = 0;              // 1: single file
  bool SelectDate = false;         // else all dates
  std::string StartDate, EndDate;  // "DD.MM.YY:HH" (masked-edit texts)
  int language = 1;
  char separator = '.';
  // Beyond the window's settings, all off by default.
  std::string database;    // a database to load (UTF-8 target); empty: none
  bool csv = true;         // false: load the database only
  bool sinceLast = false;  // CSV files of the records the database lacks, stamped names
};

// Thrown by StartExportClick for a date field that is not a valid date; the
// front end reports it like any error that escapes a handler.
struct DateFieldError {
  std::string message;  // Windows-1251
};

class ExportRun {
 public:
  ExportRun(FileSystem& fs, Clock& clock, Tone& tone, RunView& view, RunScheduler& scheduler,
            DeviceTable& table, CurrentDevice& device);

  void StartExportClick(const RunSettings& settings);
  void StopExportClick();
  // Runs the step of `timer` and the steps that follow it, back to back, until
  // about `budget` is spent (a budget of zero: this one step only); then closes
  // every file and schedules the next step.
  void OnTimer(Timer timer,
               std::chrono::steady_clock::duration budget = std::chrono::milliseconds(10));

  bool Running() const { return pending_.has_value(); }
  // False when an archive could not be opened or an output could not be
  // written, renamed or saved during the last run.
  bool AllArchivesWhole() const { return failures_ == 0; }
  uint32_t RangeStart() const { return RangeStart_; }
  uint32_t RangeEnd() const { return RangeEnd_; }
  // The first database fault of the last run (UTF-8); empty when none.
  const std::string& DatabaseFault() const { return storeFault_; }

 private:
  // Steps.
  void Step(Timer timer);
  void SelectDevTimer();
  void ReadBaseTimer();
  void WriteBaseExportTimer();
  void FinishRun();

  // Start.
  bool ReadDateRange();
  void StartArchive(uint32_t kind);
  void UnPackDay() { StartArchive(KindOf(ArchiveOf::Day, v3x_)); }
  void UnPackHOURE() { StartArchive(KindOf(ArchiveOf::Hour, v3x_)); }
  void UnPackERROR() { StartArchive(KindOf(ArchiveOf::Error, v3x_)); }
  void UnPackEDIT() { StartArchive(KindOf(ArchiveOf::Edit, v3x_)); }

  // Pump.
  size_t ReadRecord(uint8_t* record);
  void EndOfArchive();
  bool FlushOutput();
  void OutputFailed();
  void CloseExportFile(const std::string& path);
  void CloseSliceFiles();

  // Database load (run/record_store.cpp).
  void OpenStore();
  void BeginArchiveStore();
  bool DecodeRecord();
  void StoreHeldRecord();
  bool CreateStampedOutput();
  void EndBatchStore();
  void EndArchiveStore();
  void CloseStore(const std::string& outcome);
  void StoreFailed(const std::string& fault);
  std::string StoreOptions() const;
  std::string CombinedStem() const;

  // Reports.
  std::string Now();
  void AddMessage(const std::string& text);
  void Log(const std::string& line);
  void SaveControlLog();
  void NextArchive();

  FileSystem& fs_;
  Clock& clock_;
  Tone& tone_;
  RunView& view_;
  RunScheduler& scheduler_;
  DeviceTable& table_;
  CurrentDevice& device_;

  RunSettings settings_;
  std::optional<Timer> pending_;
  int failures_ = 0;
  std::vector<std::string> controlLog_;

  int32_t DeviceIndex_ = 0;
  uint32_t ArchiveStep_ = 0;
  uint32_t RangeStart_ = 0;
  uint32_t RangeEnd_ = 0xFFFFFFFFu;
  std::string LogFileName_;
  std::string currentDir_;  // the entry's directory, + module marker for the v4x layout
  bool v3x_ = false;

  const ArchiveKindInfo* kind_ = nullptr;
  int32_t RecordIndex_ = 0;
  int32_t LinesWritten_ = 0;
  std::string ExportFileName_;
  std::string ArchiveFileName_;
  int64_t progress_ = 0;
  std::string recordLine_;
  std::array<uint8_t, kMaxRecordSize> record_{};
  DecodeContext context_;

  // Within one batch of steps the archive stays open and is read ahead; the
  // output lines are collected and written when the batch ends.
  FileHandle archive_ = kNoHandle;
  std::vector<uint8_t> readAhead_;
  int64_t readAheadStart_ = 0;  // file offset of readAhead_[0]
  OutputFile output_;
  bool outputFailed_ = false;    // the current archive's output is incomplete
  bool combinedFailed_ = false;  // the single file of this run is incomplete

  std::unique_ptr<RecordSink> store_;
  std::optional<std::pair<RecordFields, SinkEvent>> heldRecord_;  // until its line is written
  std::string storeFault_;
  std::string runStamp_;         // file stamp of the run's start (stamped names)
  bool outputDeferred_ = false;  // the output is created at the archive's first new record
};

}  // namespace k19
