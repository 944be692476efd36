// Show and close of the window: the settings of "Export.ini" and the device
// table of "select.dat" restored at show and saved at close.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/qt_text.h"
#include "app/tform1.h"
#include "devices/select_dat.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "settings/export_settings.h"
#include "output/sink_texts.h"

namespace k19 {
namespace {

std::string SelectDatPath() { return ProgramDirectory() + "select.dat"; }

}  // namespace

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing in the middle of a run asks first, then stops it, so that the
  // control log records the stop (and is saved when asked) and no ".tmp" is
  // left behind by a run that goes on no more.
  if (!AskToStopForClose()) {
    event->ignore();
    return;
  }
  if (run_ && run_->Running()) StopExportClick();
  FormClose();
  event->accept();
}

// Escape leaves the settings panel as "Завершить " does; the controls of the
// panel pass the key on to the window.
void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !PanelSetting->isHidden()) {
    CloseSettingClick();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm1::FormShow() {
  // The core's lines said before any run (a check's, a refusal's) in the window's language too.
  language_ = windowLanguage_;
  const std::string iniPath = ExportIniPath(ProgramDirectory());
  if (fs_.FileExists(iniPath)) {
    RestoreSettings(ReadExportSettings(iniPath));
  } else {
    const ExportSettings first = FirstStartSettings(HomeDirectory());
    WriteFirstStartSettings(iniPath, first);
    exportDir_ = first.EXPORT_DIR;
    dirBase_ = first.DIR_BASE;
  }
  PatchBase->setText(ToQ(dirBase_));
  ExportBase->setText(ToQ(exportDir_));
  RestoreDatabaseSettings();
  RestoreOutputSettings();

  ReloadName();

  if (!fs_.DirectoryExists(exportDir_)) {
    // The run's own refusal of a missing directory, in the same words.
    AddTimedMessage(texts::ExportDirMissing(language_) + exportDir_);
    AddTimedMessage(texts::DashLine(language_));
    AddTimedMessage(texts::CreateNewPath(language_));
  }
  if (ChosenExportType() == ExportType::SingleFile) ApplySingleFileRules();
  // Not a date field: a stray key there would switch the range mode.
  Setting->setFocus();
  // The date range itself is taken afresh from the date fields at every start
  // of a run; until then the run covers all dates.
}

void TForm1::RestoreSettings(const ExportSettings& s) {
  move(s.Left, s.Top);
  dirBase_ = s.DIR_BASE;
  exportDir_ = AsDirectory(s.EXPORT_DIR);
  // Each tick runs its box's rule, in this order, before the type is set.
  DayExport->setChecked(s.DayExport);
  HoureExport->setChecked(s.HoureExport);
  EditExport->setChecked(s.EditExport);
  ErrorExport->setChecked(s.ErrorExport);
  Sound->setChecked(s.Sound);
  {
    // Restoring the type is not the operator changing it.
    const QSignalBlocker blocker(TypeExport);
    TypeExport->setCurrentIndex(ExportTypeIndex(ExportTypeOf(s.TypeExport)));
  }
  LogSave->setChecked(s.LogSave);
  if (s.SelectDate) SelectDate->setChecked(true);
  if (SelectDate->isChecked()) {
    StartDate->setText(ToQ(s.StartDate));
    EndDate->setText(ToQ(s.EndDate));
  }
}

ExportSettings TForm1::CurrentSettings() const {
  ExportSettings s;
  s.Left = pos().x();
  s.Top = pos().y();
  s.DIR_BASE = dirBase_;
  s.EXPORT_DIR = exportDir_;
  s.DayExport = DayExport->isChecked();
  s.HoureExport = HoureExport->isChecked();
  s.EditExport = EditExport->isChecked();
  s.ErrorExport = ErrorExport->isChecked();
  s.Sound = Sound->isChecked();
  s.TypeExport = TypeExport->currentIndex();
  s.LogSave = LogSave->isChecked();
  s.SelectDate = SelectDate->isChecked();
  s.StartDate = DateText(StartDate);
  s.EndDate = DateText(EndDate);
  return s;
}

std::string TForm1::DateText(const QLineEdit* field) const {
  QString text = field->displayText();
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  // The mask admits digits only, so the text always has a Windows-1251 form.
  return FromQ(text).value_or(std::string());
}

void TForm1::FormClose() {
  WriteExportSettings(ExportIniPath(ProgramDirectory()), CurrentSettings());
  SaveDatabaseSettings();
  SaveOutputSettings();
  SaveLanguageSettings();
  SaveSelectDat(fs_, SelectDatPath(), table_);
}

void TForm1::ReloadName() {
  std::vector<std::string> refused;
  const bool loaded = LoadSelectDat(fs_, SelectDatPath(), table_, &refused, language_);
  for (const std::string& message : refused) AddTimedMessage(message);
  if (!loaded) {
    const QSignalBlocker blocker(CheckListBox1);
    CheckListBox1->clear();
    CheckListBox1->setEnabled(false);
    return;
  }
  CheckListBox1->setEnabled(true);
  StartExport->setEnabled(true);
  RefreshReadDates(fs_, ChosenExportType(), table_, device_, language_);
  ShowDeviceList();
}

void TForm1::ShowDeviceList() {
  const QSignalBlocker blocker(CheckListBox1);
  CheckListBox1->clear();
  for (int i = 0; i < table_.DeviceCount && i < kMaxDevices; ++i) {
    const DeviceEntry& entry = table_.Entry(i);
    AddDeviceItem(FieldText(entry.ListLabel), entry.Ticked != 0);
  }
}

void TForm1::AddDeviceItem(const std::string& label, bool ticked) {
  auto* item = new QListWidgetItem(ToQ(label), CheckListBox1);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace k19
