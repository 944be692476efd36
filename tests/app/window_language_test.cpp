// The window in the user's language: Ukrainian or English from the locale or
// from the settings panel's choice in "Export.ini", the event texts in the same
// language, Russian when nothing else is asked for; the chart and the data
// check windows with it.
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QValueAxis>
#include <QtTest>

#include "app/application.h"
#include "app/chart_window.h"
#include "app/check_table.h"
#include "check_fixture/check_base.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "window_support.h"

using namespace k19;
using namespace k19::test;

namespace {

// Two hours, a day's bar and a mark of each event class from 01.07.26 00:00.
ChartSeries TwoHours() {
  // The offsets below count from this start: +3600 is 01:00 and +7200 is 02:00 of the first day,
  // +86399 is its last second (24 × 3600 − 1), and +600 to +2400 are minutes 10 to 40.
  constexpr uint32_t kJuly1 = 836179200;
  ChartSeries s;
  // The extra brace level wraps the two hourly points of each quantity in one inner list; the
  // readout check below asks for the point at +3600, whose values are 2.5, 0.452 and 12.25.
  s.hour.consumption = {{{kJuly1 + 3600, 2.5}, {kJuly1 + 7200, 1.5}}};
  s.hour.pressure = {{{kJuly1 + 3600, 0.452}, {kJuly1 + 7200, 0.448}}};
  s.hour.temperature = {{{kJuly1 + 3600, 12.25}, {kJuly1 + 7200, 12.5}}};
  // One daily bar stamped at the day's last second, so its 48.5 is the "per day" value the readout
  // shows for the hour at 01:00 of the same day.
  s.dailyConsumption = {{kJuly1 + 86399, 48.5}};
  // One mark of each of the four event classes, so each class's series exists and its name reaches
  // SeriesNames.
  s.alarms = {{kJuly1 + 600, "a", EventClass::Alarm},
              {kJuly1 + 1200, "w", EventClass::Warning},
              {kJuly1 + 1800, "r", EventClass::Restore},
              {kJuly1 + 2400, "i", EventClass::Information}};
  return s;
}

// Each name of the chart's series once, in the chart's order.
QStringList SeriesNames(QChart* chart) {
  QStringList names;
  for (QAbstractSeries* s : chart->series()) {
    // Names stay in first-seen order and a repeated name is skipped, so the expected list holds
    // each name once even if the chart builds several series under one name.
    if (!names.contains(s->name())) names << s->name();
  }
  return names;
}

// Titles of the chart's visible vertical axes, in the chart's order; hidden axes are left out, so
// the expected list holds only the three titles a user sees.
QStringList AxisTitles(QChart* chart) {
  QStringList titles;
  for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
    if (axis->isVisible()) titles << axis->titleText();
  }
  return titles;
}

}  // namespace

// Each slot runs with a fresh sandbox from init, so the settings file and export directory of one
// test never reach the next; a slot ending in "_data" feeds the slot of the same name one row at a
// time.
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
  void theCheckAndTheChartSpeakTheWindowsLanguage_data();
  void theCheckAndTheChartSpeakTheWindowsLanguage();
  void theMainWindowsOwnTextsSpeakTheWindowsLanguage_data();
  void theMainWindowsOwnTextsSpeakTheWindowsLanguage();

 private:
  // Recreated in init: its constructor points K19EXPORT_HOME and HOME at new directories, so every
  // window built in a test reads and writes Export.ini and LOG_TEST there.
  std::unique_ptr<Sandbox> sandbox_;
  // Cleared per test so no queued answer or logged request is left from the previous test.
  DialogAnswers dialogs_;
};

void WindowLanguageTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  // Any error the application would show in a box fails the running test with that message instead
  // of waiting on a modal.
  Application::SetErrorBox([](const QString& message) { QFAIL(qPrintable(message)); });
  // LC_ALL is set empty so it does not outweigh the LC_MESSAGES each test sets; the locale rows
  // below expect an empty value to be passed over.
  qputenv("LC_ALL", "");
}

void WindowLanguageTest::cleanup() {
  sandbox_.reset();
  // Puts LC_MESSAGES back to Russian, so a test that sets no locale of its own starts from the
  // Russian texts.
  qputenv("LC_MESSAGES", "ru_RU.UTF-8");
}

void WindowLanguageTest::startsInUkrainianAndWritesUkrainianEventTexts() {
  // Ukrainian through LC_MESSAGES alone, with no Export.ini in the new sandbox to outweigh it.
  qputenv("LC_MESSAGES", "uk_UA.UTF-8");
  const std::string net = sandbox_->Path(QStringLiteral("base/net")).toStdString();
  // One device directory under base/net; the number 1234 written next reappears in the name of the
  // log file read at the end.
  const std::string dir = MakeDeviceDirectory(net, "device");
  WriteDeviceReestr(dir, 1234, 5, "01.02.10 10:00:00", 1, "Gas");
  std::vector<uint8_t> archive;
  // A single error record with code 0; the test expects it in the exported log under the Ukrainian
  // text for that code.
  AppendRecord(archive, ErrorRecordV4x{.number = 1, .time = 321926400u, .code = 0}, 1234);
  WriteArchiveFile(dir + "#0/Error.XBB", archive);
  // The network file that the queued dialog answer below points at.
  WriteNetQV(sandbox_->Path(QStringLiteral("base/NetQV.ini")).toStdString(), net, "");
  // The export directory must exist before the window starts, or the start reports it as missing.
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  // The only queued answer, taken by the first file dialog the window asks for, the one behind
  // OpenBase.
  dialogs_.answers << sandbox_->Path(QStringLiteral("base/NetQV.ini"));

  auto form = StartWindow(dialogs_);
  form->AttachRun();
  // Texts are checked before the settings panel opens and again inside it, so both the main view
  // and the panel are translated at start.
  QCOMPARE(Find<QPushButton>(form.get(), "StartExport")->text(),
           QStringLiteral("Виконати експорт"));
  QCOMPARE(Find<QPushButton>(form.get(), "Setting")->text(), QStringLiteral("Налаштування"));
  QCOMPARE(Find<QRadioButton>(form.get(), "AllLog")->text(), QStringLiteral("усі дати"));
  Find<QPushButton>(form.get(), "Setting")->click();
  QCOMPARE(Find<QCheckBox>(form.get(), "ErrorExport")->text(),
           QStringLiteral("Експорт аварійного архіву"));
  // The daily archive is then unticked and the error archive ticked, so the run writes the error
  // archive whose one record is checked at the end.
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QCheckBox>(form.get(), "DayExport")->setChecked(false);
  Find<QCheckBox>(form.get(), "ErrorExport")->setChecked(true);
  // The third OutputFormat entry is chosen before the run; the file read at the end has the .jsonl
  // ending.
  Find<QComboBox>(form.get(), "OutputFormat")->setCurrentIndex(2);
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  // The export runs without blocking the test, so the status text is polled by QTRY_COMPARE until
  // it shows the finished message or the default timeout passes.
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // The run's own lines follow the window's language too.
  QTRY_COMPARE(Find<QStatusBar>(form.get(), "StatusBar")->currentMessage(),
               QStringLiteral(" експорт завершено"));
  // The file name is built from the device number 1234, the "#0" subdirectory and the archive
  // kind.
  const QByteArray line = sandbox_->Read(QStringLiteral("home/LOG_TEST/1234#0_ErrorLog.jsonl"));
  // On failure the line read is printed, which shows what text the code 0 record got.
  QVERIFY2(line.contains(QStringLiteral("\"message\":\"Горяча перезагрузка\"").toUtf8()),
           line.constData());
}

// Rows set LC_ALL, LC_MESSAGES and LANG and name the export button's text: LC_ALL outweighs
// LC_MESSAGES, which outweighs LANG, and any language other than Ukrainian or English, and the C
// locale, give Russian.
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
  // LANG is empty here, so German from LC_MESSAGES is the only language asked for, and it falls to
  // Russian.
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
  // qputenv with an empty array sets the variable to an empty value rather than removing it; the
  // rows expect an empty one to be skipped in favour of the next.
  qputenv("LC_ALL", lcAll);
  qputenv("LC_MESSAGES", lcMessages);
  qputenv("LANG", lang);
  // The form is built but not shown; reading the text at once checks that the language is chosen
  // in the constructor.
  TForm1 form;
  QCOMPARE(Find<QPushButton>(&form, "StartExport")->text(), startExport);
}

void WindowLanguageTest::theChoiceInExportIniOutweighsTheLocale() {
  qputenv("LC_MESSAGES", "uk_UA.UTF-8");
  // Written into the sandbox's settings directory, where K19EXPORT_HOME points, before the form is
  // built.
  sandbox_->Write(QStringLiteral("settings/Export.ini"), "[Language]\nLanguage=en\n");
  TForm1 form;
  QCOMPARE(Find<QPushButton>(&form, "StartExport")->text(), QStringLiteral("Run the export"));
  // The settings panel's combo box shows the choice read from the file, not the locale's.
  QCOMPARE(Find<QComboBox>(&form, "WindowLanguage")->currentText(), QStringLiteral("English"));
}

void WindowLanguageTest::theChoiceIsKeptInASectionOfItsOwn() {
  {
    auto form = StartWindow(dialogs_);
    // A new sandbox has no Export.ini, so the combo box starts at index 0.
    QCOMPARE(Find<QComboBox>(form.get(), "WindowLanguage")->currentIndex(), 0);
    // Index 2 is the entry the file then records as "uk"; the check after this scope needs the
    // write done by the time the window closes and is destroyed.
    Find<QComboBox>(form.get(), "WindowLanguage")->setCurrentIndex(2);
    form->close();
  }
  const QByteArray ini = sandbox_->Read(QStringLiteral("settings/Export.ini"));
  // The whole "[Language]\nLanguage=uk\n" block must be present, so the key has to sit under a
  // section of that name and not inside another one.
  QVERIFY2(ini.contains("[Language]\nLanguage=uk\n"), ini.constData());
  // A second window built from the written file must come up in Ukrainian whatever the locale.
  TForm1 again;
  QCOMPARE(Find<QPushButton>(&again, "StartExport")->text(), QStringLiteral("Виконати експорт"));
}

// Both lists of each row are compared entry by entry with the lists built in the test, so their
// order must follow checkTexts and chartTexts.
void WindowLanguageTest::theCheckAndTheChartSpeakTheWindowsLanguage_data() {
  QTest::addColumn<QByteArray>("locale");
  // The check button; the check window's title, a header and its tooltip, the
  // archive and the findings of a row, buttons, status and the message line.
  QTest::addColumn<QStringList>("check");
  // The chart window's title, controls, readout, series and axes, and the
  // title of a chart without records.
  QTest::addColumn<QStringList>("chart");

  // Russian is the source: these are the window's texts as they always were.
  QTest::newRow("Russian")
      << QByteArray("ru_RU.UTF-8")
      << QStringList{
             "Проверка данных",
             "Пропуски, повторы, шаги времени назад и спады счётчика в архивах отмеченных "
             "приборов",
             "Проверка данных: все даты",
             "пропущено ч/сут",
             "Пропущено в разрывах: часов в часовом архиве, суток в суточном (missing)",
             "суточный",
             "часовой",
             "счётчик вниз: 2026-07-01 00:00:00 – 2026-07-01 01:00:00, 1",
             "разрыв: 2026-07-01 01:00:00 – 2026-07-01 03:00:00, 1",
             "обрыв: 2026-07-01 03:00:00 – …, 1",
             "График здесь",
             "Копировать",
             "проверено архивов: 4 из 4",
             " проверка данных завершена: архивов 4, с замечаниями 3",
         }
      << QStringList{
             "График - K19 № 1234",
             "Показать восстановления и сообщения",
             "Весь диапазон",
             "Показать весь диапазон дат (увеличение - выделить мышью)",
             "Сохранить PNG ...",
             "Наведите указатель на график: значения за час под ним",
             "01.07.26 01:00   расход за час: 2.5 м³   за сутки: 48.5 м³   "
             "давление: 0.452 МПа   температура: 12.25 °C",
             "Расход за сутки, м³|Расход за час, м³/ч|Давление, МПа|Температура, °C|Аварии|"
             "Предупреждения|Восстановления|Сообщения",
             "Расход, м³/ч (столбцы: сутки / 24)|Давление, МПа|Температура, °C",
             "K19 № 1234 - нет записей за выбранные даты",
         };
  // The Ukrainian finding lines keep the Russian row's times and counts; only the words change.
  QTest::newRow("Ukrainian")
      << QByteArray("uk_UA.UTF-8")
      << QStringList{
             "Перевірка даних",
             "Пропуски, повтори, кроки часу назад і спади лічильника в архівах позначених "
             "приладів",
             "Перевірка даних: усі дати",
             "пропущено год/діб",
             "Пропущено в розривах: годин у годинному архіві, діб у добовому (missing)",
             "добовий",
             "годинний",
             "лічильник вниз: 2026-07-01 00:00:00 – 2026-07-01 01:00:00, 1",
             "розрив: 2026-07-01 01:00:00 – 2026-07-01 03:00:00, 1",
             "обрив: 2026-07-01 03:00:00 – …, 1",
             "Графік тут",
             "Копіювати",
             "перевірено архівів: 4 з 4",
             " перевірку даних завершено: архівів 4, із зауваженнями 3",
         }
      << QStringList{
             "Графік - K19 № 1234",
             "Показати відновлення та повідомлення",
             "Весь діапазон",
             "Показати весь діапазон дат (збільшення - виділити мишею)",
             "Зберегти PNG ...",
             "Наведіть вказівник на графік: значення за годину під ним",
             "01.07.26 01:00   витрата за годину: 2.5 м³   за добу: 48.5 м³   "
             "тиск: 0.452 МПа   температура: 12.25 °C",
             "Витрата за добу, м³|Витрата за годину, м³/год|Тиск, МПа|Температура, °C|Аварії|"
             "Попередження|Відновлення|Повідомлення",
             "Витрата, м³/год (стовпці: доба / 24)|Тиск, МПа|Температура, °C",
             "K19 № 1234 - немає записів за вибрані дати",
         };
  // en_GB rather than the en_US of the locale rows, so any English locale is expected to give
  // English.
  QTest::newRow("English")
      << QByteArray("en_GB.UTF-8")
      << QStringList{
             "Data check",
             "Gaps, duplicates, clock steps back and counter drops in the archives of the "
             "ticked devices",
             "Data check: all dates",
             "missing h/days",
             "Missing in the gaps: hours in the hour archive, days in the day archive (missing)",
             "day",
             "hour",
             "counter down: 2026-07-01 00:00:00 – 2026-07-01 01:00:00, 1",
             "gap: 2026-07-01 01:00:00 – 2026-07-01 03:00:00, 1",
             "cut off: 2026-07-01 03:00:00 – …, 1",
             "Chart here",
             "Copy",
             "archives checked: 4 of 4",
             " data check finished: archives 4, with remarks 3",
         }
      << QStringList{
             "Chart - K19 № 1234",
             "Show recoveries and messages",
             "Whole range",
             "Show the whole date range (to zoom in, select with the mouse)",
             "Save PNG ...",
             "Point at the chart: the values of the hour under the pointer",
             "01.07.26 01:00   consumption per hour: 2.5 m³   per day: 48.5 m³   "
             "pressure: 0.452 MPa   temperature: 12.25 °C",
             "Consumption per day, m³|Consumption per hour, m³/h|Pressure, MPa|"
             "Temperature, °C|Alarms|Warnings|Recoveries|Messages",
             "Consumption, m³/h (bars: day / 24)|Pressure, MPa|Temperature, °C",
             "K19 № 1234 - no records for the chosen dates",
         };
}

void WindowLanguageTest::theCheckAndTheChartSpeakTheWindowsLanguage() {
  QFETCH(QByteArray, locale);
  QFETCH(QStringList, check);
  QFETCH(QStringList, chart);
  // Only LC_MESSAGES is set; LC_ALL stays empty from init.
  qputenv("LC_MESSAGES", locale);
  // The fixture's scratch directory holds the device archives; the test expects four of them,
  // three with findings.
  testing::CheckBase base;
  const std::string root = base.scratch.path();
  // NetQV.ini in the scratch root points at its "net" directory and is the answer queued for the
  // open-base dialog.
  WriteNetQV(root + "NetQV.ini", root + "net", "");
  dialogs_.answers << QString::fromStdString(root + "NetQV.ini");
  auto form = StartWindow(dialogs_);
  form->AttachRun();
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // HoureExport is ticked before the panel closes, after the device is chosen through OpenBase and
  // SpeedButton1.
  Find<QCheckBox>(form.get(), "HoureExport")->setChecked(true);
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  auto* button = Find<QPushButton>(form.get(), "CheckData");
  QTest::mouseClick(button, Qt::LeftButton);
  auto* table = Find<QTableWidget>(form.get(), "CheckRows");
  // Waits up to 10000 ms for both the fourth row and the end of the run; rows alone are not
  // enough, as the status label and last message line read below are expected to hold the final
  // counts.
  QVERIFY(QTest::qWaitFor([&] { return table->rowCount() == 4 && !form->DataCheck()->Running(); },
                          10000));
  table->setCurrentCell(1, 0);  // 305's hour archive, with three findings
  auto* details = Find<QListWidget>(form.get(), "CheckDetails");
  // Three or more findings are needed because the first three lines are compared with the three
  // expected ones.
  QVERIFY(details->count() >= 3);
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  // Column 8 is the header whose expected text is the "missing" count, column 3 of rows 0 and 1
  // holds the archive kind (day, then hour), and the last message line drops its first 17
  // characters, which the expected texts leave out.
  const QStringList checkTexts{button->text(),
                               button->toolTip(),
                               form->DataCheck()->windowTitle(),
                               table->horizontalHeaderItem(8)->text(),
                               table->horizontalHeaderItem(8)->toolTip(),
                               table->item(0, 3)->text(),
                               table->item(1, 3)->text(),
                               details->item(0)->text(),
                               details->item(1)->text(),
                               details->item(2)->text(),
                               Find<QPushButton>(form.get(), "CheckDetailChart")->text(),
                               Find<QPushButton>(form.get(), "CopyRows")->text(),
                               Find<QLabel>(form.get(), "CheckStatus")->text(),
                               messages->item(messages->count() - 1)->text().mid(17)};
  QCOMPARE(checkTexts, check);

  // Made while the main window's translator is in, as the chart button makes it.
  ChartWindow window(QStringLiteral("K19 № 1234"), TwoHours());
  // An empty ChartSeries gives a chart with no records, whose title is the last expected text.
  ChartWindow empty(QStringLiteral("K19 № 1234"), ChartSeries());
  auto* reset = Find<QPushButton>(&window, "ResetZoom");
  // The readout at 836179200 + 3600 traces TwoHours: 01:00 of the first day with 2.5 per hour,
  // 48.5 from the day bar, 0.452 and 12.25, each with its unit.
  const QStringList chartTexts{window.windowTitle(),
                               Find<QCheckBox>(&window, "ShowAllEvents")->text(),
                               reset->text(),
                               reset->toolTip(),
                               Find<QPushButton>(&window, "SavePng")->text(),
                               Find<QLabel>(&window, "Readout")->text(),
                               window.ReadoutAt(ChartWindow::AxisMs(836179200 + 3600)),
                               SeriesNames(window.Chart()).join(QLatin1Char('|')),
                               AxisTitles(window.Chart()).join(QLatin1Char('|')),
                               empty.Chart()->title()};
  QCOMPARE(chartTexts, chart);
}

void WindowLanguageTest::theMainWindowsOwnTextsSpeakTheWindowsLanguage_data() {
  // Each row's list is compared in order with the "shown" list built in the test, so both orders
  // must match.
  QTest::addColumn<QByteArray>("locale");
  // The date labels; the message lines of a missing export directory, of a
  // chosen path outside Windows-1251 and of one with a line break; the status
  // of a clicked entry; after an export whose database load fails: the
  // status, the device i of n, the fault count and the fault box's first and
  // last lines.
  QTest::addColumn<QStringList>("texts");

  // Russian is the source: these are the window's texts as they always were
  // (the date label's "c" is a Latin letter).
  QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8")
                           << QStringList{
                                  "c",
                                  "по",
                                  " каталог для экпорта не найден - ~/LOG_TEST/",
                                  " -------------------",
                                  " создайте новый путь",
                                  " путь содержит символы вне кодировки Windows-1251",
                                  " путь содержит перевод строки, Export.ini не сохранит его",
                                  " путь к базе  <base>/net/Dev4/",
                                  " экспорт завершен",
                                  "устройство 2 из 2",
                                  "ошибок: 1",
                                  "Загрузка в базу данных не удалась:",
                                  "Файлы CSV записаны.",
                              };
  QTest::newRow("Ukrainian") << QByteArray("uk_UA.UTF-8")
                             << QStringList{
                                    "з",
                                    "по",
                                    " каталог для експорту не знайдено - ~/LOG_TEST/",
                                    " -------------------",
                                    " створіть новий шлях",
                                    " шлях містить символи поза кодуванням Windows-1251",
                                    " шлях містить переведення рядка, Export.ini не збереже його",
                                    " шлях до бази  <base>/net/Dev4/",
                                    " експорт завершено",
                                    "пристрій 2 з 2",
                                    "помилок: 1",
                                    "Завантаження в базу даних не вдалося:",
                                    "Файли CSV записано.",
                                };
  QTest::newRow("English") << QByteArray("en_GB.UTF-8")
                           << QStringList{
                                  "from",
                                  "to",
                                  " export directory not found - ~/LOG_TEST/",
                                  " -------------------",
                                  " create a new path",
                                  " the path holds characters outside the Windows-1251 encoding",
                                  " the path holds a line break, which Export.ini cannot keep",
                                  " base path  <base>/net/Dev4/",
                                  " export finished",
                                  "device 2 of 2",
                                  "errors: 1",
                                  "Loading into the database failed:",
                                  "The CSV files are written.",
                              };
}

void WindowLanguageTest::theMainWindowsOwnTextsSpeakTheWindowsLanguage() {
  QFETCH(QByteArray, locale);
  QFETCH(QStringList, texts);
  // Only the message locale changes between rows; LC_ALL stays empty from init.
  qputenv("LC_MESSAGES", locale);
  testing::CheckBase base;
  const QString root = QString::fromStdString(base.scratch.path());
  // NetQV.ini points at the fixture's net directory; the first queued answer opens it.
  WriteNetQV(base.scratch.path() + "NetQV.ini", base.scratch.path() + "net", "");
  // Three answers in order: the base for OpenBase, then two export paths for the two BitBtn4
  // clicks, one holding a character outside Windows-1251 and one holding a line break; each is
  // expected to be refused with its own message line.
  dialogs_.answers << root + QStringLiteral("NetQV.ini")
                   << sandbox_->Path(QStringLiteral("家/log_export.log"))
                   << sandbox_->Path(QStringLiteral("out\nx/log_export.log"));
  QList<MessageBoxRequest> boxes;
  auto form = StartWindow(dialogs_);  // no "LOG_TEST" yet: the three lines of a missing one
  // Every message box request is recorded and answered with true, so the run never waits on a
  // modal and the fault box text can be read afterwards.
  form->SetMessageBox([&boxes](const MessageBoxRequest& request) {
    boxes << request;
    return true;
  });
  form->AttachRun();
  // Made only after the window started, so the start still reports LOG_TEST as missing but the
  // directory exists before the run.
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "BitBtn4")->click();
  Find<QPushButton>(form.get(), "BitBtn4")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  // A database target inside a directory that does not exist makes the load fail, giving the fault
  // box, the fault count of one and the status checked below.
  Find<QCheckBox>(form.get(), "LoadDatabase")->setChecked(true);
  Find<QLineEdit>(form.get(), "DatabaseTarget")
      ->setText(sandbox_->Path(QStringLiteral("no such directory/archive.db")));
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  auto* list = Find<QListWidget>(form.get(), "CheckListBox1");
  // A real click at the centre of item 1 in the list's viewport, so the list's click handling runs
  // as for a user and writes the entry's path to the status bar.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  auto* status = Find<QStatusBar>(form.get(), "StatusBar");
  // The fixture root differs per run, so it is replaced with "<base>/" to get a fixed expected
  // text.
  const QString entryStatus = status->currentMessage().replace(root, QStringLiteral("<base>/"));
  // The run starts its own list of messages: these are taken before it.
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  QCOMPARE(messages->count(), 5);
  // Each message line's first 17 characters are dropped, as the expected texts leave them out.
  const auto line = [messages](int row) { return messages->item(row)->text().mid(17); };
  // The first line names the export directory under HOME, shown as "~" to match the expected
  // "~/LOG_TEST/".
  const QStringList lines{line(0).replace(sandbox_->Home(), QStringLiteral("~")), line(1), line(2),
                          line(3), line(4)};
  QTest::mouseClick(Find<QPushButton>(form.get(), "StartExport"), Qt::LeftButton);
  // Waits for the one fault box and then for the fault label, so neither is read before the run
  // has set it.
  QTRY_COMPARE(boxes.size(), 1);
  QTRY_VERIFY(!Find<QLabel>(form.get(), "RunFaults")->text().isEmpty());
  // The box text is split at line breaks: section 0 is its first line and section -1 its last.
  const QString box = boxes[0].text;
  // The order follows each data row: date labels, the five message lines, the entry status, then
  // the run's status, progress, fault count and the box's first and last lines.
  const QStringList shown = QStringList{Find<QLabel>(form.get(), "Label1")->text(),
                                         Find<QLabel>(form.get(), "Label2")->text()} +
                            lines +
                            QStringList{entryStatus,
                          status->currentMessage(),
                          Find<QLabel>(form.get(), "RunProgress")->text(),
                          Find<QLabel>(form.get(), "RunFaults")->text(),
                          box.section(QLatin1Char('\n'), 0, 0),
                          box.section(QLatin1Char('\n'), -1)};
  QCOMPARE(shown, texts);
}

// QTEST_MAIN makes the application object and runs the private slots; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
