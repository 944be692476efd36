// The window as the export run sees it: its messages, control log, status,
// progress and enabled controls, and the three step timers.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "app/qt_text.h"
#include "app/tform1.h"
#include "run/export_run.h"

namespace k19 {
namespace {

int ClampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < 0) return 0;
  return static_cast<int>(value);
}

}  // namespace

void TForm1::ShowPanelLog() { PanelLog->show(); }

// Lines, log lines, the list selection and the progress that the run reports
// reach the widgets together, when a batch of steps ends and at most every
// kViewInterval: one repaint for several batches instead of one per line keeps
// the run's time for the records, and the operator sees no difference.
void TForm1::FlushRunView() {
  viewFlushed_.start();
  if (pendingProgressMax_ >= 0) ProgressExpert1->setMaximum(pendingProgressMax_);
  if (pendingProgress_ >= 0) ProgressExpert1->setValue(pendingProgress_);
  pendingProgressMax_ = pendingProgress_ = -1;
  if (!pendingMessages_.isEmpty()) {
    adv_comment->addItems(pendingMessages_);
    adv_comment->setCurrentRow(adv_comment->count() - 1);
    pendingMessages_.clear();
  }
  if (!pendingLog_.isEmpty()) {
    MemoLogControlExport->appendPlainText(pendingLog_.join(QLatin1Char('\n')));
    pendingLog_.clear();
  }
  if (pendingSelection_ >= 0) {
    // The run showing where it is, not the operator clicking an entry.
    const QSignalBlocker blocker(CheckListBox1);
    CheckListBox1->setCurrentRow(pendingSelection_);
    ShowRunProgress(pendingSelection_);
    pendingSelection_ = -1;
  }
}

// The entries the run takes are the ticked ones of a known type (an entry of
// type 0 is passed over).
int TForm1::RunDevicesAmong(int count) const {
  const size_t n =
      static_cast<size_t>(std::clamp(std::min(count, table_.DeviceCount), 0, kMaxDevices));
  int devices = 0;
  for (size_t i = 0; i < n; ++i) {
    if (table_.Devices[i].Ticked != 0 && table_.Devices[i].DeviceType != 0) ++devices;
  }
  return devices;
}

// Entry `index` is the i-th device of the run.
void TForm1::ShowRunProgress(int index) {
  const int done = RunDevicesAmong(index + 1);
  if (done == 0) return;
  RunProgress->setText(tr("устройство %1 из %2").arg(done).arg(runDevices_));
}

void TForm1::ClearMessages() {
  pendingMessages_.clear();
  adv_comment->clear();
}

void TForm1::AddMessage(const std::string& line) { pendingMessages_.append(ToQ(line)); }

void TForm1::ClearControlLog() {
  pendingLog_.clear();
  MemoLogControlExport->clear();
}

void TForm1::AppendControlLog(const std::string& line) { pendingLog_.append(ToQ(line)); }

void TForm1::SetStatus(const std::string& text) {
  // The run names the same archive at every batch: repaint only a change.
  QString message = ToQ(text);
  if (StatusBar->currentMessage() != message) StatusBar->showMessage(message);
}

void TForm1::SetProgressMax(int64_t max) { pendingProgressMax_ = ClampToInt(max); }

void TForm1::SetProgressPosition(int64_t position) { pendingProgress_ = ClampToInt(position); }

void TForm1::SetEnabled(Control control, bool enabled) {
  QWidget* widget = nullptr;
  switch (control) {
    case Control::DateRange:
      for (QWidget* range : std::initializer_list<QWidget*>{StartDate, EndDate, AllLog, SelectDate})
        range->setEnabled(enabled);
      break;
    case Control::StartExport:
      widget = StartExport;
      break;
    case Control::StopExport:
      // Stop is there while a run goes on; the check and the chart wait for
      // its end, when the archives are whole.
      widget = StopExport;
      CheckData->setEnabled(!enabled);
      ShowChart->setEnabled(!enabled);
      break;
    case Control::Setting:
      widget = Setting;
      break;
    case Control::CheckListBox1:
      widget = CheckListBox1;
      break;
  }
  if (widget) widget->setEnabled(enabled);
}

void TForm1::SelectDevice(int index) { pendingSelection_ = index; }

void TForm1::Schedule(std::optional<Timer> next) {
  constexpr qint64 kViewInterval = 50;    // ms
  constexpr int kHeldRetryInterval = 10;  // ms
  if (!next || !viewFlushed_.isValid() || viewFlushed_.hasExpired(kViewInterval)) FlushRunView();
  for (QTimer* timer : {SelectDev, ReadBase, WriteBaseExport}) timer->stop();
  if (!next) {
    // After the run's last step, once its view is on the screen.
    QTimer::singleShot(0, this, [this] { ShowRunEnd(); });
    return;
  }
  switch (*next) {
    case Timer::SelectDev:
      SelectDev->start();
      break;
    case Timer::ReadBase:
      // While another program holds the archive, tries come less often.
      ReadBase->start(run_ && run_->Waiting() ? kHeldRetryInterval : 1);
      break;
    case Timer::WriteBaseExport:
      WriteBaseExport->start();
      break;
  }
}

}  // namespace k19
