// The end of a run where the operator looks when it ends: the number of faults
// in red at the right of the status bar (the message lines that name them have
// scrolled away by then), a database fault in a box; and the question before
// a window closes in the middle of a run.
#include <QLabel>
#include <QMessageBox>

#include "app/tform1.h"
#include "run/export_run.h"

namespace k19 {

void TForm1::SetMessageBox(MessageBoxHook hook) { messageBox_ = std::move(hook); }

bool TForm1::AskBox(const MessageBoxRequest& request) {
  if (messageBox_) return messageBox_(request);
  if (request.kind == MessageBoxRequest::Kind::Fault) {
    QMessageBox::critical(this, windowTitle(), request.text);
    return true;
  }
  return QMessageBox::question(this, windowTitle(), request.text) == QMessageBox::Yes;
}

void TForm1::ShowRunEnd() {
  if (!run_ || !runStarted_ || run_->Running()) return;
  runStarted_ = false;
  const RunOutcome& outcome = run_->Outcome();
  RunFaults->setText(outcome.faults > 0 ? tr("ошибок: %1").arg(outcome.faults)
                                        : QString());
  const std::string& fault = run_->DatabaseFault();
  if (!fault.empty()) {
    AskBox({MessageBoxRequest::Kind::Fault,
            tr("Загрузка в базу данных не удалась:\n%1\n\nФайлы CSV записаны.")
                .arg(QString::fromStdString(fault))});
  }
}

bool TForm1::AskToStopForClose() {
  if (!run_ || !run_->Running()) return true;
  return AskBox({MessageBoxRequest::Kind::Question,
                 tr("Прервать экспорт и закрыть программу?")});
}

}  // namespace k19
