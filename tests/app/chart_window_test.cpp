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
#include <QGraphicsLineItem>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QValueAxis>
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
#include "demo/record_writer.h"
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


// Ten days from 01.07.26: consumption 2.5 m³ at even hours and 1.5 at odd
// ones, pressure 0.452 / 0.448, temperature 12.25 (none at 03.07 15:00), a
// day's 48.5 m³ closing each day at 23:59:59.
ChartSeries TenDays() {
  ChartSeries s;
  SeriesSegment consumption, pressure, temperature, temperatureAfter;
  for (uint32_t h = 0; h < 240; ++h) {
    const uint32_t t = kJuly1 + h * 3600;
    if (h > 0) consumption.push_back({t, h % 2 == 0 ? 2.5 : 1.5});
    pressure.push_back({t, h % 2 == 0 ? 0.452 : 0.448});
    if (h < 63) temperature.push_back({t, 12.25});
    if (h > 63) temperatureAfter.push_back({t, 12.25});
  }
  s.hour.consumption = {consumption};
  s.hour.pressure = {pressure};
  s.hour.temperature = {temperature, temperatureAfter};
  for (uint32_t d = 1; d < 10; ++d) s.dailyConsumption.push_back({kJuly1 + d * kDay + kDay - 1, 48.5});
  return s;
}

QList<QAbstractSeries*> SeriesNamed(QChart* chart, const QString& name) {
  QList<QAbstractSeries*> found;
  for (QAbstractSeries* s : chart->series()) {
    if (s->name() == name) found << s;
  }
  return found;
}

QList<QLegendMarker*> ShownMarkers(QChart* chart, const QString& name) {
  QList<QLegendMarker*> found;
  for (QLegendMarker* m : chart->legend()->markers()) {
    if (m->isVisible() && m->series()->name() == name) found << m;
  }
  return found;
}

// Where a time and a place on the hidden 0..1 scale of the marks are on the view.
QPoint OnView(ChartWindow* window, qreal axisMs, qreal height) {
  QChart* chart = window->Chart();
  auto* time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
  const QRectF plot = chart->plotArea();
  const QPointF inChart(plot.left() + (axisMs - time->min()) / (time->max() - time->min()) *
                                          plot.width(),
                        plot.top() + (1 - height) * plot.height());
  auto* view = window->findChild<QChartView*>(QStringLiteral("ChartView"));
  return view->mapFromScene(chart->mapToScene(inChart));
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
  void augustFromTheExportBarHas31DailyBars();
  void threeValueAxesAndVolumeShared();
  void tickLabelsAfterAZoomAreWholeUnits();
  void aLegendItemHidesAndShowsItsSeries();
  void theReadoutNamesEveryValueAtTheHour();
  void marksHaveAHitAreaAndRestoresAreAskedFor();
  void zoomedOutTheHourlyLineIsABandWithItsGaps();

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

// The export bar's "01.08.26:00 - 31.08.26:23" over a device that closes every
// day of August and the days either side: one bar per day of August.
void ChartWindowTest::augustFromTheExportBarHas31DailyBars() {
  const std::string root = sandbox_->Path(QStringLiteral("aug/")).toStdString();
  const std::string dir = MakeDeviceDirectory(root + "net", "Aug");
  WriteDeviceReestr(dir, 4321, 5, "01.09.26 10:00:00", 1, "Gas");
  constexpr uint32_t kAugust1 = 838857600;  // 2026-08-01 00:00:00
  std::vector<uint8_t> day;
  int32_t number = 1;
  for (uint32_t t = kAugust1 - kDay - 1; t < kAugust1 + 33 * kDay; t += kDay) {
    AppendRecord(day, DayRecordV4x{.number = number, .time = t, .vc = 100u * uint32_t(number)},
                 4321);
    ++number;
  }
  QVERIFY(WriteArchiveFile(dir + "#0/Day.XBB", day));
  WriteNetQV(root + "NetQV.ini", root + "net", "");
  dialogs_.answers << QString::fromStdString(root + "NetQV.ini");
  auto form = StartWindow(dialogs_);
  Find<QPushButton>(form.get(), "Setting")->click();
  Find<QPushButton>(form.get(), "OpenBase")->click();
  Find<QPushButton>(form.get(), "CloseSetting")->click();
  Find<QListWidget>(form.get(), "CheckListBox1")->setCurrentRow(0);
  Find<QLineEdit>(form.get(), "StartDate")->setText(QStringLiteral("01.08.26:00"));
  Find<QLineEdit>(form.get(), "EndDate")->setText(QStringLiteral("31.08.26:23"));
  Find<QPushButton>(form.get(), "ShowChart")->click();
  ChartWindow* window = OpenedChart();
  QVERIFY(window);
  auto* bars = qobject_cast<QAreaSeries*>(
      SeriesNamed(window->Chart(), QStringLiteral("Расход за сутки, м³")).value(0));
  QVERIFY(bars);
  QCOMPARE(bars->upperSeries()->count(), 31 * 4);
  // The first bar stands on 01.08, the last ends with 31.08.
  QCOMPARE(bars->upperSeries()->at(0).x(), ChartWindow::AxisMs(kAugust1 - 1));
  QCOMPARE(bars->upperSeries()->at(31 * 4 - 1).x(), ChartWindow::AxisMs(kAugust1 + 31 * kDay - 1));
  // 10 m³ a day, drawn as its mean hour on the volume axis.
  QCOMPARE(bars->upperSeries()->at(1).y(), 10.0 / 24);
  QVERIFY(errors_.isEmpty());
}

void ChartWindowTest::threeValueAxesAndVolumeShared() {
  ChartWindow window(QStringLiteral("axes"), TenDays());
  QChart* chart = window.Chart();
  QStringList titles;
  for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
    if (axis->isVisible()) titles << axis->titleText();
  }
  QCOMPARE(titles, (QStringList{QStringLiteral("Расход, м³/ч (столбцы: сутки / 24)"),
                                QStringLiteral("Давление, МПа"),
                                QStringLiteral("Температура, °C")}));
  // The hourly line and the daily bars on one axis.
  QAbstractAxis* hourly =
      SeriesNamed(chart, QStringLiteral("Расход за час, м³/ч")).value(0)->attachedAxes().value(1);
  QAbstractAxis* daily =
      SeriesNamed(chart, QStringLiteral("Расход за сутки, м³")).value(0)->attachedAxes().value(1);
  QVERIFY(hourly);
  QCOMPARE(hourly, daily);
  QCOMPARE(hourly->titleText(), QStringLiteral("Расход, м³/ч (столбцы: сутки / 24)"));
}

void ChartWindowTest::tickLabelsAfterAZoomAreWholeUnits() {
  ChartWindow window(QStringLiteral("ticks"), TenDays());
  window.resize(1000, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QChart* chart = window.Chart();
  auto* time = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
  // Every other midnight, counted from 01.01.2000 (01.07.26 is its 9678th day).
  QCOMPARE(time->categoriesLabels(),
           (QStringList{QStringLiteral("01.07.26"), QStringLiteral("03.07.26"),
                        QStringLiteral("05.07.26"), QStringLiteral("07.07.26"),
                        QStringLiteral("09.07.26")}));

  // A day either side of 05.07.26 05:00: every twelve hours (six would be
  // eight labels, more than the plot's width holds).
  window.ShowAround(kJuly1 + 4 * kDay + 5 * 3600);
  QCOMPARE(time->categoriesLabels(),
           (QStringList{QStringLiteral("04.07.26 12:00"), QStringLiteral("05.07.26 00:00"),
                        QStringLiteral("05.07.26 12:00"), QStringLiteral("06.07.26 00:00")}));

  // A rubber band ending at no whole hour: the labels still fall on whole
  // hours, and the value axes keep their round bounds and formats.
  auto* view = Find<QChartView>(&window, "ChartView");
  const QRectF plot = chart->plotArea();
  const QPoint from = view->mapFromScene(chart->mapToScene(plot.center())) - QPoint(97, 0);
  const QPoint to = from + QPoint(171, 30);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(view->viewport(), to);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  QVERIFY(time->max() - time->min() < 24 * 3600 * 1000.0);
  const QStringList labels = time->categoriesLabels();
  QVERIFY(labels.size() >= 2);
  for (const QString& label : labels) {
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.07\\.26 \\d\\d:00$")).match(label).hasMatch(),
             qPrintable(label));
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(time->endValue(label)));
    QCOMPARE(at.toString(QStringLiteral("dd.MM.yy HH:mm")), label);
    QCOMPARE(at.time().second(), 0);
  }
  struct Expected {
    const char* title;
    qreal min, max;
    int ticks;
    const char* format;
  };
  const Expected expected[] = {
      {"Расход, м³/ч (столбцы: сутки / 24)", 0, 2.5, 6, "%.1f"},  // hours to 2.5, bars 2.02
      {"Давление, МПа", 0.448, 0.452, 5, "%.3f"},
      {"Температура, °C", 12, 13.5, 4, "%.1f"},  // 12.25 alone: a degree above it
  };
  for (const Expected& e : expected) {
    QValueAxis* axis = nullptr;
    for (QAbstractAxis* a : chart->axes(Qt::Vertical)) {
      if (a->titleText() == QString::fromUtf8(e.title)) axis = qobject_cast<QValueAxis*>(a);
    }
    QVERIFY2(axis, e.title);
    QCOMPARE(axis->min(), e.min);
    QCOMPARE(axis->max(), e.max);
    QCOMPARE(axis->tickCount(), e.ticks);
    QCOMPARE(axis->labelFormat(), QString::fromLatin1(e.format));
  }
}

void ChartWindowTest::aLegendItemHidesAndShowsItsSeries() {
  ChartSeries series = TenDays();
  series.hour.pressure.push_back({{kJuly1 + 300 * 3600, 0.45}, {kJuly1 + 301 * 3600, 0.45}});
  ChartWindow window(QStringLiteral("legend"), series);
  window.show();
  QChart* chart = window.Chart();
  const QString pressure = QStringLiteral("Давление, МПа");
  QCOMPARE(SeriesNamed(chart, pressure).size(), 2);
  QList<QLegendMarker*> markers = ShownMarkers(chart, pressure);
  QCOMPARE(markers.size(), 1);
  emit markers[0]->clicked();
  for (QAbstractSeries* s : SeriesNamed(chart, pressure)) QVERIFY(!s->isVisible());
  // The item stays, greyed, to be clicked back.
  QCOMPARE(ShownMarkers(chart, pressure), markers);
  QCOMPARE(markers[0]->labelBrush().color().alphaF(), 0.4f);
  for (QAbstractSeries* s : SeriesNamed(chart, QStringLiteral("Температура, °C")))
    QVERIFY(s->isVisible());
  emit markers[0]->clicked();
  for (QAbstractSeries* s : SeriesNamed(chart, pressure)) QVERIFY(s->isVisible());
  QCOMPARE(markers[0]->labelBrush().color().alphaF(), 1.0f);
}

void ChartWindowTest::theReadoutNamesEveryValueAtTheHour() {
  ChartWindow window(QStringLiteral("readout"), TenDays());
  struct Case {
    uint32_t at;  // the pointer's device time
    QString readout;
  };
  const uint32_t july3 = kJuly1 + 2 * kDay;
  const Case cases[] = {
      {july3 + 14 * 3600 + 20 * 60,
       QStringLiteral("03.07.26 14:00   расход за час: 2.5 м³   за сутки: 48.5 м³   "
                      "давление: 0.452 МПа   температура: 12.25 °C")},
      // The hour without a temperature; past its half the next hour.
      {july3 + 14 * 3600 + 31 * 60,
       QStringLiteral("03.07.26 15:00   расход за час: 1.5 м³   за сутки: 48.5 м³   "
                      "давление: 0.448 МПа   температура: —")},
      // Midnight closes the hour before it, and stands in the next day's bar.
      {july3 + kDay,
       QStringLiteral("04.07.26 00:00   расход за час: 2.5 м³   за сутки: 48.5 м³   "
                      "давление: 0.452 МПа   температура: 12.25 °C")},
      // Before the first record: the first day has no bar, the first hour no consumption.
      {kJuly1 + 5 * 60,
       QStringLiteral("01.07.26 00:00   расход за час: —   за сутки: —   "
                      "давление: 0.452 МПа   температура: 12.25 °C")},
  };
  for (const Case& c : cases) {
    QCOMPARE(window.ReadoutAt(ChartWindow::AxisMs(c.at)), c.readout);
  }

  // The pointer over the plot moves the cursor line and writes the readout.
  window.resize(1000, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.ShowAround(july3 + 14 * 3600);
  auto* view = Find<QChartView>(&window, "ChartView");
  QTest::mouseMove(view->viewport(), OnView(&window, ChartWindow::AxisMs(july3 + 14 * 3600), 0.5));
  QTRY_COMPARE(Find<QLabel>(&window, "Readout")->text(), cases[0].readout);
  QGraphicsLineItem* cursor = nullptr;
  for (QGraphicsItem* item : window.Chart()->scene()->items()) {
    auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item);
    if (line && line->data(0) == QStringLiteral("ChartCursor")) cursor = line;
  }
  QVERIFY(cursor);
  QVERIFY(cursor->isVisible());
  const QPointF top = cursor->line().p1();
  QCOMPARE(view->mapFromScene(top).x(),
           OnView(&window, ChartWindow::AxisMs(july3 + 14 * 3600), 0.5).x());
}

void ChartWindowTest::marksHaveAHitAreaAndRestoresAreAskedFor() {
  ChartSeries series = TenDays();
  series.alarms = {{kJuly1 + 2 * kDay, "Авария : Давление больше Pmax", EventClass::Alarm},
                   {kJuly1 + 5 * kDay, "Давление в норме", EventClass::Restore},
                   {kJuly1 + 7 * kDay, "Горячая перезагрузка", EventClass::Information}};
  ChartWindow window(QStringLiteral("marks"), series);
  window.resize(1000, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* view = Find<QChartView>(&window, "ChartView");
  const QPoint mark = OnView(&window, ChartWindow::AxisMs(kJuly1 + 2 * kDay), 0.96);
  struct Case {
    QPoint offset;
    bool tip;
  };
  // The 12-px mark and 8 px around it.
  const Case cases[] = {{{13, 0}, true},   {{-13, 13}, true}, {{0, -14}, true},
                        {{17, 0}, false},  {{0, 40}, false},  {{-60, 0}, false}};
  for (const Case& c : cases) {
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::mouseMove(view->viewport(), mark + c.offset);
    if (c.tip) {
      QTRY_COMPARE(QToolTip::text(),
                   QStringLiteral("03.07.26 00:00:00\nАвария : Давление больше Pmax"));
      QVERIFY(QToolTip::isVisible());
    } else {
      QTest::qWait(50);
      QVERIFY2(!QToolTip::isVisible(), qPrintable(QString::number(c.offset.x())));
    }
  }
  // The tip stays while the pointer moves within the hit area, and goes beyond it.
  QTest::mouseMove(view->viewport(), mark + QPoint(-10, 5));
  QTRY_VERIFY(QToolTip::isVisible());
  QTest::mouseMove(view->viewport(), mark + QPoint(10, -5));
  QTest::qWait(50);
  QVERIFY(QToolTip::isVisible());
  QTest::mouseMove(view->viewport(), mark + QPoint(80, 80));
  QTRY_VERIFY(!QToolTip::isVisible());

  // Restores and information are off until asked for.
  auto* all = Find<QCheckBox>(&window, "ShowAllEvents");
  QCOMPARE(all->text(), QStringLiteral("Показать восстановления и сообщения"));
  QVERIFY(!all->isChecked());
  QChart* chart = window.Chart();
  const QString restores = QStringLiteral("Восстановления"), notes = QStringLiteral("Сообщения");
  QVERIFY(!SeriesNamed(chart, restores).value(0)->isVisible());
  QVERIFY(!SeriesNamed(chart, notes).value(0)->isVisible());
  QVERIFY(ShownMarkers(chart, restores).isEmpty());
  QCOMPARE(window.AlarmTextAt(ChartWindow::AxisMs(kJuly1 + 5 * kDay)), QString());
  all->click();
  QVERIFY(SeriesNamed(chart, restores).value(0)->isVisible());
  QVERIFY(SeriesNamed(chart, notes).value(0)->isVisible());
  QCOMPARE(ShownMarkers(chart, restores).size(), 1);
  QCOMPARE(ShownMarkers(chart, notes).size(), 1);
  QCOMPARE(window.AlarmTextAt(ChartWindow::AxisMs(kJuly1 + 5 * kDay)),
           QStringLiteral("Давление в норме"));
  QCOMPARE(window.AlarmTextAt(ChartWindow::AxisMs(kJuly1 + 7 * kDay)),
           QStringLiteral("Горячая перезагрузка"));
  all->click();
  QVERIFY(!SeriesNamed(chart, restores).value(0)->isVisible());
}

void ChartWindowTest::zoomedOutTheHourlyLineIsABandWithItsGaps() {
  // Sixty days of hours, 1 and 3 m³ in turn, with 02.08 and 03.08 missing.
  constexpr uint32_t kGapStart = kJuly1 + 32 * kDay, kGapEnd = kJuly1 + 34 * kDay;
  ChartSeries series;
  series.hour.consumption.resize(2);
  for (uint32_t h = 1; h < 60 * 24; ++h) {
    const uint32_t t = kJuly1 + h * 3600;
    if (t >= kGapStart && t < kGapEnd) continue;
    series.hour.consumption[t < kGapStart ? 0 : 1].push_back({t, h % 2 ? 1.0 : 3.0});
  }
  ChartWindow window(QStringLiteral("band"), series);
  window.resize(1000, 600);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QChart* chart = window.Chart();
  QAreaSeries* band = nullptr;
  QList<QAbstractSeries*> lines;
  for (QAbstractSeries* s : SeriesNamed(chart, QStringLiteral("Расход за час, м³/ч"))) {
    if (s->objectName() == QStringLiteral("HourBand")) {
      band = qobject_cast<QAreaSeries*>(s);
    } else {
      lines << s;
    }
  }
  QVERIFY(band);
  QCOMPARE(lines.size(), 2);
  QVERIFY(window.Banded());
  QVERIFY(band->isVisible());
  for (QAbstractSeries* s : lines) QVERIFY(!s->isVisible());
  QCOMPARE(ShownMarkers(chart, QStringLiteral("Расход за час, м³/ч")).size(), 1);

  // One low and one high per pixel column: the two values of the hours.
  const QList<QPointF> up = band->upperSeries()->points(), down = band->lowerSeries()->points();
  QCOMPARE(up.size(), down.size());
  QVERIFY(up.size() > 200);
  qreal highest = 0, lowest = 10;
  for (qsizetype i = 0; i < up.size(); ++i) {
    QCOMPARE(up[i].x(), down[i].x());
    highest = std::max(highest, up[i].y());
    lowest = std::min(lowest, down[i].y());
  }
  // A column of one hour is drawn a pixel high, so the top may be a pixel over.
  QVERIFY2(highest >= 3.0 && highest < 3.05, qPrintable(QString::number(highest)));
  QCOMPARE(lowest, 1.0);
  // Across the missing days (a column's width from their ends) the band has
  // two points only, and there both edges meet: nothing is filled there.
  const qreal gapFrom = ChartWindow::AxisMs(kGapStart + 2 * 3600);
  const qreal gapTo = ChartWindow::AxisMs(kGapEnd - 2 * 3600);
  int spans = 0;
  for (qsizetype i = 1; i < up.size(); ++i) {
    QVERIFY(up[i].x() <= gapFrom || up[i].x() >= gapTo);
    if (up[i - 1].x() <= gapFrom && up[i].x() >= gapTo) {
      ++spans;
      QCOMPARE(up[i - 1].y(), down[i - 1].y());
      QCOMPARE(up[i].y(), down[i].y());
    }
  }
  QCOMPARE(spans, 1);

  // Zoomed in to two days: the plain line again.
  window.ShowAround(kJuly1 + 10 * kDay);
  QVERIFY(!window.Banded());
  QVERIFY(!band->isVisible());
  for (QAbstractSeries* s : lines) QVERIFY(s->isVisible());
  QCOMPARE(ShownMarkers(chart, QStringLiteral("Расход за час, м³/ч")).size(), 1);
  Find<QPushButton>(&window, "ResetZoom")->click();
  QVERIFY(window.Banded());
}

int main(int argc, char** argv) {
  // The program's application: an error in a handler reaches the error box.
  Application app(argc, argv);
  ChartWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "chart_window_test.moc"
