// The chart window: the series of the core as Qt Charts series, one line per
// segment so that no line crosses a gap.
#include "app/chart_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace k19 {
namespace {

constexpr uint32_t kDaySeconds = 86400;
constexpr qreal kAlarmHeight = 0.96;  // marks near the top of the plot
constexpr size_t kMaxLineSegments = 300;

struct Range {
  qreal low = std::numeric_limits<qreal>::max();
  qreal high = std::numeric_limits<qreal>::lowest();
  void Add(qreal v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

QValueAxis* ValueAxis(const QString& title, const QColor& color) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLinePenColor(color);
  axis->setLabelsColor(color);
  axis->setTitleBrush(color);
  axis->setLabelFormat(QStringLiteral("%.4g"));
  return axis;
}

void SetValueRange(QValueAxis* axis, Range range, bool fromZero) {
  if (range.Empty()) range = {0, 1};
  if (fromZero) range.Add(0);
  if (range.low == range.high) range = {range.low - 1, range.high + 1};
  axis->setRange(range.low, range.high);
  axis->applyNiceNumbers();
}

// Shows a series in the legend once, however many segments it has.
void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

qreal ChartWindow::AxisMs(uint32_t deviceSeconds) {
  // The device clock has no time zone: its wall time is shown as local wall
  // time. One conversion per day keeps a year of hours fast.
  static thread_local uint32_t cachedDay = std::numeric_limits<uint32_t>::max();
  static thread_local qint64 dayStartMs = 0;
  const uint32_t day = deviceSeconds / kDaySeconds;
  if (day != cachedDay) {
    // The device's four-year cycle agrees with the calendar from 2000 to 2099.
    dayStartMs = QDateTime(QDate(2000, 1, 1).addDays(day), QTime(0, 0)).toMSecsSinceEpoch();
    cachedDay = day;
  }
  return static_cast<qreal>(dayStartMs) + (deviceSeconds % kDaySeconds) * 1000.0;
}

ChartWindow::ChartWindow(const QString& title, const ChartSeries& series, QWidget* parent)
    : QWidget(parent), chart_(new QChart), view_(new QChartView(chart_, this)) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(QStringLiteral("График - ") + title);
  chart_->setTitle(title);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  time_ = new QDateTimeAxis;
  time_->setFormat(QStringLiteral("dd.MM.yy HH:mm"));
  time_->setTickCount(7);
  chart_->addAxis(time_, Qt::AlignBottom);

  AddHourSeries(series);
  AddDailyBars(series);
  AddAlarms(series);
  ConnectLegend();
  if (fullStart_ > fullEnd_) {
    // No record in the range: an empty day rather than the epoch.
    fullStart_ = fullEnd_ = AxisMs(kDaySeconds / 2);
    chart_->setTitle(title + QStringLiteral(" - нет записей за выбранные даты"));
  }
  if (fullStart_ == fullEnd_) {
    fullStart_ -= kDaySeconds * 500.0;
    fullEnd_ += kDaySeconds * 500.0;
  }
  ResetZoom();

  view_->setObjectName(QStringLiteral("ChartView"));
  view_->setRenderHint(QPainter::Antialiasing, false);
  // Only the time axis zooms: the values keep their scale.
  view_->setRubberBand(QChartView::HorizontalRubberBand);
  reset_ = new QPushButton(QStringLiteral("Весь диапазон"), this);
  reset_->setObjectName(QStringLiteral("ResetZoom"));
  reset_->setToolTip(QStringLiteral("Показать весь диапазон дат (увеличение - выделить мышью)"));
  save_ = new QPushButton(QStringLiteral("Сохранить PNG ..."), this);
  save_->setObjectName(QStringLiteral("SavePng"));
  // Enter presses the focused button, as in the main window.
  for (QPushButton* button : {reset_, save_}) button->setAutoDefault(true);
  connect(reset_, &QPushButton::clicked, this, [this] { ResetZoom(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveClick(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset_);
  buttons->addWidget(save_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  resize(1000, 600);
}

void ChartWindow::AddHourSeries(const ChartSeries& series) {
  struct Line {
    const std::vector<SeriesSegment>* segments;
    QString name;
    QString unit;
    QColor color;
    Qt::Alignment side;
    bool fromZero;
  };
  const Line lines[] = {
      {&series.hour.consumption, QStringLiteral("Расход за час"), QStringLiteral("м³/ч"),
       QColor(0, 0, 160), Qt::AlignLeft, true},
      {&series.hour.pressure, QStringLiteral("Давление"), QStringLiteral("МПа"), QColor(0, 130, 0),
       Qt::AlignRight, false},
      {&series.hour.temperature, QStringLiteral("Температура"), QStringLiteral("°C"),
       QColor(200, 90, 0), Qt::AlignRight, false},
  };
  for (const Line& line : lines) {
    QValueAxis* axis = ValueAxis(line.unit, line.color);
    chart_->addAxis(axis, line.side);
    Range values;
    // Every line series costs its own drawing: past a few hundred segments an
    // archive full of gaps is shown as dots, which cross no gap either. A
    // lone record between two gaps is a dot too, as a line of one point
    // would not show.
    const bool asDots = line.segments->size() > kMaxLineSegments;
    QList<QPointF> dots;
    bool legend = true;
    for (const SeriesSegment& segment : *line.segments) {
      QList<QPointF> points;
      points.reserve(static_cast<qsizetype>(segment.size()));
      for (const SeriesPoint& p : segment) {
        const qreal x = AxisMs(p.time);
        points.append(QPointF(x, p.value));
        values.Add(p.value);
        Extend(x);
      }
      if (asDots || points.size() == 1) {
        dots += points;
        continue;
      }
      auto* s = new QLineSeries;
      s->replace(points);
      AddValueSeries(s, line.name + QStringLiteral(", ") + line.unit, line.color, axis, legend);
      legend = false;
    }
    if (!dots.isEmpty()) {
      auto* s = new QScatterSeries;
      s->setMarkerSize(4);
      s->setBorderColor(line.color);
      s->replace(dots);
      AddValueSeries(s, line.name + QStringLiteral(", ") + line.unit, line.color, axis, legend);
    }
    SetValueRange(axis, values, line.fromZero);
  }
}

void ChartWindow::AddValueSeries(QXYSeries* series, const QString& name, const QColor& color,
                                 QValueAxis* axis, bool inLegend) {
  series->setName(name);
  series->setColor(color);
  chart_->addSeries(series);
  series->attachAxis(time_);
  series->attachAxis(axis);
  if (!inLegend) HideFromLegend(chart_, series);
}

void ChartWindow::AddDailyBars(const ChartSeries& series) {
  if (series.dailyConsumption.empty()) return;
  // Each bar spans the day that its record closes.
  auto* outline = new QLineSeries;
  QList<QPointF> points;
  Range values;
  for (const SeriesPoint& p : series.dailyConsumption) {
    const qreal end = AxisMs(p.time);
    const qreal start = end - kDaySeconds * 1000.0;
    points << QPointF(start, 0) << QPointF(start, p.value) << QPointF(end, p.value)
           << QPointF(end, 0);
    values.Add(p.value);
    Extend(start);
    Extend(end);
  }
  outline->replace(points);
  auto* bars = new QAreaSeries(outline);
  outline->setParent(bars);  // the area series does not own the line it fills under
  bars->setName(QStringLiteral("Расход за сутки, м³"));
  const QColor color(90, 140, 220);
  bars->setColor(QColor(color.red(), color.green(), color.blue(), 70));
  bars->setBorderColor(color);
  QValueAxis* axis = ValueAxis(QStringLiteral("м³/сут"), color);
  chart_->addAxis(axis, Qt::AlignLeft);
  // Behind the lines.
  chart_->addSeries(bars);
  bars->attachAxis(time_);
  bars->attachAxis(axis);
  SetValueRange(axis, values, true);
}

// Alarms red, warnings orange; restores and information are no alarm and stay
// off the chart, so a mark always means something went wrong.
void ChartWindow::AddAlarms(const ChartSeries& series) {
  struct Marks {
    EventClass eventClass;
    const char* name;
    QColor color;
  };
  const Marks kinds[] = {{EventClass::Alarm, "Аварии", QColor(210, 0, 0)},
                         {EventClass::Warning, "Предупреждения", QColor(255, 140, 0)}};
  QValueAxis* axis = nullptr;
  for (const Marks& kind : kinds) {
    QList<QPointF> points;
    for (const AlarmMark& alarm : series.alarms) {
      if (alarm.eventClass != kind.eventClass) continue;
      const qreal x = AxisMs(alarm.time);
      QString& text = alarmTexts_[static_cast<qint64>(x)];
      if (text.isEmpty()) {
        points << QPointF(x, kAlarmHeight);
      } else {
        text += QLatin1Char('\n');
      }
      text += QString::fromUtf8(alarm.text.data(), static_cast<qsizetype>(alarm.text.size()));
      Extend(x);
    }
    if (points.isEmpty()) continue;
    if (!axis) {
      axis = new QValueAxis;
      axis->setRange(0, 1);
      axis->setVisible(false);
      chart_->addAxis(axis, Qt::AlignRight);
    }
    auto* marks = new QScatterSeries;
    marks->setName(QString::fromUtf8(kind.name));
    marks->setColor(kind.color);
    marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    marks->setMarkerSize(12);
    marks->replace(points);
    chart_->addSeries(marks);
    marks->attachAxis(time_);
    marks->attachAxis(axis);
    connect(marks, &QScatterSeries::hovered, this, [this](const QPointF& point, bool state) {
      if (!state) return;  // the tip stays until the pointer moves well away
      const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(point.x()));
      QToolTip::showText(QCursor::pos(),
                         at.toString(QStringLiteral("dd.MM.yy HH:mm:ss")) + QLatin1Char('\n') +
                             AlarmTextAt(point.x()),
                         view_);
    });
  }
}

// A click on a legend item hides its series or shows it again; the item stays,
// greyed, so that it can be clicked back.
void ChartWindow::ConnectLegend() {
  for (QLegendMarker* marker : chart_->legend()->markers()) {
    if (!marker->isVisible()) continue;  // a later segment of a line: its first speaks for it
    connect(marker, &QLegendMarker::clicked, this, [this, marker] {
      // A line broken at gaps is one series per segment, all of one name.
      const bool show = !marker->series()->isVisible();
      for (QAbstractSeries* series : chart_->series()) {
        if (series->name() == marker->series()->name()) series->setVisible(show);
      }
      for (QLegendMarker* m : chart_->legend()->markers()) {
        if (m->series()->name() == marker->series()->name()) m->setVisible(m == marker);
      }
      QColor label = marker->labelBrush().color();
      label.setAlphaF(show ? 1.0f : 0.4f);
      marker->setLabelBrush(label);
    });
  }
}

void ChartWindow::Extend(qreal x) {
  fullStart_ = std::min(fullStart_, x);
  fullEnd_ = std::max(fullEnd_, x);
}

QString ChartWindow::AlarmTextAt(qreal axisMs) const {
  const auto found = alarmTexts_.find(static_cast<qint64>(axisMs));
  return found == alarmTexts_.end() ? QString() : found->second;
}

void ChartWindow::ShowAround(uint32_t deviceSeconds) {
  const qreal at = AxisMs(deviceSeconds);
  time_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at - kDaySeconds * 1000.0)),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at + kDaySeconds * 1000.0)));
}

void ChartWindow::ResetZoom() {
  chart_->zoomReset();
  time_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(fullStart_)),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(fullEnd_)));
}

void ChartWindow::SetSaveDialog(std::function<QString(const QString&)> dialog) {
  saveDialog_ = std::move(dialog);
}

void ChartWindow::SaveClick() {
  const QString suggested = QStringLiteral("chart.png");
  const QString path = saveDialog_ ? saveDialog_(suggested)
                                   : QFileDialog::getSaveFileName(this, QString(), suggested,
                                                                  QStringLiteral("PNG (*.png)"));
  if (!path.isEmpty()) SavePng(path);
}

bool ChartWindow::SavePng(const QString& path) { return view_->grab().save(path, "PNG"); }

}  // namespace k19
