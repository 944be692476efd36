// The window as the export run sees it: its messages, control log, status,
// progress and enabled controls, and the three step timers.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <limits>

#include "app/qt_text.h"
#include "app/tform1.h"

namespace k19 {
namespace {

int ClampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < 0) return 0;
  return static_cast<int>(value);
}

}  // namespace

void TForm1::ShowPanelLog() { PanelLog->show(); }

void TForm1::ClearMessages() { adv_comment->clear(); }

void TForm1::AddMessage(const std::string& line) {
  adv_comment->addItem(ToQ(line));
  adv_comment->setCurrentRow(adv_comment->count() - 1);
}

void TForm1::ClearControlLog() { MemoLogControlExport->clear(); }

void TForm1::AppendControlLog(const std::string& line) {
  MemoLogControlExport->appendPlainText(ToQ(line));
}

void TForm1::SetStatus(const std::string& text) { StatusBar->showMessage(ToQ(text)); }

void TForm1::SetProgressMax(int64_t max) { ProgressExpert1->setMaximum(ClampToInt(max)); }

void TForm1::SetProgressPosition(int64_t position) {
  ProgressExpert1->setValue(ClampToInt(position));
}

void TForm1::SetEnabled(Control control, bool enabled) {
  QWidget* widget = nullptr;
  switch (control) {
    case Control::StartExport:
      widget = StartExport;
      break;
    case Control::StopExport:
      widget = StopExport;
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

void TForm1::SelectDevice(int index) {
  // The run showing where it is, not the operator clicking an entry.
  const QSignalBlocker blocker(CheckListBox1);
  CheckListBox1->setCurrentRow(index);
}

void TForm1::Schedule(std::optional<Timer> next) {
  for (QTimer* timer : {SelectDev, ReadBase, WriteBaseExport}) timer->stop();
  if (!next) return;
  switch (*next) {
    case Timer::SelectDev:
      SelectDev->start();
      break;
    case Timer::ReadBase:
      ReadBase->start();
      break;
    case Timer::WriteBaseExport:
      WriteBaseExport->start();
      break;
  }
}

}  // namespace k19
