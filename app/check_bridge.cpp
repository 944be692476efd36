// The window's data check: its button beside the export buttons, the check
// window, and the start with the export's selection and date range.
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "app/check_table.h"
#include "app/qt_text.h"
#include "app/tform1.h"
#include "archive/date_range.h"
#include "run/date_range.h"
#include "run/export_run.h"
#include "run/run_texts.h"

namespace k19 {

void TForm1::BuildCheck() {
  CheckData = new QPushButton(tr("Проверка данных"), PanelExport);
  CheckData->setObjectName(QStringLiteral("CheckData"));
  CheckData->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  CheckData->setMinimumHeight(41);
  CheckData->setToolTip(
      tr("Пропуски, повторы, шаги времени назад и спады счётчика в архивах отмеченных "
         "приборов"));
  // Right after the two export buttons.
  if (auto* bar = qobject_cast<QBoxLayout*>(PanelExport->layout())) {
    bar->insertWidget(bar->indexOf(StopExport) + 1, CheckData);
  }
  checkTable_ = new CheckTable(fs_, this);
  connect(CheckData, &QPushButton::clicked, this, [this] { CheckDataClick(); });
  connect(checkTable_, &CheckTable::finished, this, [this](int archives, int withRemarks) {
    // The translations keep to Windows-1251, as every line of the list does.
    AddTimedMessage(FromQ(tr(" проверка данных завершена: архивов %1, с замечаниями %2")
                              .arg(archives)
                              .arg(withRemarks))
                        .value_or(std::string()));
    for (const CheckRow& row : checkTable_->Rows()) {
      if (row.readEnd == ReadEnd::OpenFailed)
        AddTimedMessage(texts::OpenError(language_) + row.source.path);
      if (row.readEnd == ReadEnd::ReadFailed)
        AddTimedMessage(texts::ReadError(language_) + row.source.path);
    }
  });
}

void TForm1::CheckDataClick() {
  // The same refusals as the export's start, in its words.
  if (table_.DeviceCount == 0) {
    AddTimedMessage(texts::BaseNotConnected(language_));
    return;
  }
  const RunSettings s = CurrentRunSettings();
  const DateRangeRead range = ReadDateRangeFields(s.SelectDate, s.StartDate, s.EndDate, s.language);
  // A field that is not a date goes to the error box, a start after the end
  // to the message list, as when the export starts.
  if (range.badField) throw DateFieldError{range.refusal};
  if (!range.refusal.empty()) {
    AddTimedMessage(" " + range.refusal);
    return;
  }
  const CheckChoice choice{{s.DayExport, s.HoureExport, s.ErrorExport, s.EditExport}};
  std::vector<CheckTarget> targets = CheckTargets(fs_, table_, choice);
  // Only what the operator sees ticked: after a change of the export type the
  // list is empty until the base is chosen again, the table's ticks are not.
  std::erase_if(targets,
                [this](const CheckTarget& t) { return t.entry >= CheckListBox1->count(); });
  checkTable_->Start(std::move(targets), CheckedRange(range.range),
                     FutureAfter(clock_.Now()));
  checkTable_->show();
  checkTable_->raise();
}

}  // namespace k19
