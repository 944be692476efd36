// Construction of the window: its panels and controls in their design states.
#include "app/tform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/decimal_separator.h"
#include "run/export_run.h"

namespace k19 {
namespace {

// The single accent colour of the window: the caption of the start button, the text of the device
// list and the background of the message list all take it.
const QColor kNavy(0, 0, 128);

// Gives a widget the object name that findChild looks up (the screenshot driver finds its buttons
// and lists this way) and hands back the same pointer, so each control is created and named in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Each band of the window (export bar, settings, device view, log) and the date box sit in a
// raised frame like this.
QFrame* Panel(const char* name, QWidget* parent) {
  auto* panel = Named(new QFrame(parent), name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

// The icon comes from the parent's style, so it matches the platform theme; the width is measured
// only after the caption and icon are both set, because sizeHint depends on them.
QPushButton* GlyphButton(const char* name, const QString& caption, QStyle::StandardPixmap glyph,
                         QWidget* parent) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setIcon(parent->style()->standardIcon(glyph));
  // Room on both sides of the caption, as the glyph buttons had.
  button->setMinimumWidth(button->sizeHint().width() + 12);
  return button;
}

// Only the Active and Inactive colour groups are set; the Disabled group keeps the style's colour,
// so a disabled control such as the device list before select.dat loads still looks greyed out.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  widget->setPalette(palette);
}

// The device labels are columns of fixed width: they need a fixed-pitch font.
QFont DeviceListFont() {
  QFont font(QStringLiteral("Lucida Console"));
  // When the named font is not installed, or is replaced by one of variable pitch, the system's
  // fixed font is used; the pixel size is set after the choice so both cases get 16.
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(16);
  return font;
}

// The masked date fields show the user's date separator, as the operator
// writes dates; the converter of the run does not look at the separators.
QChar DateSeparator() {
  // Takes the first character of the short date format that is neither a letter nor a space, so
  // "dd.MM.yyyy" gives '.' and "M/d/yy" gives '/'; a format with none falls back to '/'.
  for (QChar c : QLocale().dateFormat(QLocale::ShortFormat)) {
    if (!c.isLetter() && !c.isSpace()) return c;
  }
  return QLatin1Char('/');
}

QLineEdit* DateField(const char* name, QWidget* parent) {
  auto* field = Named(new QLineEdit(parent), name);
  // The backslash makes the separator a literal in the input mask even when it is a mask
  // character. With '.' the mask is "99\.99\.99:99;_": eight required digits, and '_' as the blank
  // that DateText turns back into a space.
  const QString sep = QString(QLatin1Char('\\')) + DateSeparator();
  field->setInputMask(QStringLiteral("99") + sep + QStringLiteral("99") + sep +
                      QStringLiteral("99:99;_"));
  // Eleven characters is exactly "DD/MM/YY:HH".
  field->setMaxLength(11);
  field->setToolTip(QStringLiteral("DD/MM/YY:HH"));
  field->setPlaceholderText(QStringLiteral("DD/MM/YY:HH"));
  // Width is measured on a full date in the field's own font, plus room for the frame.
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00:00")) + 16);
  return field;
}

QCheckBox* CheckBox(const char* name, const QString& caption, QWidget* parent) {
  return Named(new QCheckBox(caption, parent), name);
}

// Each step timer fires once per start after 1 ms; Schedule stops all three and starts only the
// next one, and it can start ReadBase with a longer interval while an archive is held.
QTimer* StepTimer(const char* name, QObject* parent) {
  auto* timer = Named(new QTimer(parent), name);
  timer->setInterval(1);
  timer->setSingleShot(true);
  return timer;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  // The window language is taken before any caption is built; FormShow copies it into language_
  // for the core's texts.
  windowLanguage_ = InstallWindowLanguage();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("beta test 16/03/10"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);
  // The user's decimal separator is read once here and passed into every run's settings by
  // CurrentRunSettings.
  separator_ = LocaleDecimalSeparator();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);

  // Every widget named by ConnectRules, ConnectCheckToChart and SetKeyboardOrder must exist first,
  // so all the Build steps come before those three calls.
  BuildExportPanel();
  BuildSettingPanel();
  BuildDeviceView();
  BuildLogPanel();
  BuildTimers();
  BuildCheck();
  // Top to bottom: export bar, settings panel (hidden), device view (the only band that
  // stretches), status bar, message log.
  layout->addWidget(PanelExport);
  layout->addWidget(PanelSetting);
  layout->addWidget(PanelViewDev, 1);
  layout->addWidget(StatusBar);
  layout->addWidget(PanelLog);
  ConnectRules();
  ConnectCheckToChart();
  SetKeyboardOrder();

  // Design size and place; when Export.ini exists, RestoreSettings in FormShow moves the window to
  // the stored position.
  resize(986, 516);
  move(98, 212);
}

TForm1::~TForm1() = default;

void TForm1::SetFileDialog(FileDialogHook hook) { fileDialog_ = std::move(hook); }

void TForm1::BuildExportPanel() {
  QWidget* central = centralWidget();
  PanelExport = Panel("PanelExport", central);
  PanelExport->setFixedHeight(57);

  StartExport = GlyphButton("StartExport", tr("Выполнить экспорт"),
                            QStyle::SP_MediaPlay, PanelExport);
  QFont bold = StartExport->font();
  bold.setBold(true);
  StartExport->setFont(bold);
  SetTextColor(StartExport, QPalette::ButtonText, kNavy);
  // Start stays disabled until ReloadName loads select.dat; Stop is enabled only by the run
  // through SetEnabled.
  StartExport->setEnabled(false);
  StartExport->setMinimumHeight(41);
  StopExport = GlyphButton("StopExport", QString(), QStyle::SP_MediaStop, PanelExport);
  StopExport->setEnabled(false);
  StopExport->setMinimumHeight(41);
  StopExport->setToolTip(tr("Остановить экспорт"));

  Panel1 = Panel("Panel1", PanelExport);
  // The Latin "c" the window has always shown, kept as the source text.
  Label1 = Named(new QLabel(tr("c"), Panel1), "Label1");
  Label2 = Named(new QLabel(tr("по"), Panel1), "Label2");
  StartDate = DateField("StartDate", Panel1);
  EndDate = DateField("EndDate", Panel1);
  AllLog = Named(new QRadioButton(tr("все даты"), Panel1), "AllLog");
  SelectDate = Named(new QRadioButton(tr("Выбранный диапазон"), Panel1), "SelectDate");
  // All dates is the default; RestoreSettings checks SelectDate only when it was stored, and the
  // radio group then clears AllLog by itself.
  AllLog->setChecked(true);
  auto* dates = new QGridLayout(Panel1);
  dates->setContentsMargins(6, 2, 6, 2);
  dates->setVerticalSpacing(2);
  dates->addWidget(AllLog, 0, 0);
  dates->addWidget(SelectDate, 1, 0);
  dates->addWidget(Label1, 0, 1, Qt::AlignRight);
  dates->addWidget(StartDate, 0, 2);
  dates->addWidget(Label2, 1, 1, Qt::AlignRight);
  dates->addWidget(EndDate, 1, 2);

  Setting = GlyphButton("Setting", tr("Настройки"), QStyle::SP_FileDialogDetailedView,
                        PanelExport);
  Setting->setMinimumHeight(41);
  ShowChart = GlyphButton("ShowChart", tr("График"), QStyle::SP_FileDialogInfoView,
                          PanelExport);
  ShowChart->setMinimumHeight(41);
  ShowChart->setToolTip(tr("График выбранного в списке прибора за выбранные даты"));

  auto* bar = new QHBoxLayout(PanelExport);
  bar->setContentsMargins(6, 4, 6, 4);
  bar->addWidget(StartExport);
  bar->addWidget(StopExport);
  bar->addWidget(Panel1);
  bar->addStretch(1);
  bar->addWidget(ShowChart);
  bar->addWidget(Setting);
}

void TForm1::BuildSettingPanel() {
  PanelSetting = Panel("PanelSetting", centralWidget());
  PanelSetting->setFixedHeight(149);
  // Hidden at start; Escape in keyPressEvent closes it only while it is shown.
  PanelSetting->hide();

  DayExport = CheckBox("DayExport", tr("Экспорт суточного архива"), PanelSetting);
  // This default applies only on a first start; RestoreSettings overwrites every tick from
  // Export.ini.
  DayExport->setChecked(true);
  HoureExport = CheckBox("HoureExport", tr("Экспорт часового архива"), PanelSetting);
  EditExport = CheckBox("EditExport", tr("Экспорт архива коррекций"), PanelSetting);
  ErrorExport = CheckBox("ErrorExport", tr("Экспорт аварийного архива"), PanelSetting);

  PatchBase = Named(new QLineEdit(PanelSetting), "PatchBase");
  // Both path fields are display only, with no edits and no focus; FormShow fills them, and only
  // the buttons beside them choose a path.
  PatchBase->setEnabled(false);
  PatchBase->setFocusPolicy(Qt::NoFocus);
  OpenBase = GlyphButton("OpenBase", tr("Выбрать каталог баз"), QStyle::SP_DirOpenIcon,
                         PanelSetting);
  ExportBase = Named(new QLineEdit(PanelSetting), "ExportBase");
  ExportBase->setEnabled(false);
  ExportBase->setFocusPolicy(Qt::NoFocus);
  BitBtn4 =
      Named(new QPushButton(tr("Экспорт в каталог ..."), PanelSetting), "BitBtn4");
  TypeExport = Named(new QComboBox(PanelSetting), "TypeExport");
  TypeExport->addItem(tr("Comma Separated Values, разделитеть  (;).  ( все файлы  )"));
  TypeExport->addItem(
      tr("Один файл с ипользованием доп. идентификатора  ( суточный )"));
  // RestoreSettings later sets this index with the combo's signals blocked, so the stored type
  // does not count as an operator change.
  TypeExport->setCurrentIndex(0);
  Sound = CheckBox("Sound", tr("по завершению звуковой сигнал"), PanelSetting);
  LogSave = CheckBox("LogSave", tr("вести лог експорта"), PanelSetting);

  SpeedButton1 = Named(new QPushButton(QStringLiteral("+"), PanelSetting), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton(QStringLiteral("-"), PanelSetting), "SpeedButton2");
  for (QPushButton* small : {SpeedButton1, SpeedButton2}) small->setFixedSize(25, 25);
  SpeedButton1->setToolTip(tr("Отметить все устройства"));
  SpeedButton2->setToolTip(tr("Снять все отметки"));
  CloseSetting = GlyphButton("CloseSetting", tr("Завершить "),
                             QStyle::SP_DialogCloseButton, PanelSetting);
  CloseSetting->setMinimumHeight(41);

  auto* archives = new QVBoxLayout;
  for (QCheckBox* box : {DayExport, HoureExport, EditExport, ErrorExport}) archives->addWidget(box);

  auto* paths = new QGridLayout;
  paths->addWidget(PatchBase, 0, 0);
  paths->addWidget(OpenBase, 0, 1);
  paths->addWidget(ExportBase, 1, 0);
  paths->addWidget(BitBtn4, 1, 1);
  paths->addWidget(TypeExport, 2, 0, 1, 2);
  auto* options = new QHBoxLayout;
  options->addWidget(Sound);
  options->addWidget(LogSave);
  options->addSpacing(12);
  // The format and language controls join this row; OutputFormatBox and WindowLanguage are created
  // here, before SetKeyboardOrder names them.
  BuildOutputControls(options);
  BuildLanguageControls(options);
  options->addStretch(1);
  paths->addLayout(options, 3, 0, 1, 2);
  // A row of its own: a PostgreSQL connection is long.
  auto* database = new QHBoxLayout;
  BuildDatabaseControls(database);
  paths->addLayout(database, 4, 0, 1, 2);
  paths->setVerticalSpacing(2);
  paths->setColumnStretch(0, 1);

  auto* ticks = new QVBoxLayout;
  ticks->addWidget(SpeedButton1);
  ticks->addWidget(SpeedButton2);
  ticks->addStretch(1);

  auto* panel = new QHBoxLayout(PanelSetting);
  panel->setContentsMargins(8, 4, 8, 4);
  panel->addLayout(archives);
  panel->addSpacing(12);
  panel->addLayout(paths, 1);
  panel->addSpacing(12);
  panel->addLayout(ticks);
  panel->addSpacing(12);
  panel->addWidget(CloseSetting, 0, Qt::AlignTop);
}

void TForm1::BuildDeviceView() {
  PanelViewDev = Panel("PanelViewDev", centralWidget());
  CheckListBox1 = Named(new QListWidget(PanelViewDev), "CheckListBox1");
  // One line per item: the view need not measure every item when the run
  // moves the selection, which kept it busy for longer as the lists grew.
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setFont(DeviceListFont());
  SetTextColor(CheckListBox1, QPalette::Text, kNavy);
  // ReloadName enables it after select.dat loads, and clears it and keeps it disabled when loading
  // fails.
  CheckListBox1->setEnabled(false);
  ProgressExpert1 = Named(new QProgressBar(PanelViewDev), "ProgressExpert1");
  ProgressExpert1->setOrientation(Qt::Vertical);
  // 0–100 holds only until the run's first SetProgressMax reaches the bar through FlushRunView.
  ProgressExpert1->setRange(0, 100);
  ProgressExpert1->setValue(0);
  ProgressExpert1->setTextVisible(false);
  ProgressExpert1->setFixedWidth(18);

  auto* middle = new QHBoxLayout(PanelViewDev);
  middle->setContentsMargins(2, 2, 2, 2);
  middle->addWidget(CheckListBox1, 1);
  middle->addWidget(ProgressExpert1);

  StatusBar = Named(new QStatusBar(centralWidget()), "StatusBar");
  StatusBar->setSizeGripEnabled(false);
  // A permanent widget: the run's own texts keep the message area to themselves.
  RunProgress = Named(new QLabel(StatusBar), "RunProgress");
  RunFaults = Named(new QLabel(StatusBar), "RunFaults");
  SetTextColor(RunFaults, QPalette::WindowText, Qt::red);
  QFont bold = RunFaults->font();
  bold.setBold(true);
  RunFaults->setFont(bold);
  // Permanent widgets sit right of the message area in the order added: the red fault count, then
  // "device i of n".
  StatusBar->addPermanentWidget(RunFaults);
  StatusBar->addPermanentWidget(RunProgress);
  // Keeps the last text off the window's edge.
  StatusBar->setContentsMargins(0, 0, 8, 0);
}

void TForm1::BuildLogPanel() {
  PanelLog = Panel("PanelLog", centralWidget());
  PanelLog->setFixedHeight(143);
  adv_comment = Named(new QListWidget(PanelLog), "adv_comment");
  adv_comment->setUniformItemSizes(true);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(13);
  adv_comment->setFont(font);
  // White lines on the navy of the window's accents keep the messages apart
  // from the device list above them.
  QPalette palette = adv_comment->palette();
  palette.setColor(QPalette::Base, kNavy);
  palette.setColor(QPalette::Text, Qt::white);
  adv_comment->setPalette(palette);
  MemoLogControlExport = Named(new QPlainTextEdit(PanelLog), "MemoLogControlExport");
  MemoLogControlExport->setPlainText(QStringLiteral("MemoLogControlExport"));
  // The run's control log collects here through AppendControlLog and FlushRunView while the widget
  // stays hidden.
  MemoLogControlExport->hide();
  MemoLogControlExport->setFocusPolicy(Qt::NoFocus);

  auto* log = new QVBoxLayout(PanelLog);
  log->setContentsMargins(2, 2, 2, 2);
  log->addWidget(adv_comment);
  log->addWidget(MemoLogControlExport);
}

// Tab walks the controls as the eye reads them: the export bar left to right,
// the settings panel column by column, then the two lists. Every button takes
// Enter as well as Space, as the operator expects of a focused button.
void TForm1::SetKeyboardOrder() {
  const QList<QWidget*> order = {
      StartExport,   StopExport,     CheckData,      AllLog,       SelectDate,   StartDate,
      EndDate,       ShowChart,      Setting,        DayExport,    HoureExport,  EditExport,
      ErrorExport,   OpenBase,       BitBtn4,        TypeExport,   Sound,        LogSave,
      LoadDatabase,  DatabaseTarget, ChooseDatabase, OutputFormatBox, WindowLanguage, SpeedButton1,
      SpeedButton2,  CloseSetting,  CheckListBox1, adv_comment};
  // Links each widget to the next: 28 widgets give 27 links, and each one must already exist.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  // This covers only the buttons that are children at this moment; a button created later keeps
  // Qt's default.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);
}

void TForm1::BuildTimers() {
  SelectDev = StepTimer("SelectDev", this);
  ReadBase = StepTimer("ReadBase", this);
  WriteBaseExport = StepTimer("WriteBaseExport", this);
}

QString TForm1::AskFile(const FileDialogRequest& request) {
  // A set hook (the screenshot driver returns a fixed base path) replaces the dialog entirely.
  if (fileDialog_) return fileDialog_(request);
  const bool open = request.kind == FileDialogRequest::Kind::Open;
  // A directory that does not exist (yet) opens at its nearest existing
  // parent rather than wherever the program was started.
  QString directory = request.directory;
  // Climbs to the nearest existing directory: "/a/b/c" with only "/a" on disk goes through "/a/b"
  // to "/a". cleanPath first drops a trailing slash; if a path is its own parent, the climb stops
  // with an empty directory and the dialog picks its own.
  while (!directory.isEmpty() && !QFileInfo(directory).isDir()) {
    const QString parent = QFileInfo(QDir::cleanPath(directory)).path();
    directory = parent == directory ? QString() : parent;
  }
  QFileDialog dialog(this, QString(), directory, request.filter);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // The chosen file is only a way to name its directory: never "replace it?".
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.selectFile(request.fileName);
  // Cancel, or an accept with no file, returns an empty string; otherwise the first selected file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace k19
