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
  RunSettings s;
  s.exportDir = exportDir_;
  s.DayExport = DayExport->isChecked();
  s.HoureExport = HoureExport->isChecked();
  s.ErrorExport = ErrorExport->isChecked();
  s.EditExport = EditExport->isChecked();
  s.Sound = Sound->isChecked();
  s.LogSave = LogSave->isChecked();
  s.TypeExport = TypeExport->currentIndex();
  s.SelectDate = SelectDate->isChecked();
  s.StartDate = DateText(StartDate);
  s.EndDate = DateText(EndDate);
  s.language = language_;
  s.separator = separator_;
  return s;
}

void TForm1::StartExportClick() {
  runDevices_ = RunDevicesAmong(table_.DeviceCount);
  RunProgress->clear();
  try {
    run_->StartExportClick(CurrentRunSettings());
  } catch (...) {
    FlushRunView();  // what the start reported before the error
    throw;
  }
  FlushRunView();
}

void TForm1::StopExportClick() {
  run_->StopExportClick();
  FlushRunView();
}

void TForm1::SelectDevTimer() { run_->OnTimer(Timer::SelectDev); }

void TForm1::ReadBaseTimer() { run_->OnTimer(Timer::ReadBase); }

void TForm1::WriteBaseExportTimer() { run_->OnTimer(Timer::WriteBaseExport); }

}  // namespace k19
