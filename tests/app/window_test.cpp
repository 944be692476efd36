// The window: its controls, "Export.ini" at first start, show and close, the
// archive and type rules, the date fields and the export directory dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// A message-list line: the 17-character timestamp text, then the message.
QString MessageOf(QListWidget* list, int row) {
  const QString line = list->item(row)->text();
  // The pattern takes "dd.dd.dd dd:dd:dd", exactly 17 characters, so mid(17) keeps all that
  // follows the stamp, including the blank each expected message starts with.
  static const QRegularExpression kStamp(
      QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d"));
  // A line without a stamp comes back whole behind a marker, so a failing QCOMPARE shows the full
  // line instead of one cut 17 characters in.
  if (!kStamp.match(line).hasMatch()) return QStringLiteral("no timestamp: ") + line;
  return line.mid(17);
}

// One flag per archive checkbox, in the order day, hour, edit, error; ExpectArchives takes one for
// the expected ticks and one for the expected enabled states.
struct Archives {
  bool day, hour, edit, error;
};

void ExpectArchives(TForm1* form, Archives ticked, Archives enabled) {
  // The order of these names must match the order of the flags in ticks and enables below; the
  // object names are used as they stand.
  const char* names[] = {"DayExport", "HoureExport", "EditExport", "ErrorExport"};
  const bool ticks[] = {ticked.day, ticked.hour, ticked.edit, ticked.error};
  const bool enables[] = {enabled.day, enabled.hour, enabled.edit, enabled.error};
  for (int i = 0; i < 4; ++i) {
    auto* box = Find<QCheckBox>(form, names[i]);
    // The checkbox name is the failure message, so a failed check says which of the four boxes was
    // wrong.
    QVERIFY2(box->isChecked() == ticks[i], names[i]);
    QVERIFY2(box->isEnabled() == enables[i], names[i]);
  }
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first test function.
  void initTestCase() {
    // The date fields show the user's date separator; pin it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  // Qt calls init before, and cleanup after, every test function and every data row, so each gets
  // a Sandbox of its own and nothing written by one test is seen by the next.
  void init() { sandbox_ = std::make_unique<Sandbox>(); }
  void cleanup() { sandbox_.reset(); }

  void controlsInTheirDesignStates_data();
  void controlsInTheirDesignStates();
  void firstStartWritesTheFirstStartKeys();
  void firstStartWithAnExistingExportDirectoryAddsNoMessage();
  void sectionAloneGivesTheReadDefaults();
  void closeWritesEveryKeyAndRestartRestoresThem();
  void datesAreNotRestoredWithAllDates();
  void singleFileTypeAtShowTicksTheHourArchive();
  void singleFileTypeExcludesDayAndHour();
  void unknownTypeIndexReadsAsOneFilePerArchive();
  void typingIntoEndDateSelectsTheRange();
  void settingModeSwitchesThePanels();
  void exportDirectoryIsTheChosenFilesDirectory();
  void cancelledExportDirectoryDialogChangesNothing();
  void exportDirectoryOutsideWindows1251IsRefused();
  void pathsWithALineBreakAreRefused_data();
  void pathsWithALineBreakAreRefused();

 private:
  std::unique_ptr<Sandbox> sandbox_;
};

// One row per control: its object name, the caption it must show, and whether it starts enabled.
void WindowTest::controlsInTheirDesignStates_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("StartExport") << "StartExport"
                               << "Выполнить экспорт" << false;
  QTest::newRow("StopExport") << "StopExport"
                              << "" << false;
  QTest::newRow("Label1") << "Label1"
                          << "c" << true;
  QTest::newRow("Label2") << "Label2"
                          << "по" << true;
  QTest::newRow("AllLog") << "AllLog"
                          << "все даты" << true;
  QTest::newRow("SelectDate") << "SelectDate"
                              << "Выбранный диапазон" << true;
  QTest::newRow("Setting") << "Setting"
                           << "Настройки" << true;
  QTest::newRow("DayExport") << "DayExport"
                             << "Экспорт суточного архива" << true;
  QTest::newRow("HoureExport") << "HoureExport"
                               << "Экспорт часового архива" << true;
  QTest::newRow("EditExport") << "EditExport"
                              << "Экспорт архива коррекций" << true;
  QTest::newRow("ErrorExport") << "ErrorExport"
                               << "Экспорт аварийного архива" << true;
  QTest::newRow("OpenBase") << "OpenBase"
                            << "Выбрать каталог баз" << true;
  QTest::newRow("BitBtn4") << "BitBtn4"
                           << "Экспорт в каталог ..." << true;
  QTest::newRow("Sound") << "Sound"
                         << "по завершению звуковой сигнал" << true;
  QTest::newRow("LogSave") << "LogSave"
                           << "вести лог експорта" << true;
  QTest::newRow("SpeedButton1") << "SpeedButton1"
                                << "+" << true;
  QTest::newRow("SpeedButton2") << "SpeedButton2"
                                << "-" << true;
  QTest::newRow("CloseSetting") << "CloseSetting"
                                << "Завершить " << true;
  QTest::newRow("PatchBase") << "PatchBase"
                             << "" << false;
  QTest::newRow("ExportBase") << "ExportBase"
                              << "" << false;
  QTest::newRow("CheckListBox1") << "CheckListBox1"
                                 << "" << false;
}

// The captions are the operator's vocabulary: every blank counts. Checked on
// a window that has not been shown, so no settings file has touched it.
void WindowTest::controlsInTheirDesignStates() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(bool, enabled);
  TForm1 form;
  // Object names are plain ASCII, so the Latin-1 bytes of the row's name are the name Find looks
  // for.
  auto* widget = Find<QWidget>(&form, name.toLatin1().constData());
  QCOMPARE(widget->isEnabled(), enabled);
  QString shown;
  // At most one of these casts succeeds. A widget that is none of the three, such as the list
  // "CheckListBox1", leaves shown empty, which is why its row expects "".
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
  QCOMPARE(shown, text);
}

// No Export.ini exists yet. The window writes one at show, and the whole file is compared, so key
// order, the section name and each trailing slash all count.
void WindowTest::firstStartWritesTheFirstStartKeys() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  const QString home = sandbox_->Home();
  QCOMPARE(QString::fromLatin1(sandbox_->Read(QStringLiteral("settings/Export.ini"))),
           QStringLiteral("[MainFormExport_v.0.01]\n"
                          "Left=50\n"
                          "Top=50\n"
                          "DIR_BASE=%1/\n"
                          "DayExport=1\n"
                          "HoureExport=0\n"
                          "EditExport=0\n"
                          "ErrorExport=0\n"
                          "Sound=0\n"
                          "TypeExport=0\n"
                          "LogSave=0\n"
                          "SelectDate=0\n"
                          "EXPORT_DIR=%1/LOG_TEST/\n")
               .arg(home));
  QCOMPARE(form->pos(), QPoint(98, 212));
  QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), home + "/");
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), home + "/LOG_TEST/");
  // A first start ticks only the day archive, unlike a file that holds only the section, where all
  // four read as ticked.
  ExpectArchives(form.get(), {true, false, false, false}, {true, true, true, true});
  QVERIFY(Find<QRadioButton>(form.get(), "AllLog")->isChecked());
  QCOMPARE(Find<QComboBox>(form.get(), "TypeExport")->currentIndex(), 0);

  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // Three messages, because the export directory written above does not exist in the sandbox; the
  // next test creates it and sees none.
  QCOMPARE(messages->count(), 3);
  QCOMPARE(MessageOf(messages, 0), " каталог для экпорта не найден - " + home + "/LOG_TEST/");
  QCOMPARE(MessageOf(messages, 1), QStringLiteral(" -------------------"));
  QCOMPARE(MessageOf(messages, 2), QStringLiteral(" создайте новый путь"));
  // The list is left on its last message.
  QCOMPARE(messages->currentRow(), 2);
  // No "select.dat" yet: nothing to export.
  QVERIFY(!Find<QListWidget>(form.get(), "CheckListBox1")->isEnabled());
  QVERIFY(!Find<QPushButton>(form.get(), "StartExport")->isEnabled());
}

// This creates the directory that EXPORT_DIR names on a first start, so the missing-directory
// lines are not added.
void WindowTest::firstStartWithAnExistingExportDirectoryAddsNoMessage() {
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  QCOMPARE(Find<QListWidget>(form.get(), "adv_comment")->count(), 0);
}

// A file with only its section and no keys: every setting falls back to the value used when its
// key is absent, and these differ from the first-start ones, e.g. all four archives ticked.
void WindowTest::sectionAloneGivesTheReadDefaults() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"), "[MainFormExport_v.0.01]\n");
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  QCOMPARE(form->pos(), QPoint(50, 50));
  ExpectArchives(form.get(), {true, true, true, true}, {true, true, true, true});
  QVERIFY(!Find<QCheckBox>(form.get(), "Sound")->isChecked());
  QVERIFY(!Find<QCheckBox>(form.get(), "LogSave")->isChecked());
  QCOMPARE(Find<QComboBox>(form.get(), "TypeExport")->currentIndex(), 0);
  QVERIFY(Find<QRadioButton>(form.get(), "AllLog")->isChecked());
  QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), QString());
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), QString());
  // An empty export directory does not exist either.
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  QCOMPARE(messages->count(), 3);
  // The message ends right after the dash, since the path it names is empty.
  QCOMPARE(MessageOf(messages, 0), QStringLiteral(" каталог для экпорта не найден - "));
  // The file is only read at show: nothing is added to it.
  QCOMPARE(sandbox_->Read(QStringLiteral("settings/Export.ini")),
           QByteArray("[MainFormExport_v.0.01]\n"));
}

// The form reads DIR_BASE and DayExport=0 from the file and takes the rest from the read defaults,
// so hour, edit and error start ticked; clicking EditExport unticks it, Sound and LogSave become
// ticked, and typing into both date fields selects the range.
void WindowTest::closeWritesEveryKeyAndRestartRestoresThem() {
  sandbox_->MakeDir(QStringLiteral("out/x"));
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[MainFormExport_v.0.01]\nDIR_BASE=/base/dir/\nDayExport=0\n");
  DialogAnswers dialogs;
  // The Save dialog that BitBtn4 opens answers with a file in out/x; its directory becomes the
  // export directory.
  dialogs.answers << sandbox_->Path(QStringLiteral("out/x/log_export.log"));
  {
    auto form = StartWindow(dialogs);
    form->move(120, 140);
    Find<QCheckBox>(form.get(), "EditExport")->click();
    Find<QCheckBox>(form.get(), "Sound")->click();
    Find<QCheckBox>(form.get(), "LogSave")->click();
    Find<QPushButton>(form.get(), "BitBtn4")->click();
    // Digits only: the date field's mask supplies the separators, so "16031000" is stored and
    // shown as "16/03/10:00".
    QTest::keyClicks(Find<QLineEdit>(form.get(), "StartDate"), "16031000");
    QTest::keyClicks(Find<QLineEdit>(form.get(), "EndDate"), "16031012");
    form->close();
  }
  const QString out = sandbox_->Path(QStringLiteral("out/x/"));
  // Keys already in the file keep their place and value; the others are appended after them,
  // starting with Left, Top and EXPORT_DIR.
  QCOMPARE(QString::fromLatin1(sandbox_->Read(QStringLiteral("settings/Export.ini"))),
           QStringLiteral("[MainFormExport_v.0.01]\n"
                          "DIR_BASE=/base/dir/\n"
                          "DayExport=0\n"
                          "Left=120\n"
                          "Top=140\n"
                          "EXPORT_DIR=%1\n"
                          "HoureExport=1\n"
                          "EditExport=0\n"
                          "ErrorExport=1\n"
                          "Sound=1\n"
                          "TypeExport=0\n"
                          "LogSave=1\n"
                          "SelectDate=1\n"
                          "StartDate=16/03/10:00\n"
                          "EndDate=16/03/10:12\n")
               .arg(out));

  // A second start from the file just written must show the same state again; out/x exists, so no
  // message is added.
  auto form = StartWindow(dialogs);
  QCOMPARE(form->pos(), QPoint(120, 140));
  ExpectArchives(form.get(), {false, true, false, true}, {true, true, true, true});
  QVERIFY(Find<QCheckBox>(form.get(), "Sound")->isChecked());
  QVERIFY(Find<QCheckBox>(form.get(), "LogSave")->isChecked());
  QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), QStringLiteral("/base/dir/"));
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), out);
  QVERIFY(Find<QRadioButton>(form.get(), "SelectDate")->isChecked());
  QCOMPARE(Find<QLineEdit>(form.get(), "StartDate")->displayText(), QStringLiteral("16/03/10:00"));
  QCOMPARE(Find<QLineEdit>(form.get(), "EndDate")->displayText(), QStringLiteral("16/03/10:12"));
  QCOMPARE(Find<QListWidget>(form.get(), "adv_comment")->count(), 0);
}

// Stored dates are ignored while SelectDate is 0, and the fields keep their empty mask; the
// previous test shows they are restored when it is 1.
void WindowTest::datesAreNotRestoredWithAllDates() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[MainFormExport_v.0.01]\nSelectDate=0\n"
                  "StartDate=16/03/10:00\nEndDate=16/03/10:12\n");
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  QVERIFY(Find<QRadioButton>(form.get(), "AllLog")->isChecked());
  QCOMPARE(Find<QLineEdit>(form.get(), "StartDate")->displayText(), QStringLiteral("__/__/__:__"));
  QCOMPARE(Find<QLineEdit>(form.get(), "EndDate")->displayText(), QStringLiteral("__/__/__:__"));
}

// The file ticks day, edit and error but not hour. With TypeExport at 1 the form ends with only
// hour ticked, and edit and error both unticked and disabled.
void WindowTest::singleFileTypeAtShowTicksTheHourArchive() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[MainFormExport_v.0.01]\nTypeExport=1\nDayExport=1\nHoureExport=0\n"
                  "EditExport=1\nErrorExport=1\n");
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  QCOMPARE(Find<QComboBox>(form.get(), "TypeExport")->currentIndex(), 1);
  ExpectArchives(form.get(), {false, true, false, false}, {true, true, false, false});
}

// With the section alone all four archives start ticked, and TypeExport starts at 0.
void WindowTest::singleFileTypeExcludesDayAndHour() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"), "[MainFormExport_v.0.01]\n");
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  auto* day = Find<QCheckBox>(form.get(), "DayExport");
  auto* hour = Find<QCheckBox>(form.get(), "HoureExport");
  auto* type = Find<QComboBox>(form.get(), "TypeExport");
  Find<QPushButton>(form.get(), "Setting")->click();

  // Switching to index 1 after show gives the same result as reading it at show: only hour stays
  // ticked.
  type->setCurrentIndex(1);
  ExpectArchives(form.get(), {false, true, false, false}, {true, true, false, false});
  // In this mode day and hour exclude each other: ticking one unticks the other.
  day->click();
  ExpectArchives(form.get(), {true, false, false, false}, {true, true, false, false});
  hour->click();
  ExpectArchives(form.get(), {false, true, false, false}, {true, true, false, false});
  hour->click();  // unticking changes nothing else
  ExpectArchives(form.get(), {false, false, false, false}, {true, true, false, false});

  // Back to one file per archive: everything enabled, the ticks left alone,
  // and day and hour may be ticked together again.
  type->setCurrentIndex(0);
  ExpectArchives(form.get(), {false, false, false, false}, {true, true, true, true});
  day->click();
  hour->click();
  ExpectArchives(form.get(), {true, true, false, false}, {true, true, true, true});
}

// 7 is no index of the combo box: it reads as 0, the archives follow the file and the defaults,
// and the close writes 0 back, so the stored 7 is lost.
void WindowTest::unknownTypeIndexReadsAsOneFilePerArchive() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[MainFormExport_v.0.01]\nTypeExport=7\nHoureExport=0\n");
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  QCOMPARE(Find<QComboBox>(form.get(), "TypeExport")->currentIndex(), 0);
  ExpectArchives(form.get(), {true, false, true, true}, {true, true, true, true});
  form->close();
  // The newlines on both sides make this match the whole line and not, for example,
  // "TypeExport=07".
  QVERIFY(sandbox_->Read(QStringLiteral("settings/Export.ini")).contains("\nTypeExport=0\n"));
}

// A single key in the end date field is enough to switch from all dates to the range.
void WindowTest::typingIntoEndDateSelectsTheRange() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  auto* allDates = Find<QRadioButton>(form.get(), "AllLog");
  QVERIFY(allDates->isChecked());
  QTest::keyClick(Find<QLineEdit>(form.get(), "EndDate"), Qt::Key_1);
  QVERIFY(Find<QRadioButton>(form.get(), "SelectDate")->isChecked());
  QVERIFY(!allDates->isChecked());
}

// The window starts in export mode: the export panel is shown and the settings panel is hidden.
void WindowTest::settingModeSwitchesThePanels() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  auto* exportPanel = Find<QWidget>(form.get(), "PanelExport");
  auto* settingPanel = Find<QWidget>(form.get(), "PanelSetting");
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  auto* start = Find<QPushButton>(form.get(), "StartExport");
  QVERIFY(exportPanel->isVisible());
  QVERIFY(!settingPanel->isVisible());

  Find<QPushButton>(form.get(), "Setting")->click();
  QVERIFY(!exportPanel->isVisible());
  QVERIFY(settingPanel->isVisible());
  // The device list cannot be used while the settings panel is open.
  QVERIFY(!list->isEnabled());

  Find<QPushButton>(form.get(), "CloseSetting")->click();
  QVERIFY(exportPanel->isVisible());
  QVERIFY(!settingPanel->isVisible());
  // After the settings panel closes, the list and StartExport are both enabled, although a first
  // start without a base left them disabled.
  QVERIFY(list->isEnabled());
  QVERIFY(start->isEnabled());
}

// The click must ask for exactly one Save dialog, opened in the current export directory with that
// file name and filter.
void WindowTest::exportDirectoryIsTheChosenFilesDirectory() {
  DialogAnswers dialogs;
  dialogs.answers << sandbox_->Path(QStringLiteral("out/x/log_export.log"));
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "BitBtn4")->click();

  QCOMPARE(dialogs.asked.size(), 1);
  const FileDialogRequest& asked = dialogs.asked.front();
  QVERIFY(asked.kind == FileDialogRequest::Kind::Save);
  QCOMPARE(asked.directory, sandbox_->Home() + "/LOG_TEST/");
  QCOMPARE(asked.fileName, QStringLiteral("log_export"));
  QCOMPARE(asked.filter, QStringLiteral("Файл лога экпорта (log_export.log)"));
  const QString out = sandbox_->Path(QStringLiteral("out/x/"));
  // The chosen file's directory, with its trailing slash, becomes both the field's text and the
  // value ExportDirectory returns.
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), out);
  QCOMPARE(QString::fromStdString(form->ExportDirectory()), out);
}

// No answer is queued for the dialog, so the choice is cancelled. The request is still recorded,
// and the field keeps its first-start value.
void WindowTest::cancelledExportDirectoryDialogChangesNothing() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "BitBtn4")->click();
  QCOMPARE(dialogs.asked.size(), 1);
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), sandbox_->Home() + "/LOG_TEST/");
}

// The export directory exists beforehand, so the refusal is the only message in the list.
void WindowTest::exportDirectoryOutsideWindows1251IsRefused() {
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  DialogAnswers dialogs;
  dialogs.answers << sandbox_->Path(QStringLiteral("导出/log_export.log"));
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "BitBtn4")->click();
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), sandbox_->Home() + "/LOG_TEST/");
  // Both the field and the value returned by ExportDirectory keep the directory that was in use
  // before.
  QCOMPARE(QString::fromStdString(form->ExportDirectory()), sandbox_->Home() + "/LOG_TEST/");
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  QCOMPARE(messages->count(), 1);
  QCOMPARE(MessageOf(messages, 0),
           QStringLiteral(" путь содержит символы вне кодировки Windows-1251"));
}

// A line break in a chosen path would end its line of "Export.ini" early and
// let the rest pass for entries of their own at the next start: the path is
// refused as one outside Windows-1251 is, and the close keeps the stored one.
void WindowTest::pathsWithALineBreakAreRefused_data() {
  // The button that opens the dialog and the path its dialog answers with; each path holds a CR or
  // an LF.
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("chosen");  // below the sandbox
  // The LF rows carry a section header and keys of their own; the CR rows carry the very key that
  // the button sets.
  QTest::newRow("export directory, LF")
      << "BitBtn4"
      << "out\n[Database]\nLoadDatabase=1\nDatabaseTarget=injected.db\n/log_export.log";
  QTest::newRow("export directory, CR") << "BitBtn4"
                                        << "out\rEXPORT_DIR=injected/log_export.log";
  QTest::newRow("base, LF") << "OpenBase"
                            << "base\n[Database]\nLoadDatabase=1\n/NetQV.ini";
  QTest::newRow("base, CR") << "OpenBase"
                            << "base\rDIR_BASE=injected/NetQV.ini";
}

void WindowTest::pathsWithALineBreakAreRefused() {
  QFETCH(QString, button);
  QFETCH(QString, chosen);
  // The export directory exists, so the refusal is the only message.
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  // The chosen file is there: only its name is refused.
  sandbox_->MakeDir(chosen.section(QLatin1Char('/'), 0, 0));
  sandbox_->Write(chosen, "");
  DialogAnswers dialogs;
  dialogs.answers << sandbox_->Path(chosen);
  const QString home = sandbox_->Home();
  {
    auto form = StartWindow(dialogs);
    Find<QPushButton>(form.get(), "Setting")->click();
    // Whichever button is clicked, both path fields must keep their first-start values.
    Find<QPushButton>(form.get(), button.toLatin1().constData())->click();
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(), home + "/LOG_TEST/");
    QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), home + "/");
    auto* messages = Find<QListWidget>(form.get(), "adv_comment");
    QCOMPARE(messages->count(), 1);
    QCOMPARE(MessageOf(messages, 0),
             QStringLiteral(" путь содержит перевод строки, Export.ini не сохранит его"));
    // The close writes the file, and the block ends the form before it is read.
    form->close();
  }
  const QString ini = QString::fromLatin1(sandbox_->Read(QStringLiteral("settings/Export.ini")));
  // None of the text carried in the chosen path may reach the file, whichever line break it used.
  QVERIFY2(!ini.contains(QStringLiteral("injected")) && !ini.contains(QStringLiteral("[Database]")),
           qPrintable(ini));
  // Both keys still hold their first-start values, each on a line of its own.
  QVERIFY2(ini.contains(QStringLiteral("\nDIR_BASE=%1/\n").arg(home)), qPrintable(ini));
  QVERIFY2(ini.contains(QStringLiteral("\nEXPORT_DIR=%1/LOG_TEST/\n").arg(home)), qPrintable(ini));
}

// QTEST_MAIN creates the application and runs the private slots in order; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
