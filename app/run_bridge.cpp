// The window's controls wired to the export run: the two buttons and the
// three step timers call the run; the run answers through RunView/RunScheduler.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/tform1.h"
#include "run/export_run.h"
#include "settings/export_settings.h"

namespace k19 {

void TForm1::AttachRun() {
  run_ = std::make_unique<ExportRun>(fs_, clock_, tone_, *this, *this, table_, device_);
  connect(StartExport, &QPushButton::clicked, this, [this] { StartExportClick(); });
  connect(StopExport, &QPushButton::clicked, this, [this] { StopExportClick(); });
  connect(SelectDev, &QTimer::timeout, this, [this] { SelectDevTimer(); });
  connect(ReadBase, &QTimer::timeout, this, [this] { ReadBaseTimer(); });
  connect(WriteBaseExport, &QTimer::timeout, this, [this] { WriteBaseExportTimer(); });
}

RunSettings TForm1::CurrentRunSettings() const {
  RunSettings s = ToRunSettings(CurrentSettings(), language_, separator_);
  s.database = DatabaseForRun();
  s.format = FormatForRun();
  s.fieldSeparator = fieldSeparator_;
  return s;
}

void TForm1::StartExportClick() {
  runDevices_ = RunDevicesAmong(table_.DeviceCount);
  RunProgress->clear();
  RunFaults->clear();
  const RunSettings settings = CurrentRunSettings();
  runStarted_ = true;
  const StartResult started =
      run_->StartExportClick(settings, BuildSinks(SinkSettingsOf(settings), fs_));
  runStarted_ = started.Started();
  FlushRunView();
  // The list already says why; the error box says it as well.
  if (started.refusal == StartRefusal::BadDate) throw DateFieldError{started.reason.substr(1)};
}

void TForm1::StopExportClick() {
  run_->StopExportClick();
  FlushRunView();
}

void TForm1::SelectDevTimer() { run_->OnTimer(Timer::SelectDev); }

void TForm1::ReadBaseTimer() { run_->OnTimer(Timer::ReadBase); }

void TForm1::WriteBaseExportTimer() { run_->OnTimer(Timer::WriteBaseExport); }

}  // namespace k19
