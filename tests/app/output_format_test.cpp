// The window's file format: chosen in the settings panel, applied by the run,
// kept in "Export.ini"'s own section; the described files when never chosen.
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "app/application.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

// Each test starts from a fresh Sandbox and an empty DialogAnswers. Any error box fails the test.
class OutputFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void theChosenFormatIsExportedAndKept();
  void neverChosenLeavesExportIniWithoutTheSection();

 private:
  std::unique_ptr<TForm1> Ready();
  void Export(TForm1* form);

  std::unique_ptr<Sandbox> sandbox_;
  DialogAnswers dialogs_;
};

void OutputFormatTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  Application::SetErrorBox([](const QString& message) { QFAIL(qPrintable(message)); });
}

void OutputFormatTest::cleanup() { sandbox_.reset(); }

// A ticked device 1234 with one day record of 15.03.10 00:00:00.
std::unique_ptr<TForm1> OutputFormatTest::Ready() {
  const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
  const std::string dir = MakeDeviceDirectory(net, "device");
  WriteDeviceReestr(dir, 1234, 5, "01.02.10 10:00:00", 1, "Gas");
  std::vector<uint8_t> archive;
  AppendRecord(archive, DayRecordV4x{.number = 1, .time = 321926400u, .vc = 10}, 1234);
  WriteArchiveFile(dir + "#0/Day.XBB", archive);
  WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net, "");
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  // The queued answer is taken by the dialog that OpenBase opens. SpeedButton1 then ticks the only
  // entry.
  dialogs_.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // The settings panel is still open on return, so a test can change OutputFormat before Export
  // closes it.
  return form;
}

void OutputFormatTest::Export(TForm1* form) {
  // Closing the settings panel first re-enables the list before the run starts. QTRY_COMPARE then
  // processes events until the run's completion message appears or its timeout ends.
  Find<QPushButton>(form, "CloseSetting")->click();
  QTest::mouseClick(Find<QPushButton>(form, "StartExport"), Qt::LeftButton);
  auto* status = Find<QStatusBar>(form, "StatusBar");
  QTRY_COMPARE(status->currentMessage(), QStringLiteral(" экспорт завершен"));
}

void OutputFormatTest::theChosenFormatIsExportedAndKept() {
  {
    auto form = Ready();
    auto* format = Find<QComboBox>(form.get(), "OutputFormat");
    // The format starts at index 0. Index 2 selects JSON Lines, as the .jsonl file and the saved
    // Format=jsonl show.
    QCOMPARE(format->currentIndex(), 0);
    format->setCurrentIndex(2);
    Export(form.get());
    // The whole file is a single object for the single record, ended by "\r\n". Its delta fields
    // are null.
    QCOMPARE(sandbox_->Read(QStringLiteral("home/LOG_TEST/1234#0_DayLog.jsonl")),
             QByteArray("{\"serial\":1234,\"module\":\"#0\",\"record_number\":1,"
                        "\"device_time\":\"2010-03-15T00:00:00\",\"vk_global\":0,"
                        "\"vw_global\":0,\"vc_global\":1,\"aw_global\":0,\"ac_global\":0,"
                        "\"vk_delta\":null,\"vw_delta\":null,\"vc_delta\":null,"
                        "\"aw_delta\":null,\"ac_delta\":null,\"temp\":-273.15,\"press\":0,"
                        "\"k\":null}\r\n"));
    form->close();
  }
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  // The Output section stores Separator as well, although only the format was changed.
  QVERIFY2(ini.contains("[Output]\nFormat=jsonl\nSeparator=,\n"), ini.constData());
  auto again = StartWindow(dialogs_);
  // A new window restores the chosen index from Export.ini.
  QCOMPARE(Find<QComboBox>(again.get(), "OutputFormat")->currentIndex(), 2);
}

void OutputFormatTest::neverChosenLeavesExportIniWithoutTheSection() {
  {
    auto form = Ready();
    Export(form.get());
    // With no format chosen, the run writes the CSV file.
    QVERIFY(QFile::exists(sandbox_->Path(QStringLiteral("home/LOG_TEST/1234#0_DayLog.csv"))));
    form->close();
  }
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  // A format that was never chosen leaves no Output section at all, not even one filled with
  // defaults.
  QVERIFY2(!ini.contains("[Output]"), ini.constData());
}

QTEST_MAIN(OutputFormatTest)
#include "output_format_test.moc"
