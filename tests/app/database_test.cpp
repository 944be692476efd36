// The window's database load: the check box and the target chosen in the
// settings panel, the load inside the run's steps, and its "Export.ini" section.
#include <sqlite3.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "app/application.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// The rows of a one-column query, as text.
QStringList Column(const QString& path, const char* sql) {
  // The file is opened read-only, so a missing database gives an empty list and the comparison
  // fails; no new file is created.
  QStringList values;
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
  }
  // Both calls run even when opening or preparing failed. SQLite's finalize and close accept a
  // null handle, and close also releases the handle SQLite returns from a failed open.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return values;
}

}  // namespace

// Each test starts from a fresh Sandbox and an empty DialogAnswers made in init. No file or queued
// dialog answer from one test reaches the next.
class DatabaseTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void theRunLoadsTheChosenFileAndSaysHowManyRowsWereNew();
  void theChoiceIsKeptInASectionOfItsOwn();
  void aTargetWithALineBreakKeepsTheStoredOne();

 private:
  std::unique_ptr<TForm1> Ready();

  std::unique_ptr<Sandbox> sandbox_;
  DialogAnswers dialogs_;
};

void DatabaseTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  // Any error box raised during these tests fails the running test, with the box's message as the
  // reason.
  Application::SetErrorBox([](const QString& message) { QFAIL(qPrintable(message)); });
}

void DatabaseTest::cleanup() { sandbox_.reset(); }

// A ticked device 1234 with three day records.
std::unique_ptr<TForm1> DatabaseTest::Ready() {
  const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
  const std::string dir = MakeDeviceDirectory(net, "device");
  WriteDeviceReestr(dir, 1234, 5, "01.02.10 10:00:00", 1, "Gas");
  std::vector<uint8_t> archive;
  // The record times step by 86400 seconds, so the three day records fall on three consecutive
  // days.
  for (int i = 0; i < 3; ++i) {
    AppendRecord(archive, DayRecordV4x{.number = i + 1, .time = 321926400u + 86400u * i, .vc = 10},
                 1234);
  }
  WriteArchiveFile(dir + "#0/Day.XBB", archive);
  WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net, "");
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  // This answer is taken by the file dialog that OpenBase opens. The base is chosen, and every
  // entry ticked with SpeedButton1, while the settings panel stays open.
  dialogs_.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // The settings panel is still open on return, so a test can set the database choice before
  // clicking CloseSetting.
  return form;
}

void DatabaseTest::theRunLoadsTheChosenFileAndSaysHowManyRowsWereNew() {
  auto form = Ready();
  const QString db = sandbox_->Path(QStringLiteral("home/archive.db"));
  // The second queued answer goes to the dialog opened by ChooseDatabase. Choosing a file both
  // ticks LoadDatabase and fills DatabaseTarget with the full path, as the checks below show.
  dialogs_.answers << db;
  Find<QPushButton>(form.get(), "ChooseDatabase")->click();
  // The request offers "archive.db" as the default file name.
  QCOMPARE(dialogs_.asked.back().fileName, QStringLiteral("archive.db"));
  QVERIFY(Find<QCheckBox>(form.get(), "LoadDatabase")->isChecked());
  QCOMPARE(Find<QLineEdit>(form.get(), "DatabaseTarget")->text(), db);
  Find<QPushButton>(form.get(), "CloseSetting")->click();

  // Two runs over the same archive. The first adds three rows. The second finds all three already
  // stored and reports 0 new rows.
  for (const char* rows : {"3", "0"}) {
    QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
    auto* status = Find<QStatusBar>(form.get(), "StatusBar");
    QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
    auto* messages = Find<QListWidget>(form.get(), "adv_comment");
    // mid(17) drops the 17-character "DD.MM.YY hh:mm:ss" time stamp that starts each message line.
    // The text then begins with its leading space.
    QCOMPARE(messages->item(messages->count() - 1)->text().mid(17),
             QStringLiteral(" >           в базу данных    %1       новых строк").arg(rows));
    // Clearing the status bar makes the next run's QTRY_COMPARE wait for that run's own completion
    // message instead of matching the one already shown.
    status->clearMessage();
  }
  // ORDER BY 1 sorts on the only selected column, so the result does not depend on storage order.
  // Three rows after two runs means the second run duplicated nothing.
  QCOMPARE(Column(db, "SELECT record_number FROM day_records ORDER BY 1"),
           (QStringList{"1", "2", "3"}));
  // The CSV file is still written next to the database load.
  QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
}

void DatabaseTest::theChoiceIsKeptInASectionOfItsOwn() {
  {
    auto form = Ready();
    // The controls are set directly. Closing the window at the end of this block saves them.
    Find<QCheckBox>(form.get(), "LoadDatabase")->setChecked(true);
    Find<QLineEdit>(form.get(), "DatabaseTarget")
        ->setText(QStringLiteral("host=/run/postgresql dbname=k19"));
    form->close();
  }
  // This read happens after the first window has been destroyed, so it sees what that window's
  // close wrote.
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  QVERIFY2(ini.contains("[MainFormExport_v.0.01]"), ini.constData());
  // The Database section holds these two keys in this order, each ending in "\n". The spaces
  // inside the target are kept as they are.
  QVERIFY2(ini.contains("[Database]\nLoadDatabase=1\nDatabaseTarget=host=/run/postgresql "
                        "dbname=k19\n"),
           ini.constData());
  // A second window reading the same settings restores both controls.
  auto again = StartWindow(dialogs_);
  QVERIFY(Find<QCheckBox>(again.get(), "LoadDatabase")->isChecked());
  QCOMPARE(Find<QLineEdit>(again.get(), "DatabaseTarget")->text(),
           QStringLiteral("host=/run/postgresql dbname=k19"));
}

// A line break would split the target's line of "Export.ini" and let the rest
// pass for entries of their own: the close keeps the target stored before.
void DatabaseTest::aTargetWithALineBreakKeepsTheStoredOne() {
  // This is the stored target that must survive. LoadDatabase starts at 0 so the saved 1 shows the
  // close did write the section.
  sandbox_->Write(QStringLiteral("settings/Export.ini"),
                  "[Database]\nLoadDatabase=0\nDatabaseTarget=/srv/k19.db\n");
  {
    auto form = StartWindow(dialogs_);
    Find<QCheckBox>(form.get(), "LoadDatabase")->setChecked(true);
    auto* target = Find<QLineEdit>(form.get(), "DatabaseTarget");
    target->setText(
        QStringLiteral("/srv/other.db\n[MainFormExport_v.0.01]\nEXPORT_DIR=/injected/"));
    // This confirms the field really holds a line break, so the close meets the case under test.
    QVERIFY(target->text().contains(QLatin1Char('\n')));
    form->close();
  }
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  // The saved file still starts with the Database section. LoadDatabase follows the check box, but
  // the target is the one stored before.
  QVERIFY2(ini.startsWith("[Database]\nLoadDatabase=1\nDatabaseTarget=/srv/k19.db\n"),
           ini.constData());
  // None of the text after the line break reaches the file, neither its section header nor its
  // EXPORT_DIR entry.
  QVERIFY2(!ini.contains("injected"), ini.constData());
}

QTEST_MAIN(DatabaseTest)
#include "database_test.moc"
