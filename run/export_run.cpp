// The run controller: start, selection of the next device and archive, end
// and stop of the run, and the batching of steps between two event-loop turns.
#include "run/export_run.h"

#include "run/date_input.h"
#include "run/date_range.h"
#include "run/run_texts.h"
#include "values/device_time.h"

namespace k19 {

ExportRun::ExportRun(FileSystem& fs, Clock& clock, Tone& tone, RunView& view,
                     RunScheduler& scheduler, DeviceTable& table, CurrentDevice& device)
    : fs_(fs),
      clock_(clock),
      tone_(tone),
      view_(view),
      scheduler_(scheduler),
      table_(table),
      device_(device),
      archive_(fs) {}

ExportRun::~ExportRun() { ReleaseExportDir(); }

std::string ExportRun::Now() { return TimestampText(clock_.Now()); }

void ExportRun::AddMessage(const std::string& text) { view_.AddMessage(Now() + text); }

void ExportRun::AddFault(const std::string& text) { view_.AddFault(Now() + text); }

void ExportRun::Log(const std::string& line) {
  controlLog_.push_back(line);
  view_.AppendControlLog(line);
}

StartResult ExportRun::StartExportClick(const RunSettings& settings, SinkList sinks) {
  settings_ = settings;
  sinks_ = std::move(sinks);
  pending_.reset();
  heldSince_.reset();
  opening_ = false;
  scheduler_.Schedule(std::nullopt);
  view_.ShowPanelLog();
  view_.SetEnabled(Control::CheckListBox1, false);
  DeviceIndex_ = 0;
  view_.SetEnabled(Control::StartExport, false);
  controlLog_.clear();
  view_.ClearControlLog();
  view_.ClearMessages();
  outcome_ = RunOutcome{};
  databaseFault_.clear();

  // Without CSV files no export directory is needed (the control log still goes there).
  if (settings_.csv && !fs_.DirectoryExists(settings_.exportDir)) {
    AddMessage(texts::ExportDirMissing(settings_.language) + settings_.exportDir);
    AddMessage(texts::DashLine(settings_.language));
    AddMessage(texts::CreateNewPath(settings_.language));
    return {StartRefusal::ExportDirMissing,
            texts::ExportDirMissing(settings_.language) + settings_.exportDir};
  }
  if (table_.DeviceCount == 0) {
    AddMessage(texts::BaseNotConnected(settings_.language));
    return {StartRefusal::NoDevices, texts::BaseNotConnected(settings_.language)};
  }
  // Two exports into one directory would write and rename each other's files.
  ReleaseExportDir();
  const DirectoryLock lock =
      settings_.csv ? fs_.LockDirectory(settings_.exportDir) : DirectoryLock{};
  exportDirLock_ = lock.handle;
  if (lock.state == DirectoryLock::State::Busy) {
    const std::string reason = texts::ExportDirBusy(settings_.language) + settings_.exportDir;
    AddMessage(reason);
    GiveWindowBack();
    return {StartRefusal::ExportDirBusy, reason};
  }
  // A run that cannot take the lock cannot tell whether another export writes there.
  if (lock.state == DirectoryLock::State::Unusable) {
    const std::string reason = texts::LockFileUnusable(settings_.language) + settings_.exportDir +
                               kDirectoryLockName + ": " +
                               texts::FileFault(lock.error, settings_.language);
    AddMessage(reason);
    GiveWindowBack();
    return {StartRefusal::ExportDirLockUnusable, reason};
  }
  ArchiveStep_ = 0;
  view_.SetEnabled(Control::StartExport, true);
  view_.SetEnabled(Control::CheckListBox1, false);
  view_.SetEnabled(Control::Setting, false);
  Log(" info: start export " + Now());
  for (auto& sink : sinks_) sink->ClaimOutput();
  if (StartResult range = ReadDateRange(); !range.Started()) return range;
  runStamp_ = ConvertNowDateTime(Now());
  BeginSinks();

  view_.SetEnabled(Control::StopExport, true);
  // What the date fields show is what the run applies, until it ends.
  view_.SetEnabled(Control::DateRange, false);
  pending_ = Timer::SelectDev;
  if (settings_.LogSave) {
    LogFileName_ = settings_.TypeExport == ExportType::SingleFile
                       ? ConvertNowDateTime(Now()) + ".log"
                       : "control_export.txt";
    AddMessage(texts::LogToFile(settings_.language) + LogFileName_);
  }
  scheduler_.Schedule(pending_);
  return {};
}

// A refused range gives the window back at once, with its reason in the list.
StartResult ExportRun::ReadDateRange() {
  const DateRangeRead range = ReadDateRangeFields(settings_.SelectDate, settings_.StartDate,
                                                  settings_.EndDate, settings_.language);
  if (range.badField) {
    const std::string reason = " " + range.refusal;
    AddMessage(reason);
    GiveWindowBack();
    view_.SetStatus(reason);
    return {StartRefusal::BadDate, reason};
  }
  range_ = range.range;
  if (!settings_.SelectDate) return {};
  const std::string from = TimeNormal_adv(range_.start);
  const std::string to = TimeNormal_adv(range_.end);
  AddMessage(texts::RangeFrom(settings_.language) + from + texts::RangeTo(settings_.language) + to);
  Log(" info: export from " + from + " to " + to);
  if (!range.refusal.empty()) {
    Log("error: export time  " + from + " > " + to);
    const std::string reason = " " + range.refusal;
    AddMessage(reason);
    GiveWindowBack();
    return {StartRefusal::ReversedRange, reason};
  }
  return {};
}

void ExportRun::ReleaseExportDir() {
  if (exportDirLock_ != kNoHandle) fs_.Close(exportDirLock_);
  exportDirLock_ = kNoHandle;
}

// The controls of an idle window, after a run or a refused start; the export
// directory is free for another export again.
void ExportRun::GiveWindowBack() {
  sinks_.clear();
  ReleaseExportDir();
  view_.SetEnabled(Control::Setting, true);
  view_.SetEnabled(Control::StopExport, false);
  view_.SetEnabled(Control::StartExport, true);
  view_.SetEnabled(Control::CheckListBox1, true);
  view_.SetEnabled(Control::DateRange, true);
}

void ExportRun::OnTimer(Timer timer, std::chrono::steady_clock::duration budget) {
  if (pending_ != timer) return;  // a stale tick after a stop
  const auto deadline = std::chrono::steady_clock::now() + budget;
  for (unsigned steps = 1; pending_; ++steps) {
    pending_ = Step(*pending_);
    if (budget <= std::chrono::steady_clock::duration::zero()) break;  // one step
    // While another program holds the archive, the event loop runs between tries.
    if (Waiting()) break;
    // Reading the clock costs more than a step: look at it now and then.
    if (steps % 64 == 0 && std::chrono::steady_clock::now() >= deadline) break;
  }
  pending_ = CloseSliceFiles(pending_);
  view_.SetProgressPosition(progress_);
  scheduler_.Schedule(pending_);
}

ExportRun::Next ExportRun::Step(Timer timer) {
  switch (timer) {
    case Timer::SelectDev:
      return SelectDevTimer();
    case Timer::ReadBase:
      return ReadBaseTimer();
    case Timer::WriteBaseExport:
      return WriteBaseExportTimer();
  }
  return std::nullopt;
}

ExportRun::Next ExportRun::SelectDevTimer() {
  if (DeviceIndex_ >= table_.DeviceCount) return FinishRun();
  view_.SetEnabled(Control::StartExport, false);
  view_.SelectDevice(DeviceIndex_);
  const DeviceEntry& entry = table_.Devices[static_cast<size_t>(DeviceIndex_)];
  device_.DeviceDir = FieldText(entry.DeviceDir);
  device_.ModuleMark = FieldText(entry.ModuleMark);
  const bool found =
      ControlLoadBaza(fs_, device_.DeviceDir, settings_.TypeExport, device_, settings_.language);
  // An entry of type 0 can only come from a damaged select.dat: not a device.
  if (entry.Ticked == 0 || entry.DeviceType == 0) return NextEntry();
  LinesWritten_ = 0;
  v3x_ = device_.TypeDevice == kTypeV3x;
  context_ = DecodeContext{device_.SerialDevice, device_.DeviceName, settings_.TypeExport,
                           range_,               settings_.separator, settings_.language};
  switch (ArchiveStep_) {
    case 0:
      ++outcome_.devices;
      AddMessage(texts::ExportDevice(settings_.language) + FieldText(entry.ListLabel));
      // A base that is not mounted, or a stale select.dat: the serial would
      // read as 0 and such entries would write their files over each other.
      if (!found) {
        ++outcome_.faults;
        AddFault(texts::DeviceNotFound(settings_.language) + device_.DeviceDir);
        Log(" error: device " + device_.DeviceDir);
        return NextEntry();
      }
      if (settings_.DayExport) return UnPackDay();
      break;
    case 1:
      if (settings_.HoureExport) return UnPackHOURE();
      break;
    case 2:
      if (settings_.ErrorExport) return UnPackERROR();
      break;
    case 3:
      if (settings_.EditExport) return UnPackEDIT();
      break;
    default:
      return NextEntry();
  }
  return NextArchive();
}

ExportRun::Next ExportRun::NextArchive() {
  ++ArchiveStep_;
  return Timer::SelectDev;
}

ExportRun::Next ExportRun::NextEntry() {
  ++DeviceIndex_;
  ArchiveStep_ = 0;
  return Timer::SelectDev;
}

ExportRun::Next ExportRun::FinishRun() {
  EndSinks(false);
  if (settings_.Sound) {
    tone_.Beep(1000, 100);
    tone_.Beep(700, 100);
    tone_.Beep(1000, 100);
  }
  Log(" info: end export " + Now());
  if (settings_.LogSave) SaveControlLog();
  GiveWindowBack();
  view_.SetStatus(texts::ExportDone(settings_.language));
  return std::nullopt;
}

void ExportRun::StopExportClick() {
  CloseSliceFiles(std::nullopt);
  outcome_.stopped = true;
  EndSinks(true);
  pending_.reset();
  heldSince_.reset();
  opening_ = false;
  scheduler_.Schedule(std::nullopt);
  Log(" error: stop user export " + Now());
  if (settings_.LogSave) SaveControlLog();
  GiveWindowBack();
}

void ExportRun::SaveControlLog() {
  const std::string path = settings_.exportDir + LogFileName_;
  std::string text;
  for (const std::string& line : controlLog_) text += line + "\r\n";
  FileHandle h = fs_.Create(path);
  bool ok =
      h != kNoHandle && fs_.Write(h, text.data(), text.size()) == static_cast<int64_t>(text.size());
  if (h != kNoHandle) fs_.Close(h);
  if (!ok) {
    ++outcome_.faults;
    AddFault(texts::WriteError(settings_.language) + path);
  }
}

}  // namespace k19
