// The run controller: start, selection of the next device and archive, end
// and stop of the run, and the batching of steps between two event-loop turns.
#include "run/export_run.h"

#include "values/device_time.h"
#include "run/date_input.h"
#include "run/run_texts.h"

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
      output_(fs) {}

std::string ExportRun::Now() { return TimestampText(clock_.Now()); }

void ExportRun::AddMessage(const std::string& text) { view_.AddMessage(Now() + text); }

void ExportRun::Log(const std::string& line) {
  controlLog_.push_back(line);
  view_.AppendControlLog(line);
}

void ExportRun::StartExportClick(const RunSettings& settings) {
  settings_ = settings;
  pending_.reset();
  scheduler_.Schedule(std::nullopt);
  view_.ShowPanelLog();
  view_.SetEnabled(Control::CheckListBox1, false);
  DeviceIndex_ = 0;
  view_.SetEnabled(Control::StartExport, false);
  controlLog_.clear();
  view_.ClearControlLog();
  view_.ClearMessages();
  failures_ = 0;
  combinedFailed_ = false;

  if (!fs_.DirectoryExists(settings_.exportDir)) {
    AddMessage(texts::ExportDirMissing() + settings_.exportDir);
    AddMessage(texts::DashLine());
    AddMessage(texts::CreateNewPath());
    return;
  }
  if (table_.DeviceCount == 0) {
    AddMessage(texts::BaseNotConnected());
    return;
  }
  ArchiveStep_ = 0;
  view_.SetEnabled(Control::StartExport, true);
  view_.SetEnabled(Control::CheckListBox1, false);
  view_.SetEnabled(Control::Setting, false);
  Log(" info: start export " + Now());
  if (settings_.TypeExport == 1) {
    for (const char* name : {"export_data.tmp", "export_data.csv"}) {
      if (fs_.FileExists(settings_.exportDir + name)) fs_.Delete(settings_.exportDir + name);
    }
  }
  if (!ReadDateRange()) return;

  view_.SetEnabled(Control::StopExport, true);
  pending_ = Timer::SelectDev;
  if (settings_.LogSave) {
    LogFileName_ =
        settings_.TypeExport == 1 ? ConvertNowDateTime(Now()) + ".log" : "control_export.txt";
    AddMessage(texts::LogToFile() + LogFileName_);
  }
  scheduler_.Schedule(pending_);
}

// False when the range was refused (the window is given back).
bool ExportRun::ReadDateRange() {
  if (!settings_.SelectDate) {
    RangeStart_ = 0;
    RangeEnd_ = 0xFFFFFFFFu;
    return true;
  }
  for (const std::string* field : {&settings_.StartDate, &settings_.EndDate}) {
    if (!ConvertInPutDate(field->substr(0, 11))) {
      throw DateFieldError{texts::BadDateField() + "\"" + *field + "\""};
    }
  }
  RangeStart_ = *ConvertInPutDate(settings_.StartDate.substr(0, 11));
  RangeEnd_ = *ConvertInPutDate(settings_.EndDate.substr(0, 11));
  const std::string from = TimeNormal_adv(RangeStart_);
  const std::string to = TimeNormal_adv(RangeEnd_);
  AddMessage(texts::RangeFrom() + from + texts::RangeTo() + to);
  Log(" info: export from " + from + " to " + to);
  if (RangeStart_ > RangeEnd_) {
    Log("error: export time  " + from + " > " + to);
    AddMessage(texts::RangeError() + from + " > " + to);
    view_.SetEnabled(Control::Setting, true);
    view_.SetEnabled(Control::StopExport, false);
    view_.SetEnabled(Control::StartExport, true);
    view_.SetEnabled(Control::CheckListBox1, true);
    return false;
  }
  return true;
}

void ExportRun::OnTimer(Timer timer, std::chrono::steady_clock::duration budget) {
  if (pending_ != timer) return;  // a stale tick after a stop
  const auto deadline = std::chrono::steady_clock::now() + budget;
  for (unsigned steps = 1; pending_; ++steps) {
    Step(*pending_);
    if (budget <= std::chrono::steady_clock::duration::zero()) break;  // one step
    // Reading the clock costs more than a step: look at it now and then.
    if (steps % 64 == 0 && std::chrono::steady_clock::now() >= deadline) break;
  }
  CloseSliceFiles();
  view_.SetProgressPosition(progress_);
  scheduler_.Schedule(pending_);
}

void ExportRun::Step(Timer timer) {
  switch (timer) {
    case Timer::SelectDev:
      SelectDevTimer();
      break;
    case Timer::ReadBase:
      ReadBaseTimer();
      break;
    case Timer::WriteBaseExport:
      WriteBaseExportTimer();
      break;
  }
}

void ExportRun::SelectDevTimer() {
  pending_.reset();
  if (DeviceIndex_ >= table_.DeviceCount) {
    FinishRun();
    return;
  }
  view_.SetEnabled(Control::StartExport, false);
  view_.SelectDevice(DeviceIndex_);
  const DeviceEntry& entry = table_.Devices[DeviceIndex_];
  device_.DeviceDir = FieldText(entry.DeviceDir);
  device_.ModuleMark = FieldText(entry.ModuleMark);
  ControlLoadBaza(fs_, device_.DeviceDir, settings_.TypeExport, device_);
  // An entry of type 0 can only come from a damaged select.dat: not a device.
  if (entry.Ticked == 0 || entry.DeviceType == 0) {
    ++DeviceIndex_;
    ArchiveStep_ = 0;
    pending_ = Timer::SelectDev;
    return;
  }
  LinesWritten_ = 0;
  v3x_ = device_.TypeDevice == kTypeV3x;
  currentDir_ = device_.DeviceDir + (v3x_ ? std::string() : device_.ModuleMark);
  context_ = DecodeContext{device_.SerialDevice, device_.DeviceName, settings_.TypeExport,
                           RangeStart_,          RangeEnd_,          settings_.separator,
                           settings_.language};
  switch (ArchiveStep_) {
    case 0:
      AddMessage(texts::ExportDevice() + FieldText(entry.ListLabel));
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
      ++DeviceIndex_;
      ArchiveStep_ = 0;
      pending_ = Timer::SelectDev;
      return;
  }
  NextArchive();
}

void ExportRun::NextArchive() {
  ++ArchiveStep_;
  pending_ = Timer::SelectDev;
}

void ExportRun::FinishRun() {
  if (settings_.TypeExport == 1) {
    const std::string combined = settings_.exportDir + "export_data.tmp";
    if (combinedFailed_) {
      // Some lines did not reach the single file: it keeps its ".tmp" name.
      AddMessage(texts::WriteError() + combined);
      Log(" error: write " + combined);
    } else {
      CloseExportFile(combined);
    }
  }
  if (settings_.Sound) {
    tone_.Beep(1000, 100);
    tone_.Beep(700, 100);
    tone_.Beep(1000, 100);
  }
  Log(" info: end export " + Now());
  if (settings_.LogSave) SaveControlLog();
  view_.SetEnabled(Control::Setting, true);
  view_.SetEnabled(Control::StopExport, false);
  view_.SetEnabled(Control::StartExport, true);
  view_.SetEnabled(Control::CheckListBox1, true);
  view_.SetStatus(texts::ExportDone());
}

void ExportRun::StopExportClick() {
  CloseSliceFiles();
  pending_.reset();
  scheduler_.Schedule(std::nullopt);
  view_.SetEnabled(Control::StartExport, true);
  view_.SetEnabled(Control::CheckListBox1, true);
  Log(" error: stop user export " + Now());
  if (settings_.LogSave) SaveControlLog();
  view_.SetEnabled(Control::Setting, true);
  view_.SetEnabled(Control::StopExport, false);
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
    ++failures_;
    AddMessage(texts::WriteError() + path);
  }
}

}  // namespace k19
