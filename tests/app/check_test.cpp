// The window's data check: the button runs it over the ticked devices' chosen
// archives a turn of the event loop at a time, the rows sort by number, copy
// as tab-separated lines and hand a row on when it is activated.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "app/application.h"
#include "app/check_table.h"
#include "check_fixture/check_base.h"
#include "demo/base_writer.h"
#include "demo/demo_base.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// Reads the text of every column of one row, so each cell in that row must hold an item; the
// checks compare the whole list, empty cells included.
QStringList RowTexts(QTableWidget* table, int row) {
  QStringList cells;
  for (int c = 0; c < table->columnCount(); ++c) cells << table->item(row, c)->text();
  return cells;
}

// Gives the newest entry of the message list from its 18th character on, so the leading 17
// characters are ignored; an empty list yields an empty string.
QString LastMessage(TForm1* form) {
  auto* messages = Find<QListWidget>(form, "adv_comment");
  return messages->count() == 0 ? QString() : messages->item(messages->count() - 1)->text().mid(17);
}

}  // namespace

// Each slot starts from a fresh sandbox and records error boxes instead of showing them, so a test
// can assert on what would have been shown.
class CheckWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test slot and cleanup after it, so no test sees the previous
  // one's base or errors.
  void init();
  void cleanup();

  void checksTheTickedDevicesAndShowsTheRows();
  void rowsSortByTheirNumbersAndCopyAsTabSeparatedLines();
  void anActivatedRowNamesItsDeviceArchiveAndFirstGap();
  void aRowShowsItsFindingsAndOpensTheChartAtOne();
  void refusesWithoutABaseAndForABadRange();
  void checksEveryDeviceOfTheDemoBase();
  void anArchiveThatCannotBeOpenedIsNamedInTheMessages();
  void checksOnlyTheEntriesTheListShowsTicked();
  void closingTheMainWindowClosesTheCheck();

 private:
  // The check base opened through its NetQV.ini, every device ticked, the
  // day and hour archives chosen.
  std::unique_ptr<TForm1> StartOnCheckBase();
  // Presses the check button and waits for the last row; null when it does not come.
  QTableWidget* RunCheck(TForm1* form, int rows);

  // Recreated in init for every test; the demo base of checksEveryDeviceOfTheDemoBase is written
  // inside it.
  std::unique_ptr<Sandbox> sandbox_;
  // Set only by StartOnCheckBase, so it stays null in tests that open no check base.
  std::unique_ptr<testing::CheckBase> base_;
  // Answers queued for the dialogs the window opens; StartOnCheckBase adds the NetQV.ini path here
  // before the window is started.
  DialogAnswers dialogs_;
  // Collects every message passed to the error box hook set in init.
  QStringList errors_;
};

void CheckWindowTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  errors_.clear();
  // Routes error boxes into errors_, so a test can compare the exact messages.
  Application::SetErrorBox([this](const QString& message) { errors_ << message; });
}

void CheckWindowTest::cleanup() {
  // The check base is released before the sandbox.
  base_.reset();
  sandbox_.reset();
}

std::unique_ptr<TForm1> CheckWindowTest::StartOnCheckBase() {
  base_ = std::make_unique<testing::CheckBase>();
  const std::string root = base_->scratch.path();
  // The NetQV.ini points at the base's net directory, and its path is queued as the dialog answer
  // so the window opens this base.
  WriteNetQV(root + "NetQV.ini", root + "net", "");
  dialogs_.answers << QString::fromStdString(root + "NetQV.ini");
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QCheckBox>(form.get(), "HoureExport")->setChecked(true);
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  return form;
}

// Waits up to 10000 ms for the row count and for the check to stop; both are needed because the
// rows can all be present while the check is still running.
QTableWidget* CheckWindowTest::RunCheck(TForm1* form, int rows) {
  QTest::mouseClick(Find<QPushButton>(form, "CheckData"), Qt::LeftButton);
  auto* table = Find<QTableWidget>(form, "CheckRows");
  const bool done = QTest::qWaitFor(
      [&] { return table->rowCount() == rows && !form->DataCheck()->Running(); }, 10000);
  // A null result lets callers fail with QVERIFY instead of reading a half-filled table.
  return done ? table : nullptr;
}

// Two devices with two archives each give the four rows, 305 before 1234 and the day archive
// before the hour archive.
void CheckWindowTest::checksTheTickedDevicesAndShowsTheRows() {
  auto form = StartOnCheckBase();
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  // The click only starts the check: the archives are read on the timer.
  auto* window = Find<CheckTable>(form.get(), "CheckTable");
  QVERIFY(window->isVisible());
  QVERIFY(window->Running());
  QCOMPARE(window->Rows().size(), size_t{0});

  auto* table = Find<QTableWidget>(form.get(), "CheckRows");
  QTRY_COMPARE(table->rowCount(), 4);
  QTRY_VERIFY(!window->Running());
  QCOMPARE(RowTexts(table, 0),
           QStringList({"305", "Old", "#0", "суточный", "7", "2026-07-01 00:00:00",
                        "2026-07-06 01:00:00", "2", "6", "1", "2", "1", "1", "", ""}));
  QCOMPARE(RowTexts(table, 1),
           QStringList({"305", "Old", "#0", "часовой", "3", "2026-07-01 00:00:00",
                        "2026-07-01 03:00:00", "1", "1", "", "", "1", "", "1", ""}));
  QCOMPARE(RowTexts(table, 2),
           QStringList({"1234", "Gas", "#0", "суточный", "3", "2026-07-01 00:00:00",
                        "2026-07-03 00:00:00", "", "", "", "", "", "", "", ""}));
  QCOMPARE(RowTexts(table, 3),
           QStringList({"1234", "Gas", "#0", "часовой", "10", "2026-07-01 00:00:00",
                        "2026-07-01 07:00:00", "2", "3", "1", "1", "2", "2", "1", ""}));
  QCOMPARE(Find<QLabel>(form.get(), "CheckStatus")->text(),
           QStringLiteral("проверено архивов: 4 из 4"));
  QCOMPARE(LastMessage(form.get()),
           QStringLiteral(" проверка данных завершена: архивов 4, с замечаниями 3"));
  QVERIFY(errors_.isEmpty());
}

void CheckWindowTest::rowsSortByTheirNumbersAndCopyAsTabSeparatedLines() {
  auto form = StartOnCheckBase();
  QTableWidget* table = RunCheck(form.get(), 4);
  QVERIFY(table);
  // By records, descending: 10 before 7, as numbers and not as texts.
  table->horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
  QCOMPARE(table->item(0, 4)->text(), QStringLiteral("10"));
  QCOMPARE(table->item(1, 4)->text(), QStringLiteral("7"));

  // After that sort, row 1 is the 305 day archive with 7 records.
  table->selectRow(1);
  table->setFocus();
  QTest::keySequence(table, QKeySequence::Copy);
  // The copy holds the header line and then the selected row, each ended by a newline; the two
  // empty finding columns at the end leave two trailing tabs.
  QCOMPARE(QApplication::clipboard()->text(),
           QStringLiteral("№ прибора\tприбор\tмодуль\tархив\tзаписей\tпервая\tпоследняя\t"
                          "разрывов\tпропущено ч/сут\tповторов\tвремя назад\tсчётчик вниз\t"
                          "без даты\tобрыв в конце\tиз будущего\n"
                          "305\tOld\t#0\tсуточный\t7\t2026-07-01 00:00:00\t2026-07-06 01:00:00\t"
                          "2\t6\t1\t2\t1\t1\t\t\n"));
}

void CheckWindowTest::anActivatedRowNamesItsDeviceArchiveAndFirstGap() {
  auto form = StartOnCheckBase();
  QTableWidget* table = RunCheck(form.get(), 4);
  QVERIFY(table);
  QSignalSpy activated(form->DataCheck(), &CheckTable::rowActivated);
  // Column 0 descending puts 1234's two archives in rows 0 and 1.
  table->sortItems(0, Qt::DescendingOrder);  // the rows of 1234 first
  for (int row : {0, 1}) {
    table->setCurrentCell(row, 2);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
  }
  QCOMPARE(activated.size(), 2);
  QSet<QString> seen;
  for (const QList<QVariant>& args : activated) {
    QCOMPARE(args.at(0).toInt(), 1);  // the second entry of the table
    QCOMPARE(args.at(1).toInt(), 1234);
    QCOMPARE(args.at(2).toString(), QStringLiteral("#0"));
    // Arguments 3 and 4 are the archive kind, 0 for day and 1 for hour here, and the time of the
    // first gap, -1 when there is none.
    seen << QStringLiteral("%1 %2").arg(args.at(3).toInt()).arg(args.at(4).toLongLong());
  }
  // The day archive has no gap; the hour archive's first opens after 02:00.
  QCOMPARE(seen, QSet<QString>({QStringLiteral("0 -1"), QStringLiteral("1 836186400")}));

  // Escape closes the check window.
  QTest::keyClick(table, Qt::Key_Escape);
  QVERIFY(!Find<CheckTable>(form.get(), "CheckTable")->isVisible());
}

void CheckWindowTest::aRowShowsItsFindingsAndOpensTheChartAtOne() {
  auto form = StartOnCheckBase();
  QTableWidget* table = RunCheck(form.get(), 4);
  QVERIFY(table);
  // No range is entered, so the title names all dates.
  QCOMPARE(form->DataCheck()->windowTitle(), QStringLiteral("Проверка данных: все даты"));
  auto* details = Find<QListWidget>(form.get(), "CheckDetails");
  auto* chart = Find<QPushButton>(form.get(), "CheckDetailChart");
  // Without sorting, row 1 is 305's hour archive, whose findings fill the details list one line
  // each.
  table->setCurrentCell(1, 0);  // 305, the hour archive
  QStringList shown;
  for (int i = 0; i < details->count(); ++i) shown << details->item(i)->text();
  QCOMPARE(shown, QStringList({
                      "счётчик вниз: 2026-07-01 00:00:00 – 2026-07-01 01:00:00, 1",
                      "разрыв: 2026-07-01 01:00:00 – 2026-07-01 03:00:00, 1",
                      "обрыв: 2026-07-01 03:00:00 – …, 1",
                  }));
  // The chart button stays disabled until a finding is selected.
  QVERIFY(!chart->isEnabled());
  details->setCurrentRow(1);
  QVERIFY(chart->isEnabled());
  QSignalSpy activated(form->DataCheck(), &CheckTable::rowActivated);
  // The chart button sends the same rowActivated signal as Return, with the selected finding's
  // start in argument 4.
  chart->click();
  QCOMPARE(activated.size(), 1);
  QCOMPARE(activated[0].at(1).toInt(), 305);
  QCOMPARE(activated[0].at(4).toLongLong(), qint64{836182800});  // 01:00, before the gap

  table->setCurrentCell(2, 0);  // 1234, the clean day archive
  QCOMPARE(details->count(), 0);
}

void CheckWindowTest::refusesWithoutABaseAndForABadRange() {
  // A window that has opened no base must refuse the check and keep the check window hidden.
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  QCOMPARE(LastMessage(form.get()),
           QStringLiteral(" база NetK19 не подлючена, перейдите к настройкам  "));
  QVERIFY(!Find<CheckTable>(form.get(), "CheckTable")->isVisible());

  form = StartOnCheckBase();
  // A start after the end is refused before any check starts; the message repeats both dates.
  Find<QLineEdit>(form.get(), "StartDate")->setText(QStringLiteral("02.07.26:00"));
  Find<QLineEdit>(form.get(), "EndDate")->setText(QStringLiteral("01.07.26:00"));
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  QCOMPARE(LastMessage(form.get()),
           QStringLiteral(" ошибка  02/07/26 00:00:00 > 01/07/26 00:00:00"));
  QVERIFY(!Find<CheckTable>(form.get(), "CheckTable")->isVisible());

  // Day 41 cannot be parsed, so the error goes to the error box; the quoted text shows the dots
  // changed to slashes.
  Find<QLineEdit>(form.get(), "EndDate")->setText(QStringLiteral("41.07.26:00"));
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  QCOMPARE(errors_,
           QStringList({QStringLiteral(
               "Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"41/07/26:00\"")}));
  QVERIFY(!Find<CheckTable>(form.get(), "CheckTable")->isVisible());
}

void CheckWindowTest::checksEveryDeviceOfTheDemoBase() {
  const std::string root = sandbox_->Path(QStringLiteral("demo/")).toStdString();
  DemoBaseOptions options;
  // Two network devices over three days: the day archive of each entry should hold 3 records and
  // no gaps.
  options.networkDevices = 2;
  options.loggerDevices = 0;
  options.days = 3;
  const DemoBase demo = WriteDemoBase(root, options);
  QVERIFY(demo.ok);
  dialogs_.answers << QString::fromStdString(demo.netqv);
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  // Hour export is not ticked in this test, so the list gives one entry per device and RunCheck
  // waits for that many rows.
  const int entries = Find<QListWidget>(form.get(), "CheckListBox1")->count();
  QVERIFY(entries >= 2);
  QTableWidget* table = RunCheck(form.get(), entries);  // the day archive of each
  QVERIFY(table);
  for (int row = 0; row < entries; ++row) {
    QCOMPARE(table->item(row, 3)->text(), QStringLiteral("суточный"));
    QCOMPARE(table->item(row, 4)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(row, 7)->text(), QString());  // no gap
  }
}

void CheckWindowTest::anArchiveThatCannotBeOpenedIsNamedInTheMessages() {
  auto form = StartOnCheckBase();
  const std::string day = base_->v4x + "#0/Day.XBB";
  // An exclusive flock on 1234's day archive makes the check fail to open it; if open failed the
  // descriptor is -1, flock fails and QVERIFY stops the test.
  const int held = open(day.c_str(), O_RDONLY);
  QVERIFY(flock(held, LOCK_EX) == 0);
  QTableWidget* table = RunCheck(form.get(), 4);
  // The lock is held only while the check runs, then released.
  close(held);
  QVERIFY(table);
  // The unreadable archive still gets a row naming its device, module and archive kind, with every
  // count left empty.
  QCOMPARE(RowTexts(table, 2),
           QStringList({"1234", "Gas", "#0", "суточный", "", "", "", "", "", "", "", "", "", "",
                        ""}));
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // The archive that could not be read counts among those with remarks.
  QCOMPARE(messages->item(messages->count() - 2)->text().mid(17),
           QStringLiteral(" проверка данных завершена: архивов 4, с замечаниями 4"));
  QCOMPARE(LastMessage(form.get()),
           QStringLiteral(" ошибка открытия файла  ") + QString::fromStdString(day));
}

void CheckWindowTest::checksOnlyTheEntriesTheListShowsTicked() {
  auto form = StartOnCheckBase();
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  // Unticking 305 leaves only 1234's two archives to check.
  list->item(0)->setCheckState(Qt::Unchecked);  // the v3x device
  QTableWidget* table = RunCheck(form.get(), 2);
  QVERIFY(table);
  QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1234"));
  QCOMPARE(table->item(1, 0)->text(), QStringLiteral("1234"));

  // Another export type: whatever the list then shows is what is checked.
  Find<QPushButton>(form.get(), "Setting")->click();
  // Changing the export type can change which entries the list shows and ticks, so the expected
  // row count is taken from the list afterwards.
  Find<QComboBox>(form.get(), "TypeExport")->setCurrentIndex(1);  // the hour archive only
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  int ticked = 0;
  // Each checked item adds 1, since the comparison converts to 0 or 1.
  for (int i = 0; i < list->count(); ++i) ticked += list->item(i)->checkState() == Qt::Checked;
  table = RunCheck(form.get(), ticked);
  QVERIFY(table);
  for (int row = 0; row < ticked; ++row) {
    QCOMPARE(table->item(row, 3)->text(), QStringLiteral("часовой"));
  }
}

void CheckWindowTest::closingTheMainWindowClosesTheCheck() {
  auto form = StartOnCheckBase();
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  auto* window = Find<CheckTable>(form.get(), "CheckTable");
  QVERIFY(window->isVisible() && window->Running());
  // Closing the main window while the check runs must both hide the check window and stop the
  // check.
  form->close();
  QVERIFY(!window->isVisible());
  QVERIFY(!window->Running());
}

int main(int argc, char** argv) {
  Application app(argc, argv);
  // Fixes the default locale so locale-dependent formatting does not vary with the machine the
  // tests run on.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  CheckWindowTest test;
  // qExec runs every private slot, calling init and cleanup around each test.
  return QTest::qExec(&test, argc, argv);
}

#include "check_test.moc"
