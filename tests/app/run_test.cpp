// The export run driven by the window: StartExport, the step timers, StopExport
// and a bad date field reported in the error box.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

QStringList Lines(QPlainTextEdit* log) {
  // Empty lines are dropped, so a trailing newline does not leave an empty last entry and
  // log.back() is the last real line.
  return log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// True while any of the three step timers is pending. False means the run is neither waiting to
// select a device, to read, nor to write.
bool AnyTimerActive(TForm1* form) {
  for (const char* name : {"SelectDev", "ReadBase", "WriteBaseExport"}) {
    if (Find<QTimer>(form, name)->isActive()) return true;
  }
  return false;
}

}  // namespace

// The fixture collects error box messages in errors_ instead of failing. boxes_ records each
// message box request, and each box returns answer_ as it stands at the time of the call.
class RunTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void exportRunsThroughTheTimersToTheEnd();
  void stopEndsTheRunAndGivesTheWindowBack();
  void badDateFieldIsShownInTheErrorBox();
  void badDateGivesTheWindowBackWithTheReasonInTheList();
  void dateFieldsAreDisabledWhileARunGoesOn();
  void exportDirectoryWithoutSeparatorIsThatDirectory();
  void stopInTheMiddleLeavesTheTmpAndTheWindowUsable();
  void closingDuringARunAsksThenStopsIt();
  void theEndOfARunSaysHowManyFaultsItHad();
  void aDatabaseFaultIsShownInABoxAtTheEnd();
  void checkAndChartWaitForTheEndOfARun();
  void aHolderThatLetsGoIsWaitedForBetweenEvents();

 private:
  // A ticked device 1234 with a day archive of `records` records, and an
  // existing export directory.
  std::unique_ptr<TForm1> StartReady(int records);

  std::unique_ptr<Sandbox> sandbox_;
  DialogAnswers dialogs_;
  QStringList errors_;
  QList<MessageBoxRequest> boxes_;
  bool answer_ = true;
};

void RunTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  errors_.clear();
  boxes_.clear();
  answer_ = true;
  // Error messages are collected so a test can count and compare them.
  Application::SetErrorBox([this](const QString& message) { errors_ << message; });
}

void RunTest::cleanup() { sandbox_.reset(); }

std::unique_ptr<TForm1> RunTest::StartReady(int records) {
  const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
  const std::string dir = MakeDeviceDirectory(net, "device");
  WriteDeviceReestr(dir, 1234, 5, "01.02.10 10:00:00", 1, "Gas");
  std::vector<uint8_t> archive;
  for (int i = 0; i < records; ++i) {
    AppendRecord(archive, DayRecordV4x{.number = i + 1, .time = 321926400u + 86400u * i, .vc = 10},
                 1234);
  }
  WriteArchiveFile(dir + "#0/Day.XBB", archive);
  WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net, "");
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));

  dialogs_.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
  auto form = StartWindow(dialogs_);
  // The hook is installed before any run, so every question or fault box the window raises is
  // recorded.
  form->SetMessageBox([this](const MessageBoxRequest& request) {
    boxes_.append(request);
    return answer_;
  });
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // Unlike the helpers of the other tests, this one closes the settings panel, so the list is
  // enabled and a run can start at once.
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  return form;
}

void RunTest::exportRunsThroughTheTimersToTheEnd() {
  auto form = StartReady(3);
  auto* start = Find<QPushButton>(form.get(), "StartExport");
  auto* stop = Find<QPushButton>(form.get(), "StopExport");
  auto* setting = Find<QPushButton>(form.get(), "Setting");
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  QTest::mouseClick(start, Qt::LeftButton);

  // Started: the first selection step waits on its timer.
  QVERIFY(Find<QTimer>(form.get(), "SelectDev")->isActive());
  QVERIFY(stop->isEnabled());
  // While the run goes on, Setting and the device list are disabled and StopExport is enabled.
  QVERIFY(!setting->isEnabled());
  QVERIFY(!list->isEnabled());

  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  // QTRY_COMPARE processes events while it polls, which lets the timers drive the run to its end.
  QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
  QVERIFY(!AnyTimerActive(form.get()));
  QVERIFY(start->isEnabled());
  QVERIFY(!stop->isEnabled());
  QVERIFY(setting->isEnabled());
  QVERIFY(list->isEnabled());
  QVERIFY(errors_.isEmpty());
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));

  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  QVERIFY(messages->count() >= 1);
  // The first message names the entry being exported, in the same label form as the device list.
  QCOMPARE(messages->item(0)->text().mid(17),
           QStringLiteral(" Экспорт -  [ COM  ] K19 № 1234   [ 01.02.10 10:00:00 ] #0  Gas"));
  // The newest message is the current row.
  QCOMPARE(messages->currentRow(), messages->count() - 1);
  const QStringList log = Lines(Find<QPlainTextEdit>(form.get(), "MemoLogControlExport"));
  // The control log is bracketed by a start line and an end line.
  QVERIFY(log.front().startsWith(QStringLiteral(" info: start export ")));
  QVERIFY(log.back().startsWith(QStringLiteral(" info: end export ")));
}

void RunTest::stopEndsTheRunAndGivesTheWindowBack() {
  auto form = StartReady(3);
  auto* stop = Find<QPushButton>(form.get(), "StopExport");
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  QVERIFY(stop->isEnabled());
  // The stop comes right after the start, before any timer fires. The checks below run without
  // waiting, so the stop takes effect at once.
  QTest::mouseClick(stop, Qt::LeftButton);

  QVERIFY(!AnyTimerActive(form.get()));
  QVERIFY(!stop->isEnabled());
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
  QVERIFY(Find<QPushButton>(form.get(), "Setting")->isEnabled());
  QVERIFY(Find<QListWidget>(form.get(), "CheckListBox1")->isEnabled());
  const QStringList log = Lines(Find<QPlainTextEdit>(form.get(), "MemoLogControlExport"));
  QVERIFY(log.back().startsWith(QStringLiteral(" error: stop user export ")));
  // Nothing fires after the stop.
  QTest::qWait(50);
  QVERIFY(!Find<QStatusBar>(form.get(), "StatusBar")
               ->currentMessage()
               .startsWith(QStringLiteral(" экспорт завершен")));
}

void RunTest::badDateFieldIsShownInTheErrorBox() {
  auto form = StartReady(3);
  // The keys are typed through the field's mask, so "16031000" fills the start date completely.
  QTest::keyClicks(Find<QLineEdit>(form.get(), "StartDate"), "16031000");
  QTest::keyClicks(Find<QLineEdit>(form.get(), "EndDate"), "1");  // "1_/__/__:__"
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);

  // The incomplete end date gives exactly one error box, with a non-empty message, and no timer is
  // started.
  QCOMPARE(errors_.size(), 1);
  QVERIFY(!errors_.front().isEmpty());
  QVERIFY(!AnyTimerActive(form.get()));
  // The operator corrects the date and starts again from the same window.
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
  QVERIFY(!Find<QPushButton>(form.get(), "StopExport")->isEnabled());
}

void RunTest::badDateGivesTheWindowBackWithTheReasonInTheList() {
  auto form = StartReady(3);
  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // A first run completes, so the checks below can show that the failed start leaves the files it
  // wrote alone.
  QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));

  QTest::keyClicks(Find<QLineEdit>(form.get(), "StartDate"), "31022400");  // no 31 February
  QTest::keyClicks(Find<QLineEdit>(form.get(), "EndDate"), "01032400");
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);

  // The reason begins with a space. It appears after the 17-character time stamp in the message
  // list and as the status text. The error box receives it without that space (mid(1)).
  const QString reason =
      QStringLiteral(" Неверная дата в поле диапазона (ожидается ДД.ММ.ГГ:ЧЧ): \"31/02/24:00\"");
  QCOMPARE(errors_, QStringList{reason.mid(1)});
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // Only the reason is listed, so the failed start replaced the messages of the earlier run.
  QCOMPARE(messages->count(), 1);
  QCOMPARE(messages->item(0)->text().mid(17), reason);
  QCOMPARE(status->currentMessage(), reason);
  QVERIFY(!AnyTimerActive(form.get()));
  QVERIFY(Find<QPushButton>(form.get(), "StartExport")->isEnabled());
  QVERIFY(Find<QPushButton>(form.get(), "Setting")->isEnabled());
  QVERIFY(Find<QListWidget>(form.get(), "CheckListBox1")->isEnabled());
  QVERIFY(!Find<QPushButton>(form.get(), "StopExport")->isEnabled());
  // The earlier export was not pushed aside.
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
  QVERIFY(!QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.OLD"))));
}

void RunTest::dateFieldsAreDisabledWhileARunGoesOn() {
  auto form = StartReady(3);
  // These four controls choose the date range of a run.
  QWidget* range[] = {
      Find<QLineEdit>(form.get(), "StartDate"), Find<QLineEdit>(form.get(), "EndDate"),
      Find<QRadioButton>(form.get(), "AllLog"), Find<QRadioButton>(form.get(), "SelectDate")};
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // The check comes right after the click, before any timer event.
  for (QWidget* control : range) QVERIFY(!control->isEnabled());
  QTRY_COMPARE(Find<QStatusBar>(form.get(), "StatusBar")->currentMessage(),
               QStringLiteral(" экспорт завершен"));
  for (QWidget* control : range) QVERIFY(control->isEnabled());
}

// A hand-edited "Export.ini" without the separator at the end of the directory.
void RunTest::exportDirectoryWithoutSeparatorIsThatDirectory() {
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[MainFormExport_v.0.01]\nHoureExport=0\nEditExport=0\nErrorExport=0\n"
                  "EXPORT_DIR=" +
                      sandbox_->Path(QStringLiteral("home/LOG_TEST")).toUtf8() + "\n");
  auto form = StartReady(3);
  // The field shows the stored directory with a separator appended.
  QCOMPARE(Find<QLineEdit>(form.get(), "ExportBase")->text(),
           sandbox_->Path(QStringLiteral("home/LOG_TEST/")));
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  QTRY_COMPARE(Find<QStatusBar>(form.get(), "StatusBar")->currentMessage(),
               QStringLiteral(" экспорт завершен"));
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
  // The file lands inside LOG_TEST, not beside it under a name glued to the directory's.
  QVERIFY(!QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST1234#0_DayLog.csv"))));
}

// Enough records that the archive takes several batches of steps.
constexpr int kLongArchive = 400000;

// SelectDev is left out, so this is true only once the run is reading or writing records.
bool Pumping(TForm1* form) {
  return Find<QTimer>(form, "ReadBase")->isActive() ||
         Find<QTimer>(form, "WriteBaseExport")->isActive();
}

// Handles events one at a time until the record pump waits on its timer, so
// that the test acts after the first batch of records, however fast the machine.
bool WaitUntilPumping(TForm1* form) {
  QElapsedTimer waited;
  waited.start();
  while (!Pumping(form) && waited.elapsed() < 10000) {
    // WaitForMoreEvents blocks for at most 10 ms when no event is pending, so the loop neither
    // spins nor overshoots the first batch by much. The 10-second bound keeps a run that never
    // pumps from hanging the test.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  // Checked again after the loop, so a timeout returns false and the caller's QVERIFY fails.
  return Pumping(form);
}

void RunTest::stopInTheMiddleLeavesTheTmpAndTheWindowUsable() {
  auto form = StartReady(kLongArchive);
  auto* start = Find<QPushButton>(form.get(), "StartExport");
  QTest::mouseClick(start, Qt::LeftButton);
  // The stop therefore lands after the first batch, while records are only partly written.
  QVERIFY(WaitUntilPumping(form.get()));
  QTest::mouseClick(Find<QPushButton>(form.get(), "StopExport"), Qt::LeftButton);

  const QString tmp = sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.tmp"));
  const QString csv = sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"));
  QVERIFY(!AnyTimerActive(form.get()));
  // The partial output stays in the .tmp file and no .csv exists. The .csv appears only when an
  // archive is exported whole.
  QVERIFY(QFile::exists(tmp));
  QVERIFY(!QFile::exists(csv));
  QVERIFY(QFileInfo(tmp).size() > 0);
  QVERIFY(start->isEnabled());
  QVERIFY(Find<QListWidget>(form.get(), "CheckListBox1")->isEnabled());
  const QStringList log = Lines(Find<QPlainTextEdit>(form.get(), "MemoLogControlExport"));
  QVERIFY(log.back().startsWith(QStringLiteral(" error: stop user export ")));

  // The same window exports the archive whole on the next start.
  QTest::mouseClick(start, Qt::LeftButton);
  // Up to 30 seconds are allowed for the 400000 records.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(csv), 30000);
  // The .tmp file is gone once the .csv has been written.
  QVERIFY(!QFile::exists(tmp));
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // The last message reports all 400000 records written, the size of the archive.
  QTRY_COMPARE(messages->item(messages->count() - 1)->text().mid(17),
               QStringLiteral(" >           суточный архив   400000  записано 400000"));
}

void RunTest::closingDuringARunAsksThenStopsIt() {
  auto form = StartReady(kLongArchive);
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  QVERIFY(WaitUntilPumping(form.get()));
  // "No": the window stays and the run goes on.
  answer_ = false;
  // close() returns false when the question is declined. The box was asked exactly once, as a
  // question with this text.
  QVERIFY(!form->close());
  QCOMPARE(boxes_.size(), 1);
  QCOMPARE(boxes_[0].kind, MessageBoxRequest::Kind::Question);
  QCOMPARE(boxes_[0].text, QStringLiteral("Прервать экспорт и закрыть программу?"));
  // The run is still going on its timers.
  QVERIFY(AnyTimerActive(form.get()));
  // "Yes": stopped as by StopExport, the control log says so.
  answer_ = true;
  // The second close asks again, so boxes_ reaches 2, and this time it is accepted.
  QVERIFY(form->close());
  QCOMPARE(boxes_.size(), 2);
  QVERIFY(!AnyTimerActive(form.get()));
  const QStringList log = Lines(Find<QPlainTextEdit>(form.get(), "MemoLogControlExport"));
  QVERIFY(log.back().startsWith(QStringLiteral(" error: stop user export ")));
  // As after StopExport, the partial .tmp file is left in place.
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.tmp"))));
}

// A ticked device whose directory went away: one fault, in red at the right of
// the status bar when the run ends; the next clean run clears it.
void RunTest::theEndOfARunSaysHowManyFaultsItHad() {
  auto form = StartReady(3);
  auto* faults = Find<QLabel>(form.get(), "RunFaults");
  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  const QString device = sandbox_->Path(QStringLiteral("base/net/device"));
  const QString away = sandbox_->Path(QStringLiteral("base/net/away"));
  // The directory is renamed before the start, so the ticked device has nothing to read.
  QVERIFY(QDir().rename(device, away));
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  QTRY_COMPARE(faults->text(), QStringLiteral("ошибок: 1"));
  QCOMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
  QCOMPARE(faults->palette().color(QPalette::WindowText), QColor(Qt::red));
  // A missing directory is counted in the label but raises no message box.
  QVERIFY(boxes_.isEmpty());

  QVERIFY(QDir().rename(away, device));
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // This is checked right after the click: the new start clears the label at once, before the run
  // ends.
  QVERIFY(faults->text().isEmpty());
  QTRY_VERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
  QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
  // A short wait lets any late update land before the final check that the clean run left the
  // label empty.
  QTest::qWait(20);
  QVERIFY(faults->text().isEmpty());
}

void RunTest::aDatabaseFaultIsShownInABoxAtTheEnd() {
  auto form = StartReady(3);
  Find<QCheckBox>(form.get(), "LoadDatabase")->setChecked(true);
  Find<QLineEdit>(form.get(), "DatabaseTarget")
      ->setText(sandbox_->Path(QStringLiteral("no such directory/archive.db")));
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // QTRY_COMPARE waits for the box that comes at the end of the run.
  QTRY_COMPARE(boxes_.size(), 1);
  QCOMPARE(boxes_[0].kind, MessageBoxRequest::Kind::Fault);
  QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("Загрузка в базу данных не удалась:\n")),
           qPrintable(boxes_[0].text));
  // The box text holds the reason between its heading line and the closing note that the CSV files
  // were written.
  QVERIFY(boxes_[0].text.endsWith(QStringLiteral("\n\nФайлы CSV записаны.")));
  QCOMPARE(Find<QLabel>(form.get(), "RunFaults")->text(), QStringLiteral("ошибок: 1"));
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
}

void RunTest::checkAndChartWaitForTheEndOfARun() {
  auto form = StartReady(kLongArchive);
  auto* check = Find<QPushButton>(form.get(), "CheckData");
  auto* chart = Find<QPushButton>(form.get(), "ShowChart");
  QVERIFY(check->isEnabled() && chart->isEnabled());
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // Both buttons are disabled as soon as the run starts, and StopExport gives them back.
  QVERIFY(!check->isEnabled() && !chart->isEnabled());
  QTest::mouseClick(Find<QPushButton>(form.get(), "StopExport"), Qt::LeftButton);
  QVERIFY(check->isEnabled() && chart->isEnabled());
}

// The acquisition program holds an archive while it appends: the run tries
// again on later timer events instead of holding up the window.
void RunTest::aHolderThatLetsGoIsWaitedForBetweenEvents() {
  auto form = StartReady(kLongArchive);
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  QVERIFY(WaitUntilPumping(form.get()));
  const QByteArray day = sandbox_->Path(QStringLiteral("base/net/device/#0/Day.XBB")).toUtf8();
  // The lock is taken on the archive being read, after the first batch, through a descriptor the
  // test holds.
  const int holder = open(day.constData(), O_RDONLY);
  // flock returns 0 once the exclusive lock is held.
  QCOMPARE(flock(holder, LOCK_EX), 0);
  // Back in the event loop with a try pending: the window is not held up.
  auto* read = Find<QTimer>(form.get(), "ReadBase");
  // The ReadBase timer is pending with an interval over 1 ms, so the next try is scheduled on the
  // timer while the test keeps processing events.
  QTRY_VERIFY(read->isActive() && read->interval() > 1);
  // Closing the descriptor releases the lock, and the run carries on at its next try.
  close(holder);

  const QString csv = sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"));
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(csv), 30000);
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // All 400000 records are written despite the wait.
  QTRY_COMPARE(messages->item(messages->count() - 1)->text().mid(17),
               QStringLiteral(" >           суточный архив   400000  записано 400000"));
}

int main(int argc, char** argv) {
  // main is written out so that an Application exists for the whole test run.
  Application app(argc, argv);
  // An English default locale makes locale-dependent formatting the same on every machine the
  // tests run on.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  RunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "run_test.moc"
