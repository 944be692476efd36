// The chart window opened from the main window for a device of the demo base:
// its series, the export bar's dates, the alarm texts, zoom, reset and PNG.
#include "app/chart_window.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCategoryAxis>
#include <QDateTime>
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QToolTip>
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

constexpr uint32_t kJuly1 = 836179200;  // 01/07/26 00:00:00 in device seconds
constexpr uint32_t kDay = 86400;

ChartWindow* OpenedChart() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* chart = qobject_cast<ChartWindow*>(w); chart && chart->isVisible()) return chart;
  }
  return nullptr;
}

// Points of every series of that name, segment by segment.
QList<int> SegmentSizes(QChart* chart, const QString& name) {
  QList<int> sizes;
  for (QAbstractSeries* s : chart->series()) {
    auto* line = qobject_cast<QXYSeries*>(s);
    if (line && s->name() == name) sizes << line->count();
  }
  return sizes;
}

// The time axis' range as dates (the axis counts ms since the epoch).
struct TimeRange {
  QCategoryAxis* axis;
  QDateTime min() const { return QDateTime::fromMSecsSinceEpoch(qint64(axis->min())); }
  QDateTime max() const { return QDateTime::fromMSecsSinceEpoch(qint64(axis->max())); }
};

TimeRange TimeAxis(QChart* chart) {
  return {qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst())};
}

}  // namespace

class ChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void init();
  void cleanup();

  void chartOfTheSelectedDeviceShowsItsArchives();
  void theExportBarsDatesLimitTheChart();
  void zoomResetAndPng();
  void openedAtATimeShowsADayEitherSide();
  void noSelectedDeviceIsAMessage();
  void gapsSplitTheLinesAndManyGapsBecomeDots();
  void aCheckRowOpensTheChartAtItsFirstGap();

 private:
  std::unique_ptr<TForm1> StartWithDemo();

  std::unique_ptr<Sandbox> sandbox_;
  DialogAnswers dialogs_;
  QStringList errors_;
};

void ChartWindowTest::init() {
  sandbox_ = std::make_unique<Sandbox>();
  dialogs_ = DialogAnswers();
  errors_.clear();
  Application::SetErrorBox([this](const QString& message) { errors_ << message; });
}

void ChartWindowTest::cleanup() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<ChartWindow*>(w)) w->close();
  }
  sandbox_.reset();
}

// The demo base with three days of records; its first device selected.
std::unique_ptr<TForm1> ChartWindowTest::StartWithDemo() {
  DemoBaseOptions options;
  options.days = 3;
  const DemoBase demo =
      WriteDemoBase(sandbox_->Path(QStringLiteral("demo/")).toStdString(), options);
  [&] { QVERIFY(demo.ok); }();
  dialogs_.answers << QString::fromStdString(demo.netqv);
  auto form = StartWindow(dialogs_);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  Find<QListWidget>(form.get(), "CheckListBox1")->setCurrentRow(0);
  return form;
}

void ChartWindowTest::chartOfTheSelectedDeviceShowsItsArchives() {
  auto form = StartWithDemo();
  Find<QPushButton>(form.get(), "ShowChart")->click();
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  QChart* chart = window->Chart();
  QVERIFY(window->windowTitle().startsWith(QStringLiteral("График - [ COM  ] K19 №")));
  // 72 hours without a gap: 71 differences; pressure and temperature at each.
  QCOMPARE(SegmentSizes(chart, QStringLiteral("Расход за час, м³/ч")), QList<int>{71});
  QCOMPARE(SegmentSizes(chart, QStringLiteral("Давление, МПа")), QList<int>{72});
  QCOMPARE(SegmentSizes(chart, QStringLiteral("Температура, °C")), QList<int>{72});
  // Three day records: two days of consumption, four outline points each.
  // (The other area is the hourly band, for a wider range.)
  bool bars = false;
  for (QAbstractSeries* s : chart->series()) {
    auto* area = qobject_cast<QAreaSeries*>(s);
    if (area && area->objectName() != QStringLiteral("HourBand")) {
      QCOMPARE(area->name(), QStringLiteral("Расход за сутки, м³"));
      QCOMPARE(area->upperSeries()->count(), 8);
      bars = true;
    }
  }
  QVERIFY(bars);
  // All dates: of the twelve events, the alarms (codes 7, 5, 1) and the
  // warnings (12, 14); the restart at the first hour and the restores are left out.
  QCOMPARE(SegmentSizes(chart, QStringLiteral("Аварии")), QList<int>{3});
  QCOMPARE(SegmentSizes(chart, QStringLiteral("Предупреждения")), QList<int>{2});
  QCOMPARE(window->AlarmTextAt(ChartWindow::AxisMs(kJuly1)), QString());
  const uint32_t firstAlarm = kJuly1 + 5 * 86400 + 7 * 3600 + 123;
  QCOMPARE(window->AlarmTextAt(ChartWindow::AxisMs(firstAlarm)),
           QStringLiteral("[ P > P max ] Авария : Давление больше Pmax,"));
  // The mouse resting on the first mark shows its time and text.
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QScatterSeries* marks = nullptr;
  for (QAbstractSeries* s : chart->series()) {
    if (s->name() == QStringLiteral("Аварии")) marks = qobject_cast<QScatterSeries*>(s);
  }
  QVERIFY(marks);
  auto* view = Find<QChartView>(window, "ChartView");
  const QPointF inChart = chart->mapToPosition(marks->at(0), marks);
  const QPoint onView = view->mapFromScene(chart->mapToScene(inChart));
  QTest::mouseMove(view->viewport(), onView);
  QTRY_COMPARE(QToolTip::text(),
               QStringLiteral("06.07.26 07:02:03\n[ P > P max ] Авария : Давление больше Pmax,"));
  QCOMPARE(TimeAxis(chart).min().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("01.07.26 00:00"));
  QVERIFY(errors_.isEmpty());
}

void ChartWindowTest::theExportBarsDatesLimitTheChart() {
  auto form = StartWithDemo();
  Find<QLineEdit>(form.get(), "StartDate")->setText(QStringLiteral("02/07/26:00"));
  Find<QLineEdit>(form.get(), "EndDate")->setText(QStringLiteral("02/07/26:23"));
  Find<QPushButton>(form.get(), "ShowChart")->click();
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  QCOMPARE(SegmentSizes(window->Chart(), QStringLiteral("Расход за час, м³/ч")), QList<int>{23});
  QCOMPARE(SegmentSizes(window->Chart(), QStringLiteral("Давление, МПа")), QList<int>{24});
  QCOMPARE(SegmentSizes(window->Chart(), QStringLiteral("Аварии")), QList<int>{});
  window->close();

  // A field that is not a date is reported as a run reports it.
  Find<QLineEdit>(form.get(), "EndDate")->setText(QStringLiteral("99/07/26:23"));
  QTest::mouseClick(Find<QPushButton>(form.get(), "ShowChart"), Qt::LeftButton);
  QCOMPARE(errors_.size(), 1);
  QVERIFY2(errors_[0].contains(QStringLiteral("99/07/26:23")), qPrintable(errors_[0]));
}

void ChartWindowTest::zoomResetAndPng() {
  auto form = StartWithDemo();
  Find<QPushButton>(form.get(), "ShowChart")->click();
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const TimeRange time = TimeAxis(window->Chart());
  const QDateTime fullMin = time.min(), fullMax = time.max();

  // A rubber band over the middle of the plot narrows the time axis only.
  auto* view = Find<QChartView>(window, "ChartView");
  const QRectF plot = window->Chart()->plotArea();
  const QPoint from = plot.center().toPoint() - QPoint(60, 0);
  const QPoint to = plot.center().toPoint() + QPoint(60, 20);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(view->viewport(), to);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  QVERIFY(time.min() > fullMin);
  QVERIFY(time.max() < fullMax);

  Find<QPushButton>(window, "ResetZoom")->click();
  QCOMPARE(time.min(), fullMin);
  QCOMPARE(time.max(), fullMax);

  const QString png = sandbox_->Path(QStringLiteral("chart.png"));
  window->SetSaveDialog([&](const QString&) { return png; });
  Find<QPushButton>(window, "SavePng")->click();
  QImage image(png);
  QVERIFY(!image.isNull());
  QCOMPARE(image.size(), view->size() * view->devicePixelRatio());
}

void ChartWindowTest::openedAtATimeShowsADayEitherSide() {
  auto form = StartWithDemo();
  form->OpenChart(0, kJuly1 + kDay + 5 * 3600);
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  const TimeRange time = TimeAxis(window->Chart());
  QCOMPARE(time.min().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("01.07.26 05:00"));
  QCOMPARE(time.max().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("03.07.26 05:00"));
}

void ChartWindowTest::noSelectedDeviceIsAMessage() {
  DialogAnswers dialogs;
  sandbox_->MakeDir(QStringLiteral("home/LOG_TEST"));
  auto form = StartWindow(dialogs);
  Find<QPushButton>(form.get(), "ShowChart")->click();
  QVERIFY(!OpenedChart());
  auto* messages = Find<QListWidget>(form.get(), "adv_comment");
  QCOMPARE(messages->count(), 1);
  QCOMPARE(messages->item(0)->text().mid(17),
           QStringLiteral(" для графика выберите прибор в списке"));
}

void ChartWindowTest::gapsSplitTheLinesAndManyGapsBecomeDots() {
  ChartSeries series;
  // Two stretches of pressure and a lone record between two gaps.
  series.hour.pressure = {{{kJuly1, 0.3}, {kJuly1 + 3600, 0.31}},
                          {{kJuly1 + 3 * 3600, 0.32}},
                          {{kJuly1 + 5 * 3600, 0.33}, {kJuly1 + 6 * 3600, 0.34}}};
  for (uint32_t h = 0; h < 301 * 2; h += 2) {
    series.hour.temperature.push_back({{kJuly1 + h * 3600, 5.0}});
  }
  ChartWindow window(QStringLiteral("gaps"), series);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QList<int> lines, dots;
  int legendMarkers = 0;
  for (QAbstractSeries* s : window.Chart()->series()) {
    for (QLegendMarker* marker : window.Chart()->legend()->markers(s)) {
      if (marker->isVisible()) ++legendMarkers;
    }
    if (s->name() == QStringLiteral("Давление, МПа")) {
      if (auto* scatter = qobject_cast<QScatterSeries*>(s)) {
        dots << scatter->count();
      } else {
        lines << qobject_cast<QLineSeries*>(s)->count();
      }
    }
    if (s->name() == QStringLiteral("Температура, °C")) {
      QVERIFY(qobject_cast<QScatterSeries*>(s));
      QCOMPARE(qobject_cast<QScatterSeries*>(s)->count(), 301);
    }
  }
  QCOMPARE(lines, (QList<int>{2, 2}));
  QCOMPARE(dots, QList<int>{1});
  // One legend entry per quantity, however many pieces it is drawn in.
  QCOMPARE(legendMarkers, 2);
  QCOMPARE(window.Chart()->title(), QStringLiteral("gaps"));
}

void ChartWindowTest::aCheckRowOpensTheChartAtItsFirstGap() {
  testing::CheckBase base;
  const std::string root = base.scratch.path();
  WriteNetQV(root + "NetQV.ini", root + "net", "");
  dialogs_.answers << QString::fromStdString(root + "NetQV.ini");
  auto form = StartWindow(dialogs_);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "SpeedButton1")->click();
  Find<QCheckBox>(form.get(), "DayExport")->setChecked(false);
  Find<QCheckBox>(form.get(), "HoureExport")->setChecked(true);
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  QTest::mouseClick(Find<QPushButton>(form.get(), "CheckData"), Qt::LeftButton);
  auto* table = Find<QTableWidget>(form.get(), "CheckRows");
  QTRY_VERIFY(table->rowCount() == 2 && !form->DataCheck()->Running());

  // The hour archive of 1234: its first gap opens after 01.07.26 02:00.
  table->sortItems(0, Qt::DescendingOrder);
  QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1234"));
  table->setCurrentCell(0, 2);
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Return);
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  QCOMPARE(window->windowTitle(),
           QStringLiteral("График - [ COM  ] K19 № 1234   [ 01.12.26 10:00:00 ] #0  Gas"));
  const TimeRange time = TimeAxis(window->Chart());
  QCOMPARE(time.min().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("30.06.26 02:00"));
  QCOMPARE(time.max().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("02.07.26 02:00"));
  window->close();

  // The v3x device's row: its gap opens after 01:00.
  table->setCurrentCell(1, 2);
  QTest::keyClick(table, Qt::Key_Return);
  window = OpenedChart();
  QVERIFY(window);
  QCOMPARE(TimeAxis(window->Chart()).min().toString(QStringLiteral("dd.MM.yy HH:mm")),
           QStringLiteral("30.06.26 01:00"));
}

int main(int argc, char** argv) {
  // The program's application: an error in a handler reaches the error box.
  Application app(argc, argv);
  ChartWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "chart_window_test.moc"
