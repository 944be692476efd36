// The operator's controls: settings mode, archive and type rules, the date
// fields, the choice of the export directory and the device base, the ticks.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>

#include "app/qt_text.h"
#include "app/tform1.h"
#include "devices/device_base.h"
#include "platform/ini_file.h"
#include "run/run_settings.h"
#include "settings/export_settings.h"

namespace k19 {

void TForm1::ConnectRules() {
  connect(Setting, &QPushButton::clicked, this, [this] { SettingClick(); });
  connect(CloseSetting, &QPushButton::clicked, this, [this] { CloseSettingClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(OpenBase, &QPushButton::clicked, this, [this] { OpenBaseClick(); });
  connect(TypeExport, &QComboBox::currentIndexChanged, this, [this] { TypeExportChange(); });
  // toggled fires for the operator's clicks and for ticks set by the program,
  // whenever the tick changes: the rules below rely on both.
  connect(DayExport, &QCheckBox::toggled, this, [this] { DayExportClick(); });
  connect(HoureExport, &QCheckBox::toggled, this, [this] { HoureExportClick(); });
  connect(StartDate, &QLineEdit::textChanged, this, [this] { StartDateChange(); });
  connect(EndDate, &QLineEdit::textChanged, this, [this] { EndDateChange(); });
  // Ticking, unticking and selecting an item are all clicks in the list; the
  // program's own changes of the list block these signals.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1Click(); });
  connect(CheckListBox1, &QListWidget::itemClicked, this, [this] { CheckListBox1Click(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { CheckListBox1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(ShowChart, &QPushButton::clicked, this, [this] { ShowChartClick(); });
}

void TForm1::AddTimedMessage(const std::string& text) {
  AddMessage(TimestampText(clock_.Now()) + text);
  FlushRunView();
}

// Every path of the base and the export is stored in Windows-1251: a name it
// cannot spell is refused rather than stored mangled. A line break would end
// its line of "Export.ini" early and let the rest pass for keys of their own.
std::optional<std::string> TForm1::KeptPath(const QString& chosen) {
  const std::optional<std::string> path = FromQ(chosen);
  if (!path) {
    AddTimedMessage(
        FromQ(tr(" путь содержит символы вне кодировки Windows-1251")).value_or(std::string()));
    return std::nullopt;
  }
  if (!IniFile::Writable(*path)) {
    AddTimedMessage(FromQ(tr(" путь содержит перевод строки, Export.ini не сохранит его"))
                        .value_or(std::string()));
    return std::nullopt;
  }
  return path;
}

void TForm1::SettingClick() {
  PanelSetting->show();
  PanelExport->hide();
  CheckListBox1->setEnabled(false);
}

void TForm1::CloseSettingClick() {
  PanelSetting->hide();
  PanelExport->show();
  CheckListBox1->setEnabled(true);
  StartExport->setEnabled(true);
}

void TForm1::BitBtn4Click() {
  const QString filter = tr("Файл лога экпорта (log_export.log)");
  const QString chosen = AskFile({FileDialogRequest::Kind::Save, ToQ(exportDir_),
                                  QStringLiteral("log_export"), filter, QStringLiteral("log")});
  if (chosen.isEmpty()) return;
  QString dir = QFileInfo(chosen).absolutePath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  const std::optional<std::string> path = KeptPath(dir);
  if (!path) return;
  exportDir_ = *path;
  ExportBase->setText(ToQ(exportDir_));
  ExportBase->setToolTip(ToQ(exportDir_));
}

void TForm1::OpenBaseClick() {
  // The name may arrive in any case from a base copied off a Windows computer;
  // the dialog shows only the filter's caption.
  const QString filter = tr("Файл конфигурирования  NetK19 ([Nn][Ee][Tt][Qq][Vv].[Ii][Nn][Ii])");
  CheckListBox1->setEnabled(false);
  const QString chosen = AskFile({FileDialogRequest::Kind::Open, ToQ(dirBase_),
                                  QStringLiteral("NetQV.ini"), filter, QStringLiteral("ini")});
  if (chosen.isEmpty()) {
    StartExport->setEnabled(true);
    return;
  }
  const std::optional<std::string> path = KeptPath(chosen);
  if (!path) return;
  if (!fs_.FileExists(*path)) return;
  // The field names the file the list came from; the next dialog opens beside it.
  PatchBase->setText(chosen);
  PatchBase->setToolTip(chosen);
  dirBase_ = path->substr(0, path->rfind('/') + 1);
  const ScanResult scan =
      RebuildDeviceTable(fs_, *path, ChosenExportType(), table_, device_, language_);
  ShowDeviceList();
  for (const std::string& message : scan.messages) AddTimedMessage(message);
  StartExport->setEnabled(true);
}

ExportType TForm1::ChosenExportType() const { return ExportTypeOf(TypeExport->currentIndex()); }

void TForm1::TypeExportChange() {
  if (ChosenExportType() == ExportType::SingleFile) {
    DayExport->setEnabled(true);
    // Untick first so that the tick below is a change and runs the hour rule.
    HoureExport->setChecked(false);
    HoureExport->setChecked(true);
    HoureExport->setEnabled(true);
    EditExport->setChecked(false);
    EditExport->setEnabled(false);
    ErrorExport->setChecked(false);
    ErrorExport->setEnabled(false);
  } else {
    for (QCheckBox* box : {DayExport, HoureExport, EditExport, ErrorExport}) box->setEnabled(true);
  }
  // The list shows the entries under the labels of the new type, ticks kept,
  // so that what Start exports is what the operator sees.
  RelabelDeviceTable(fs_, ChosenExportType(), table_, device_, language_);
  ShowDeviceList();
}

void TForm1::ApplySingleFileRules() {
  ExportSettings s = CurrentSettings();
  ApplySingleFileArchives(s);
  HoureExport->setChecked(s.HoureExport);
  HoureExport->setEnabled(true);
  DayExport->setChecked(s.DayExport);
  DayExport->setEnabled(true);
  EditExport->setChecked(s.EditExport);
  EditExport->setEnabled(false);
  ErrorExport->setChecked(s.ErrorExport);
  ErrorExport->setEnabled(false);
}

void TForm1::DayExportClick() {
  if (ChosenExportType() == ExportType::SingleFile && DayExport->isChecked())
    HoureExport->setChecked(false);
}

void TForm1::HoureExportClick() {
  if (ChosenExportType() == ExportType::SingleFile && HoureExport->isChecked())
    DayExport->setChecked(false);
}

void TForm1::StartDateChange() { SelectDate->setChecked(true); }

void TForm1::EndDateChange() { SelectDate->setChecked(true); }

void TForm1::CheckListBox1Click() {
  const int count = std::min(CheckListBox1->count(), kMaxDevices);
  for (int i = 0; i < count; ++i) {
    table_.Entry(i).Ticked = CheckListBox1->item(i)->checkState() == Qt::Checked ? 1 : 0;
  }
  // No selected item: no entry stands behind it, the status stays as it was.
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= kMaxDevices) return;
  SetStatus(FromQ(tr(" путь к базе  ")).value_or(std::string()) +
            FieldText(table_.Entry(row).DeviceDir));
}

void TForm1::SpeedButton1Click() { SetAllTicks(true); }

void TForm1::SpeedButton2Click() { SetAllTicks(false); }

void TForm1::SetAllTicks(bool ticked) {
  const QSignalBlocker blocker(CheckListBox1);
  const int count = std::min(CheckListBox1->count(), kMaxDevices);
  for (int i = 0; i < count; ++i) {
    table_.Entry(i).Ticked = ticked ? 1 : 0;
    CheckListBox1->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

}  // namespace k19
