// The window in the user's language: Ukrainian or English from the locale or
// from the settings panel's choice in "Export.ini", the event texts in the same
// language, Russian when nothing else is asked for.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include "app/application.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

class WindowLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsInUkrainianAndWritesUkrainianEventTexts();
  void theLocaleChoosesTheWindowsLanguage_data();
  void theLocaleChoosesTheWindowsLanguage();
  void theChoiceInExportIniOutweighsTheLocale();
  void theChoiceIsKeptInASectionOfItsOwn();

 private:
  std::unique_ptr<Sandbox> sandbox_;
  DialogAnswers dialogs_;
};

void WindowLanguageTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  Application::SetErrorBox([](const QString& message) { QFAIL(qPrintable(message)); });
  qputenv("LC_ALL", "");
}

void WindowLanguageTest::cleanup() {
  sandbox_.reset();
  qputenv("LC_MESSAGES", "ru_RU.UTF-8");
}

void WindowLanguageTest::startsInUkrainianAndWritesUkrainianEventTexts() {
  qputenv("LC_MESSAGES", "uk_UA.UTF-8");
  const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
  const std::string dir = MakeDeviceDirectory(net, "device");
  WriteDeviceReestr(dir, 1234, 5, "01.02.10 10:00:00", 1, "Gas");
  std::vector<uint8_t> archive;
  AppendRecord(archive, ErrorRecordV4x{.number = 1, .time = 321926400u, .code = 0}, 1234);
  WriteArchiveFile(dir + "#0/Error.XBB", archive);
  WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net, "");
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  dialogs_.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));

  auto form = StartWindow(dialogs_);
  form->AttachRun();
  QCOMPARE(Find<QPushButton>(form.get(), "StartExport")->text(),
           QStringLiteral("Виконати експорт"));
  QCOMPARE(Find<QPushButton>(form.get(), "Setting")->text(), QStringLiteral("Налаштування"));
  QCOMPARE(Find<QRadioButton>(form.get(), "AllLog")->text(), QStringLiteral("усі дати"));
  Find<QPushButton>(form.get(), "Setting")->click();
  QCOMPARE(Find<QCheckBox>(form.get(), "ErrorExport")->text(),
           QStringLiteral("Експорт аварійного архіву"));
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QCheckBox>(form.get(), "DayExport")->setChecked(false);
  Find<QCheckBox>(form.get(), "ErrorExport")->setChecked(true);
  Find<QComboBox>(form.get(), "OutputFormat")->setCurrentIndex(2);
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // The run's own lines follow the window's language too.
  QTRY_COMPARE(Find<QStatusBar>(form.get(), "StatusBar")->currentMessage(),
               QStringLiteral(" експорт завершено"));
  const QByteArray line = sandbox_->Read(QStringLiteral("home/LOG_TEST/1234#0_ErrorLog.jsonl"));
  QVERIFY2(line.contains(QStringLiteral("\"message\":\"Горяча перезагрузка\"").toUtf8()),
           line.constData());
}

void WindowLanguageTest::theLocaleChoosesTheWindowsLanguage_data() {
  QTest::addColumn<QByteArray>("lcAll");
  QTest::addColumn<QByteArray>("lcMessages");
  QTest::addColumn<QByteArray>("lang");
  QTest::addColumn<QString>("startExport");
  QTest::newRow("LANG English") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
                                << QStringLiteral("Run the export");
  QTest::newRow("LC_MESSAGES before LANG")
      << QByteArray() << QByteArray("uk_UA.UTF-8") << QByteArray("en_US.UTF-8")
      << QStringLiteral("Виконати експорт");
  QTest::newRow("LC_ALL before all")
      << QByteArray("ru_RU.UTF-8") << QByteArray("uk_UA.UTF-8") << QByteArray("en_US.UTF-8")
      << QStringLiteral("Выполнить экспорт");
  QTest::newRow("another language: Russian") << QByteArray() << QByteArray("de_DE.UTF-8")
                                             << QByteArray() << QStringLiteral("Выполнить экспорт");
  QTest::newRow("C: Russian") << QByteArray() << QByteArray() << QByteArray("C.UTF-8")
                              << QStringLiteral("Выполнить экспорт");
}

void WindowLanguageTest::theLocaleChoosesTheWindowsLanguage() {
  QFETCH(QByteArray, lcAll);
  QFETCH(QByteArray, lcMessages);
  QFETCH(QByteArray, lang);
  QFETCH(QString, startExport);
  qputenv("LC_ALL", lcAll);
  qputenv("LC_MESSAGES", lcMessages);
  qputenv("LANG", lang);
  TForm1 form;
  QCOMPARE(Find<QPushButton>(&form, "StartExport")->text(), startExport);
}

void WindowLanguageTest::theChoiceInExportIniOutweighsTheLocale() {
  qputenv("LC_MESSAGES", "uk_UA.UTF-8");
  sandbox_->Write(QStringLiteral("settings/Export.ini"), "[Language]\nLanguage=en\n");
  TForm1 form;
  QCOMPARE(Find<QPushButton>(&form, "StartExport")->text(), QStringLiteral("Run the export"));
  QCOMPARE(Find<QComboBox>(&form, "WindowLanguage")->currentText(), QStringLiteral("English"));
}

void WindowLanguageTest::theChoiceIsKeptInASectionOfItsOwn() {
  {
    auto form = StartWindow(dialogs_);
    QCOMPARE(Find<QComboBox>(form.get(), "WindowLanguage")->currentIndex(), 0);
    Find<QComboBox>(form.get(), "WindowLanguage")->setCurrentIndex(2);
    form->close();
  }
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  QVERIFY2(ini.contains("[Language]\nLanguage=uk\n"), ini.constData());
  TForm1 again;
  QCOMPARE(Find<QPushButton>(&again, "StartExport")->text(), QStringLiteral("Виконати експорт"));
}

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
