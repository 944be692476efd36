// The device list of the window: choosing the base, ticking, the status bar,
// and the ticks carried to the next start through "select.dat".
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "demo/base_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// Labels of the base written by WriteBase, in list order.
const QStringList kLabels = {
    "[ COM  ] K19 № 1234   [ 01.02.10 10:00:00 ] #0  Gas",
    "[ COM  ] K19 № 1234   [ 01.02.10 10:00:00 ] #1  Gas",
    "[ COM  ] K19 № 77     [ 05.06.10 08:30:00 ] #0  Meter",
};

// Collects each item's visible text in row order, for comparison with kLabels.
QStringList ItemTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// One bool per item, true only for Qt::Checked. A partially checked item counts as unticked.
QList<bool> ItemTicks(QListWidget* list) {
  QList<bool> ticks;
  for (int i = 0; i < list->count(); ++i) ticks << (list->item(i)->checkState() == Qt::Checked);
  return ticks;
}

// Reads the ticks from the form's device table rather than from the list, so tests can check that
// the two agree. Only the first DeviceCount entries are read.
QList<int> TableTicks(const TForm1& form) {
  QList<int> ticks;
  for (int i = 0; i < form.Table().DeviceCount; ++i) ticks << form.Table().Devices[i].Ticked;
  return ticks;
}

}  // namespace

// Each test gets a fresh Sandbox holding the same two-device base, written by init. A test that
// needs other files writes them before it starts a window.
class DeviceListTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sandbox_ = std::make_unique<Sandbox>();
    WriteBase();
  }
  void cleanup() { sandbox_.reset(); }

  void openBaseListsTheDevicesUnticked();
  void cancelledBaseDialogEnablesStartExportOnly();
  void scanMessagesGoToTheMessageList();
  void plusTicksAllAndTheTicksSurviveARestart();
  void minusUnticksAll();
  void clicksInTheListCopyTheTicksAndShowTheDirectory();
  void typeChangeRelabelsTheListKeepingTheTicks();
  void selectDatShorterThanTheImageIsRefused();
  void selectDatLongerThanTheImageIsAccepted();

 private:
  // Two devices in the network base: 1234 with two modules, 77 with one.
  void WriteBase() {
    const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
    const std::string dirA = MakeDeviceDirectory(net, "a_device");
    // The fourth argument gives device 1234 its two modules, which the list shows as the #0 and #1
    // entries.
    WriteDeviceReestr(dirA, 1234, 5, "01.02.10 10:00:00", 2, "Gas");
    const std::string dirB = MakeDeviceDirectory(net, "b_device");
    WriteDeviceReestr(dirB, 77, 1793, "05.06.10 08:30:00", 1, "Meter");
    WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net,
               sandbox_->Path(QStringLiteral("base/loger")).toStdString());
  }

  // Starts a window and chooses the base from its settings panel.
  std::unique_ptr<TForm1> StartWithBase(DialogAnswers& dialogs) {
    // The answer is queued before the window starts, so the dialog opened by OpenBase can take it.
    // The settings panel is left open.
    dialogs.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
    auto form = StartWindow(dialogs);
    Find<QPushButton>(form.get(), "Setting")->click();
    Find<QPushButton>(form.get(), "OpenBase")->click();
    return form;
  }

  std::unique_ptr<Sandbox> sandbox_;
};

void DeviceListTest::openBaseListsTheDevicesUnticked() {
  DialogAnswers dialogs;
  auto form = StartWithBase(dialogs);

  // Exactly one dialog was asked for: the one choosing the base.
  QCOMPARE(dialogs.asked.size(), 1);
  const FileDialogRequest& asked = dialogs.asked.front();
  QVERIFY(asked.kind == FileDialogRequest::Kind::Open);
  // The dialog starts in the home directory, given with a trailing separator, and offers NetQV.ini
  // as the file name.
  QCOMPARE(asked.directory, sandbox_->Home() + "/");
  QCOMPARE(asked.fileName, QStringLiteral("NetQV.ini"));
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  // The list has one entry per module, in directory order. Device 1234 gives two entries and
  // device 77 gives one.
  QCOMPARE(ItemTexts(list), kLabels);
  QCOMPARE(ItemTicks(list), (QList<bool>{false, false, false}));
  // The list and the device table start unticked and agree entry for entry.
  QCOMPARE(TableTicks(*form), (QList<int>{0, 0, 0}));
  // The list waits for the settings panel to close.
  QVERIFY(!list->isEnabled());
  // StartExport is enabled even though nothing is ticked yet.
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  QVERIFY(list->isEnabled());
}

void DeviceListTest::cancelledBaseDialogEnablesStartExportOnly() {
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  // With no answer queued, the dialog counts as cancelled. It was asked once, yet nothing is
  // listed and the device table stays empty.
  QCOMPARE(dialogs.asked.size(), 1);
  QCOMPARE(Find<QListWidget>(form.get(), "CheckListBox1")->count(), 0);
  QCOMPARE(form->Table().DeviceCount, 0);
  // Even with no base, StartExport is still enabled.
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
}

void DeviceListTest::scanMessagesGoToTheMessageList() {
  // A directory name that Windows-1251 cannot spell is reported, not listed.
  sandbox_->MakeDir(QStringLiteral("base/net/设备"));
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  DialogAnswers dialogs;
  auto form = StartWithBase(dialogs);
  QCOMPARE(ItemTexts(Find<QListWidget>(form.get(), "CheckListBox1")), kLabels);
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // The unspellable directory produces the only message. The two device directories produce none.
  QCOMPARE(messages->count(), 1);
  const QString line = messages->item(0)->text();
  // The message starts with an 8-character date, a space and an 8-character time: the 17
  // characters that other tests skip with mid(17) before comparing.
  QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d "
                                             "имя не представимо в кодировке Windows-1251"))
               .match(line)
               .hasMatch(),
           qPrintable(line));
}

void DeviceListTest::plusTicksAllAndTheTicksSurviveARestart() {
  DialogAnswers dialogs;
  {
    auto form = StartWithBase(dialogs);
    // SpeedButton1 ticks every entry in both the list and the device table.
    Find<QPushButton>(form.get(), "SpeedButton1")->click();
    QCOMPARE(ItemTicks(Find<QListWidget>(form.get(), "CheckListBox1")),
             (QList<bool>{true, true, true}));
    QCOMPARE(TableTicks(*form), (QList<int>{1, 1, 1}));
    Find<QPushButton>(form.get(), "CloseSetting")->click();
    // Closing the window writes the ticks to select.dat.
    form->close();
  }
  // The written image is 202756 bytes. The two select.dat tests below use files one byte shorter
  // and one byte longer than this.
  QCOMPARE(sandbox_->Read(QStringLiteral("settings/select.dat")).size(), 202756);

  // The second window rebuilds the list and ticks from select.dat alone, without OpenBase being
  // clicked.
  auto form = StartWindow(dialogs);
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  QCOMPARE(ItemTexts(list), kLabels);
  QCOMPARE(ItemTicks(list), (QList<bool>{true, true, true}));
  QCOMPARE(TableTicks(*form), (QList<int>{1, 1, 1}));
  // The list is enabled at once, because the settings panel was never opened in this window.
  QVERIFY(list->isEnabled());
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
}

void DeviceListTest::minusUnticksAll() {
  DialogAnswers dialogs;
  auto form = StartWithBase(dialogs);
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // SpeedButton2 clears every tick that SpeedButton1 set, in the list and in the table.
  Find<QPushButton>(form.get(), "SpeedButton2")->click();
  QCOMPARE(ItemTicks(Find<QListWidget>(form.get(), "CheckListBox1")),
           (QList<bool>{false, false, false}));
  QCOMPARE(TableTicks(*form), (QList<int>{0, 0, 0}));
}

void DeviceListTest::clicksInTheListCopyTheTicksAndShowTheDirectory() {
  DialogAnswers dialogs;
  auto form = StartWithBase(dialogs);
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  // The status bar stays empty until an entry is selected.
  QCOMPARE(status->currentMessage(), QString());

  // Selecting the third entry with the mouse shows its directory.
  const QRect third = list->visualItemRect(list->item(2));
  // Clicking the centre of the third item's rectangle selects device 77's entry, whose directory
  // is b_device.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  QCOMPARE(status->currentMessage(),
           " путь к базе  " + sandbox_->Path(QStringLiteral("base/net/b_device/")));

  // Space on the selected entry unticks it: the table follows the mark.
  QTest::keyClick(list, Qt::Key_Space);
  QCOMPARE(ItemTicks(list), (QList<bool>{true, true, false}));
  QCOMPARE(TableTicks(*form), (QList<int>{1, 1, 0}));

  // Up selects the second entry, module #1 of device 1234. The status shows a_device's directory,
  // because both modules of that device live there.
  QTest::keyClick(list, Qt::Key_Up);
  QCOMPARE(status->currentMessage(),
           " путь к базе  " + sandbox_->Path(QStringLiteral("base/net/a_device/")));
}

void DeviceListTest::typeChangeRelabelsTheListKeepingTheTicks() {
  // Gives module #1 of device 1234 the name "Boiler". The list shows this name only under the
  // export type chosen below.
  WriteModuleReestr(sandbox_->Path(QStringLiteral("base/net/a_device/#1")).toStdString(), "Boiler");
  DialogAnswers dialogs;
  auto form = StartWithBase(dialogs);
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  // Ticks are set on the items directly. The table checks below show that the device table follows
  // them.
  list->item(0)->setCheckState(Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);

  // The single file names a module by its user identifier where it has one:
  // the list shows the entries as they will be exported, the ticks stay.
  Find<QComboBox>(form.get(), "TypeExport")->setCurrentIndex(1);
  QCOMPARE(ItemTexts(list), (QStringList{
                                "[ COM  ] K19 № 1234   [ 01.02.10 10:00:00 ] #0  Gas",
                                "[ COM  ] K19 № 1234   [ 01.02.10 10:00:00 ] #1  Boiler",
                                "[ COM  ] K19 № 77     [ 05.06.10 08:30:00 ] #0  Meter",
                            }));
  // Relabelling keeps each entry's tick, in the list and in the table.
  QCOMPARE(ItemTicks(list), (QList<bool>{true, false, true}));
  QCOMPARE(TableTicks(*form), (QList<int>{1, 0, 1}));

  // Going back to index 0 restores the labels from kLabels, with the ticks unchanged.
  Find<QComboBox>(form.get(), "TypeExport")->setCurrentIndex(0);
  QCOMPARE(ItemTexts(list), kLabels);
  QCOMPARE(ItemTicks(list), (QList<bool>{true, false, true}));
  // "-" reaches every entry again.
  Find<QPushButton>(form.get(), "SpeedButton2")->click();
  // The table is checked after "-" to show that every entry is cleared, including the one whose
  // label changed twice.
  QCOMPARE(TableTicks(*form), (QList<int>{0, 0, 0}));
}

void DeviceListTest::selectDatShorterThanTheImageIsRefused() {
  // This file is one byte shorter than a saved image. The window refuses it: the list is empty and
  // disabled, and StartExport is disabled too.
  sandbox_->Write(QStringLiteral("settings/select.dat"), QByteArray(202755, '\0'));
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  QCOMPARE(list->count(), 0);
  QVERIFY(!list->isEnabled());
  QVERIFY(!Find<QPushButton>(form.get(), "StartExport")->isEnabled());
}

void DeviceListTest::selectDatLongerThanTheImageIsAccepted() {
  // An image with no entries, one byte too many.
  sandbox_->Write(QStringLiteral("settings/select.dat"), QByteArray(202757, '\0'));
  DialogAnswers dialogs;
  auto form = StartWindow(dialogs);
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  QCOMPARE(list->count(), 0);
  // Unlike the shorter file, this one is accepted: the list is enabled though empty, and
  // StartExport is enabled.
  QVERIFY(list->isEnabled());
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
}

QTEST_MAIN(DeviceListTest)
#include "device_list_test.moc"
