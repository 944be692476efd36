// The window's traps found by an operator's walk: the chosen base shown and
// remembered, the keyboard (Enter, Escape, Tab, first focus), the tooltips of
// the unlabelled buttons and the run's progress over the devices.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// Check states of the list items in row order; only Qt::Checked reads as true.
QList<bool> ItemTicks(QListWidget* list) {
  QList<bool> ticks;
  for (int i = 0; i < list->count(); ++i) ticks << (list->item(i)->checkState() == Qt::Checked);
  return ticks;
}

// Object names of the widgets that Tab reaches, in focus-chain order, starting
// at `first`, whatever their current visibility or enabled state.
QStringList TabChain(QWidget* first) {
  // The focus chain loops back on itself, so the walk stops on returning to first, or on a null
  // link.
  QStringList names;
  QWidget* w = first;
  do {
    // The bit test lets both TabFocus and StrongFocus widgets through; unnamed widgets, and the
    // "qt_" names Qt gives its own helper widgets, are skipped.
    if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
        !w->objectName().startsWith(QLatin1String("qt_"))) {
      names << w->objectName();
    }
    w = w->nextInFocusChain();
  } while (w && w != first);
  return names;
}

}  // namespace

class WindowTrapsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { sandbox_ = std::make_unique<Sandbox>(); }
  void cleanup() { sandbox_.reset(); }

  void chosenBaseIsShownAndTheDialogReturnsToIt();
  void enterPressesTheFocusedButton();
  void escapeClosesTheSettingsPanel();
  void tabFollowsTheLayout();
  void noDateFieldHasTheFocusAtStart();
  void unlabelledButtonsHaveTooltips();
  void runShowsWhichDeviceOfHowMany();

 private:
  // Devices 1234 (two modules) and 77, a day archive of two records each.
  QString WriteBase() {
    // The devices' directory inside the sandbox, next to the NetQV.ini written below.
    const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
    const std::string dirA = MakeDeviceDirectory(net, "a_device");
    WriteDeviceReestr(dirA, 1234, 5, "01.02.10 10:00:00", 2, "Gas");
    const std::string dirB = MakeDeviceDirectory(net, "b_device");
    WriteDeviceReestr(dirB, 77, 5, "05.06.10 08:30:00", 1, "Meter");
    // Each device gets the same two day records, with its own serial, in both module directories
    // #0 and #1.
    for (const auto& [dir, serial] : {std::pair{dirA, 1234}, std::pair{dirB, 77}}) {
      std::vector<uint8_t> archive;
      AppendRecord(archive, DayRecordV4x{.number = 1, .time = 321926400u, .vc = 10}, serial);
      AppendRecord(archive, DayRecordV4x{.number = 2, .time = 322012800u, .vc = 20}, serial);
      WriteArchiveFile(dir + "#0/Day.XBB", archive);
      WriteArchiveFile(dir + "#1/Day.XBB", archive);
    }
    // NetQV.ini names the devices' directory; its path is what the tests give the base dialog as
    // its answer.
    const QString netqv = sandbox_->Path(QStringLiteral("base/NetQV.ini"));
    WriteNetQV(netqv.toStdString(), net, "");
    return netqv;
  }

  std::unique_ptr<Sandbox> sandbox_;
};

void WindowTrapsTest::chosenBaseIsShownAndTheDialogReturnsToIt() {
  const QString netqv = WriteBase();
  DialogAnswers dialogs;
  // The first choice loads the base; the empty second answer cancels the second choice.
  dialogs.answers << netqv << QString();
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), netqv);
  // The next choice starts where the last one was made, and a cancel keeps it.
  Find<QPushButton>(form.get(), "OpenBase")->click();
  QCOMPARE(dialogs.asked.size(), 2);
  // The second dialog opens in the directory of the file chosen first.
  QCOMPARE(dialogs.asked[1].directory, sandbox_->Path(QStringLiteral("base/")));
  QCOMPARE(Find<QLineEdit>(form.get(), "PatchBase")->text(), netqv);
  // The directory is what the next start's dialog opens in.
  form->close();
  form.reset();
  auto again = StartWindow(dialogs);
  // After the restart the field shows the base's directory, not the NetQV.ini path shown right
  // after the choice.
  QCOMPARE(Find<QLineEdit>(again.get(), "PatchBase")->text(),
           sandbox_->Path(QStringLiteral("base/")));
}

void WindowTrapsTest::enterPressesTheFocusedButton() {
  WriteBase();
  DialogAnswers dialogs;
  dialogs.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
  auto form = StartWindow(dialogs);
  auto* setting = Find<QPushButton>(form.get(), "Setting");
  setting->setFocus();
  // Return on a focused button works as a click: the settings panel opens.
  QTest::keyClick(setting, Qt::Key_Return);
  QVERIFY(!Find<QWidget>(form.get(), "PanelSetting")->isHidden());

  auto* openBase = Find<QPushButton>(form.get(), "OpenBase");
  openBase->setFocus();
  // Enter on the keypad opens the base dialog as Return does; its answer loads the base.
  QTest::keyClick(openBase, Qt::Key_Enter);
  QCOMPARE(dialogs.asked.size(), 1);

  auto* plus = Find<QPushButton>(form.get(), "SpeedButton1");
  plus->setFocus();
  QTest::keyClick(plus, Qt::Key_Return);
  // With the base loaded the list has three entries, and "+" ticks every one of them.
  QCOMPARE(ItemTicks(Find<QListWidget>(form.get(), "CheckListBox1")),
           (QList<bool>{true, true, true}));
}

void WindowTrapsTest::escapeClosesTheSettingsPanel() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  auto* panel = Find<QWidget>(form.get(), "PanelSetting");
  QVERIFY(!panel->isHidden());
  // From a control of the panel, as the operator leaves it.
  auto* type = Find<QComboBox>(form.get(), "TypeExport");
  // The key goes to the combo box, a control inside the panel, not to the window.
  QTest::keyClick(type, Qt::Key_Escape);
  QVERIFY(panel->isHidden());
  QVERIFY(!Find<QWidget>(form.get(), "PanelExport")->isHidden());
  // Closing the panel by Escape restores export mode as CloseSetting does, StartExport enabled
  // included.
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
  // In export mode Escape changes nothing.
  QTest::keyClick(Find<QPushButton>(form.get(), "Setting"), Qt::Key_Escape);
  QVERIFY(panel->isHidden());
}

void WindowTrapsTest::tabFollowsTheLayout() {
  // Checked on a window that has not been shown; TabChain lists controls whatever their
  // visibility, so the order does not depend on the mode.
  TForm1 form;
  QCOMPARE(TabChain(Find<QWidget>(&form, "StartExport")),
           (QStringList{"StartExport",    "StopExport",   "CheckData",      "AllLog",
                        "SelectDate",     "StartDate",    "EndDate",        "ShowChart",
                        "Setting",        "DayExport",    "HoureExport",    "EditExport",
                        "ErrorExport",    "OpenBase",     "BitBtn4",        "TypeExport",
                        "Sound",          "LogSave",      "LoadDatabase",   "DatabaseTarget",
                        "ChooseDatabase", "OutputFormat", "WindowLanguage", "SpeedButton1",
                        "SpeedButton2",   "CloseSetting", "CheckListBox1",  "adv_comment"}));
}

void WindowTrapsTest::noDateFieldHasTheFocusAtStart() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  // Activating the window and waiting for it makes focusWidget report the window's initial focus.
  QApplication::setActiveWindow(form.get());
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused);
  QCOMPARE(focused->objectName(), QStringLiteral("Setting"));
  // A stray key leaves the range mode as it was.
  QTest::keyClicks(focused, QStringLiteral("5"));
  QVERIFY(Find<QRadioButton>(form.get(), "AllLog")->isChecked());
}

void WindowTrapsTest::unlabelledButtonsHaveTooltips() {
  // Checked on a window that has not been shown.
  TForm1 form;
  QCOMPARE(Find<QPushButton>(&form, "StopExport")->toolTip(), QStringLiteral("Остановить экспорт"));
  QCOMPARE(Find<QPushButton>(&form, "SpeedButton1")->toolTip(),
           QStringLiteral("Отметить все устройства"));
  QCOMPARE(Find<QPushButton>(&form, "SpeedButton2")->toolTip(),
           QStringLiteral("Снять все отметки"));
}

void WindowTrapsTest::runShowsWhichDeviceOfHowMany() {
  WriteBase();
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  DialogAnswers dialogs;
  dialogs.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
  auto form = StartWindow(dialogs);
  // Called before the run starts.
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  // The first and the last of three entries: two devices to export.
  list->item(0)->setCheckState(Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);
  Find<QPushButton>(form.get(), "CloseSetting")->click();

  auto* progress = Find<QLabel>(form.get(), "RunProgress");
  QCOMPARE(progress->text(), QString());
  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  Find<QPushButton>(form.get(), "StartExport")->click();
  // QTRY_COMPARE keeps processing events and retrying until the message appears or its timeout
  // passes, so the run may finish after the click returns.
  QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
  // The label is left on the last device, counted among the two ticked ones.
  QCOMPARE(progress->text(), QStringLiteral("устройство 2 из 2"));
  QVERIFY(!progress->isHidden());
  // The run's own texts keep the status bar's message area.
  QVERIFY(!status->currentMessage().contains(QStringLiteral("устройство")));
}

QTEST_MAIN(WindowTrapsTest)
#include "window_traps_test.moc"
