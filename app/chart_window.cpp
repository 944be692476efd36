// The chart window: the series of the core as Qt Charts series, one line per
// segment so that no line crosses a gap; ticks, readout and band from
// check/chart_axis.
#include "app/chart_window.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGraphicsLineItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

#include "chart/chart_axis.h"

namespace k19 {
namespace {

constexpr uint32_t kDaySeconds = 86400;
constexpr uint32_t kHourSeconds = 3600;
constexpr qreal kAlarmHeight = 0.96;  // marks near the top of the plot
constexpr int kMarkSize = 12;
constexpr int kHitMargin = 8;  // pixels around a mark that still show its tip
constexpr size_t kMaxLineSegments = 300;
constexpr int kValueTicks = 6;
constexpr int kPixelsPerTimeLabel = 110;  // "dd.MM.yy HH:mm" and some air
// Past this span an hour is below a pixel and the line turns into a smear
// that hides the daily bars: the band shows the same in one shape.
constexpr qreal kBandAfterMs = 21.0 * kDaySeconds * 1000.0;

// Names of series that more than one place gives: translated where they are used.
constexpr const char* kConsumptionName =
    QT_TRANSLATE_NOOP("k19::ChartWindow", "Расход за час, м³/ч");
constexpr const char* kDailyName = QT_TRANSLATE_NOOP("k19::ChartWindow", "Расход за сутки, м³");
constexpr const char* kPressureName = QT_TRANSLATE_NOOP("k19::ChartWindow", "Давление, МПа");
constexpr const char* kTemperatureName = QT_TRANSLATE_NOOP("k19::ChartWindow", "Температура, °C");

struct Range {
  qreal low = std::numeric_limits<qreal>::max();
  qreal high = std::numeric_limits<qreal>::lowest();
  void Add(qreal v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

// The points of a quantity sorted by time, segments flattened.
std::vector<SeriesPoint> ByTime(const std::vector<SeriesSegment>& segments) {
  std::vector<SeriesPoint> points;
  for (const SeriesSegment& s : segments) points.insert(points.end(), s.begin(), s.end());
  std::stable_sort(points.begin(), points.end(),
                   [](const SeriesPoint& a, const SeriesPoint& b) { return a.time < b.time; });
  return points;
}

// The last point at `time`, if any.
const SeriesPoint* At(const std::vector<SeriesPoint>& points, uint32_t time) {
  auto it = std::upper_bound(points.begin(), points.end(), time,
                             [](uint32_t t, const SeriesPoint& p) { return t < p.time; });
  if (it == points.begin() || std::prev(it)->time != time) return nullptr;
  return &*std::prev(it);
}

// The point nearest to `time` within `reach` seconds.
const SeriesPoint* Nearest(const std::vector<SeriesPoint>& points, uint32_t time, uint32_t reach) {
  auto it = std::lower_bound(points.begin(), points.end(), time,
                             [](const SeriesPoint& p, uint32_t t) { return p.time < t; });
  const SeriesPoint* best = nullptr;
  auto distance = [time](const SeriesPoint& p) {
    return p.time > time ? p.time - time : time - p.time;
  };
  if (it != points.end() && distance(*it) <= reach) best = &*it;
  if (it != points.begin() && distance(*std::prev(it)) <= reach &&
      (!best || distance(*std::prev(it)) <= distance(*best)))
    best = &*std::prev(it);
  return best;
}

// Seven significant digits: the values' own precision, no rounding noise.
QString Number(const SeriesPoint* p, const QString& unit) {
  if (!p) return QStringLiteral("—");
  return QString::number(p->value, 'g', 7) + QLatin1Char(' ') + unit;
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

uint32_t ChartWindow::DeviceSeconds(qreal axisMs) {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(axisMs)));
  const qint64 days = QDate(2000, 1, 1).daysTo(at.date());
  const qint64 seconds = days * kDaySeconds + at.time().msecsSinceStartOfDay() / 1000;
  return static_cast<uint32_t>(std::clamp<qint64>(seconds, 0, 0xFFFFFFFFll));
}

ChartWindow::ChartWindow(const QString& title, const ChartSeries& series, QWidget* parent)
    : QWidget(parent), chart_(new QChart), view_(new QChartView(chart_, this)) {
  setObjectName(QStringLiteral("ChartWindow"));
  // Off by default: a mark means something went wrong.
  allEvents_ = new QCheckBox(tr("Показать восстановления и сообщения"), this);
  allEvents_->setObjectName(QStringLiteral("ShowAllEvents"));
  setWindowTitle(tr("График - ") + title);
  chart_->setTitle(title);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  time_ = new QCategoryAxis;
  time_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart_->addAxis(time_, Qt::AlignBottom);

  // One volume axis for the hourly and the daily consumption.
  volume_ =
      AddValueAxis(tr("Расход, м³/ч (столбцы: сутки / 24)"), QColor(0, 0, 160), Qt::AlignLeft);
  AddDailyBars(series);
  AddHourSeries(series);
  AddBand();
  AddEvents(series);
  ConnectLegend();
  if (fullStart_ > fullEnd_) {
    // No record in the range: an empty day rather than the epoch.
    fullStart_ = fullEnd_ = AxisMs(kDaySeconds / 2);
    chart_->setTitle(title + tr(" - нет записей за выбранные даты"));
  }
  if (fullStart_ == fullEnd_) {
    fullStart_ -= kDaySeconds * 500.0;
    fullEnd_ += kDaySeconds * 500.0;
  }
  connect(time_, &QValueAxis::rangeChanged, this, [this] {
    UpdateTimeTicks();
    UpdateBand();
  });
  // A new width holds another number of labels and band columns.
  connect(chart_, &QChart::plotAreaChanged, this, [this] {
    UpdateTimeTicks();
    UpdateBand();
  });
  ResetZoom();

  view_->setObjectName(QStringLiteral("ChartView"));
  view_->setRenderHint(QPainter::Antialiasing, false);
  // Only the time axis zooms: the values keep their scale.
  view_->setRubberBand(QChartView::HorizontalRubberBand);
  view_->viewport()->setMouseTracking(true);
  view_->viewport()->installEventFilter(this);
  cursor_ = new QGraphicsLineItem;
  cursor_->setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
  cursor_->setZValue(100);
  cursor_->setData(0, QStringLiteral("ChartCursor"));  // for tests: the scene has grid lines too
  cursor_->hide();
  chart_->scene()->addItem(cursor_);

  readout_ = new QLabel(tr("Наведите указатель на график: значения за час под ним"), this);
  readout_->setObjectName(QStringLiteral("Readout"));
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  reset_ = new QPushButton(tr("Весь диапазон"), this);
  reset_->setObjectName(QStringLiteral("ResetZoom"));
  reset_->setToolTip(tr("Показать весь диапазон дат (увеличение - выделить мышью)"));
  save_ = new QPushButton(tr("Сохранить PNG ..."), this);
  save_->setObjectName(QStringLiteral("SavePng"));
  // Enter presses the focused button, as in the main window.
  for (QPushButton* button : {reset_, save_}) button->setAutoDefault(true);
  connect(reset_, &QPushButton::clicked, this, [this] { ResetZoom(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(allEvents_, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  ApplyVisibility();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset_);
  buttons->addWidget(save_);
  buttons->addWidget(allEvents_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(readout_);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  resize(1000, 600);
}

QValueAxis* ChartWindow::AddValueAxis(const QString& title, const QColor& color,
                                      Qt::Alignment side) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLinePenColor(color);
  axis->setLabelsColor(color);
  axis->setTitleBrush(color);
  chart_->addAxis(axis, side);
  return axis;
}

// Round ticks that stay round: a zoom recomputes every axis from pixels, which
// leaves rounding noise (-1.776e-15) in the values' bounds; they are put back.
void ChartWindow::SetValueRange(QValueAxis* axis, qreal low, qreal high) {
  const ValueTicks ticks = ChooseValueTicks(low, high, kValueTicks);
  const qreal top = ticks.first + ticks.step * (ticks.count - 1);
  axis->setRange(ticks.first, top);
  axis->setTickCount(ticks.count);
  axis->setLabelFormat(QStringLiteral("%.") + QString::number(ticks.decimals) +
                       QStringLiteral("f"));
  connect(axis, &QValueAxis::rangeChanged, this, [axis, ticks, top] {
    if (axis->min() != ticks.first || axis->max() != top) axis->setRange(ticks.first, top);
  });
}

void ChartWindow::AddHourSeries(const ChartSeries& series) {
  struct Line {
    const std::vector<SeriesSegment>* segments;
    QString name;
    QString unit;
    QColor color;
    bool fromZero;
  };
  const QColor pressureColor(0, 130, 0), temperatureColor(200, 90, 0);
  QValueAxis* pressure = AddValueAxis(tr(kPressureName), pressureColor, Qt::AlignRight);
  QValueAxis* temperature = AddValueAxis(tr(kTemperatureName), temperatureColor, Qt::AlignRight);
  const Line lines[] = {
      {&series.hour.consumption, tr(kConsumptionName), QString(), QColor(0, 0, 160), true},
      {&series.hour.pressure, tr(kPressureName), QString(), pressureColor, false},
      {&series.hour.temperature, tr(kTemperatureName), QString(), temperatureColor, false},
  };
  QValueAxis* axes[] = {volume_, pressure, temperature};
  Range volumeValues;
  for (const SeriesPoint& p : daily_) volumeValues.Add(p.value / 24.0);
  for (size_t i = 0; i < std::size(lines); ++i) {
    const Line& line = lines[i];
    QValueAxis* axis = axes[i];
    Range values = i == 0 ? volumeValues : Range{};
    // Every line series costs its own drawing: past a few hundred segments an
    // archive full of gaps is shown as dots, which cross no gap either. A
    // lone record between two gaps is a dot too, as a line of one point
    // would not show.
    const bool asDots = line.segments->size() > kMaxLineSegments;
    QList<QPointF> dots;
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
      AddValueSeries(s, line.name, line.color, axis);
      if (i == 0) hourLines_.insert(s);
    }
    if (!dots.isEmpty()) {
      auto* s = new QScatterSeries;
      s->setMarkerSize(4);
      s->setBorderColor(line.color);
      s->replace(dots);
      AddValueSeries(s, line.name, line.color, axis);
      if (i == 0) hourLines_.insert(s);
    }
    if (values.Empty()) values = {0, 1};
    if (line.fromZero) values.Add(0);
    SetValueRange(axis, values.low, values.high);
  }
  consumption_ = series.hour.consumption;
  hourly_ = ByTime(series.hour.consumption);
  pressure_ = ByTime(series.hour.pressure);
  temperature_ = ByTime(series.hour.temperature);
}

void ChartWindow::AddValueSeries(QXYSeries* series, const QString& name, const QColor& color,
                                 QValueAxis* axis) {
  series->setName(name);
  series->setColor(color);
  chart_->addSeries(series);
  series->attachAxis(time_);
  series->attachAxis(axis);
}

void ChartWindow::AddDailyBars(const ChartSeries& series) {
  daily_ = series.dailyConsumption;
  std::stable_sort(daily_.begin(), daily_.end(),
                   [](const SeriesPoint& a, const SeriesPoint& b) { return a.time < b.time; });
  if (series.dailyConsumption.empty()) return;
  // Each bar spans the day that its record closes. Its height is the day's
  // mean hour, so that it stands among the hourly values on their axis; the
  // readout gives the day's own total.
  auto* outline = new QLineSeries;
  QList<QPointF> points;
  for (const SeriesPoint& p : series.dailyConsumption) {
    const qreal end = AxisMs(p.time);
    const qreal start = end - kDaySeconds * 1000.0;
    const qreal height = p.value / 24.0;
    points << QPointF(start, 0) << QPointF(start, height) << QPointF(end, height)
           << QPointF(end, 0);
    Extend(start);
    Extend(end);
  }
  outline->replace(points);
  auto* bars = new QAreaSeries(outline);
  outline->setParent(bars);  // the area series does not own the line it fills under
  bars->setName(tr(kDailyName));
  const QColor color(90, 140, 220);
  bars->setColor(QColor(color.red(), color.green(), color.blue(), 70));
  bars->setBorderColor(color);
  // Behind the lines.
  chart_->addSeries(bars);
  bars->attachAxis(time_);
  bars->attachAxis(volume_);
}

// The hourly consumption zoomed out: the lowest and highest hour of each pixel
// column as one filled shape, built anew for every range and width.
void ChartWindow::AddBand() {
  if (hourly_.empty()) return;
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  band_ = new QAreaSeries(upper, lower);
  upper->setParent(band_);
  lower->setParent(band_);
  band_->setName(tr(kConsumptionName));
  band_->setObjectName(QStringLiteral("HourBand"));
  band_->setColor(QColor(0, 0, 160, 150));
  // No outline: a gap is a stretch where both edges coincide, which fills
  // nothing, while an outline would draw it.
  band_->setPen(Qt::NoPen);
  chart_->addSeries(band_);
  band_->attachAxis(time_);
  band_->attachAxis(volume_);
}

// Alarms red, warnings orange; restores and information only when asked for,
// so that by default a mark always means something went wrong.
void ChartWindow::AddEvents(const ChartSeries& series) {
  struct Marks {
    EventClass eventClass;
    const char* name;
    QColor color;
  };
  const Marks kinds[] = {{EventClass::Alarm, QT_TR_NOOP("Аварии"), QColor(210, 0, 0)},
                         {EventClass::Warning, QT_TR_NOOP("Предупреждения"), QColor(255, 140, 0)},
                         {EventClass::Restore, QT_TR_NOOP("Восстановления"), QColor(0, 160, 160)},
                         {EventClass::Information, QT_TR_NOOP("Сообщения"), QColor(120, 120, 120)}};
  for (const AlarmMark& alarm : series.alarms) {
    events_.push_back({AxisMs(alarm.time), alarm.eventClass,
                       QString::fromUtf8(alarm.text.data(),
                                         static_cast<qsizetype>(alarm.text.size()))});
  }
  std::stable_sort(events_.begin(), events_.end(),
                   [](const EventMark& a, const EventMark& b) { return a.x < b.x; });
  QValueAxis* axis = nullptr;
  for (const Marks& kind : kinds) {
    QList<QPointF> points;
    for (const EventMark& e : events_) {
      if (e.eventClass != kind.eventClass) continue;
      if (points.isEmpty() || points.constLast().x() != e.x) points << QPointF(e.x, kAlarmHeight);
      if (e.eventClass == EventClass::Alarm || e.eventClass == EventClass::Warning) Extend(e.x);
    }
    if (points.isEmpty()) continue;
    if (!axis) {
      // The marks' own scale, not shown: they stand near the top whatever
      // the values.
      axis = new QValueAxis;
      axis->setRange(0, 1);
      axis->setVisible(false);
      chart_->addAxis(axis, Qt::AlignRight);
    }
    auto* marks = new QScatterSeries;
    marks->setName(tr(kind.name));
    marks->setColor(kind.color);
    marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    marks->setMarkerSize(kMarkSize);
    marks->replace(points);
    chart_->addSeries(marks);
    marks->attachAxis(time_);
    marks->attachAxis(axis);
    eventSeries_[marks] = kind.eventClass;
  }
}

// A click on a legend item hides its series or shows it again; the item stays,
// greyed, so that it can be clicked back.
void ChartWindow::ConnectLegend() {
  for (QLegendMarker* marker : chart_->legend()->markers()) {
    const QString name = marker->series()->name();
    // A line broken at gaps is one series per segment, all of one name; the
    // first speaks for them all.
    if (legendLeads_.count(name)) {
      marker->setVisible(false);
      continue;
    }
    legendLeads_[name] = marker;
    connect(marker, &QLegendMarker::clicked, this, [this, name] {
      if (!hiddenNames_.erase(name)) hiddenNames_.insert(name);
      ApplyVisibility();
    });
  }
}

bool ChartWindow::EventAllowed(EventClass eventClass) const {
  return eventClass == EventClass::Alarm || eventClass == EventClass::Warning ||
         allEvents_->isChecked();
}

bool ChartWindow::EventShown(EventClass eventClass) const {
  for (const auto& [series, shownClass] : eventSeries_) {
    if (shownClass == eventClass) return series->isVisible();
  }
  return false;
}

void ChartWindow::ApplyVisibility() {
  for (QAbstractSeries* series : chart_->series()) {
    bool show = !hiddenNames_.count(series->name());
    if (hourLines_.count(series)) show = show && !banded_;
    if (series == band_) show = show && banded_;
    if (const auto found = eventSeries_.find(series); found != eventSeries_.end())
      show = show && EventAllowed(found->second);
    series->setVisible(show);
  }
  // Qt hides the legend item of a hidden series: the lead items are put back.
  for (QLegendMarker* marker : chart_->legend()->markers()) marker->setVisible(false);
  for (const auto& [name, marker] : legendLeads_) {
    const auto found = eventSeries_.find(marker->series());
    marker->setVisible(found == eventSeries_.end() || EventAllowed(found->second));
    QColor label = marker->labelBrush().color();
    label.setAlphaF(hiddenNames_.count(name) ? 0.4f : 1.0f);
    marker->setLabelBrush(label);
  }
}

void ChartWindow::UpdateTimeTicks() {
  if (updatingTicks_) return;
  updatingTicks_ = true;
  const qreal low = time_->min(), high = time_->max();
  for (const QString& label : time_->categoriesLabels()) time_->remove(label);
  time_->setStartValue(low);
  const int width = static_cast<int>(chart_->plotArea().width());
  const int most = std::clamp(width / kPixelsPerTimeLabel, 2, 12);
  const uint32_t from = DeviceSeconds(std::ceil(low / 1000.0) * 1000.0);
  const uint32_t to = DeviceSeconds(high);
  if (from < to) {
    const TimeTicks ticks = ChooseTimeTicks(from, to, most);
    const QString format = ticks.unit == TickUnit::Hour ? QStringLiteral("dd.MM.yy HH:mm")
                                                        : QStringLiteral("dd.MM.yy");
    for (uint32_t t : ticks.ticks) {
      const qreal x = AxisMs(t);
      time_->append(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x)).toString(format), x);
    }
  }
  updatingTicks_ = false;
}

void ChartWindow::UpdateBand() {
  const qreal low = time_->min(), high = time_->max();
  const bool banded = band_ && high - low > kBandAfterMs;
  if (banded) {
    const QRectF plot = chart_->plotArea();
    const int columns = std::max(1, static_cast<int>(plot.width()));
    const uint32_t from = DeviceSeconds(low), to = DeviceSeconds(high);
    const std::vector<BandColumn> band = MinMaxBand(consumption_, from, to, columns);
    // A flat stretch still shows, a pixel high.
    const qreal pixel = plot.height() > 0 ? (volume_->max() - volume_->min()) / plot.height() : 0;
    const double span = double(to) - double(from) + 1;
    QList<QPointF> up, down;
    double previous = -2;
    qreal previousEnd = 0, previousLow = 0;
    for (const BandColumn& c : band) {
      const double column = std::floor((double(c.time) - from) * columns / span);
      const qreal start = AxisMs(from) + column * span * 1000.0 / columns;
      const qreal end = start + span * 1000.0 / columns;
      if (previous >= 0 && column != previous + 1) {
        // Both edges meet across the empty columns: a gap fills nothing.
        up << QPointF(previousEnd, previousLow) << QPointF(start, c.low);
        down << QPointF(previousEnd, previousLow) << QPointF(start, c.low);
      }
      const qreal top = std::max<qreal>(c.high, c.low + pixel);
      up << QPointF(start, top) << QPointF(end, top);
      down << QPointF(start, c.low) << QPointF(end, c.low);
      previous = column;
      previousEnd = end;
      previousLow = c.low;
    }
    band_->upperSeries()->replace(up);
    band_->lowerSeries()->replace(down);
  }
  if (banded != banded_) {
    banded_ = banded;
    ApplyVisibility();
  }
}

void ChartWindow::Extend(qreal x) {
  fullStart_ = std::min(fullStart_, x);
  fullEnd_ = std::max(fullEnd_, x);
}

QString ChartWindow::AlarmTextAt(qreal axisMs) const {
  QStringList texts;
  for (const EventMark& e : events_) {
    if (e.x == axisMs && EventShown(e.eventClass)) texts << e.text;
  }
  return texts.join(QLatin1Char('\n'));
}

QString ChartWindow::ReadoutAt(qreal axisMs) const {
  // The hour record nearest to the pointer, else the whole hour under it.
  const uint32_t pointer = DeviceSeconds(axisMs + 500.0);
  uint32_t at = (pointer + kHourSeconds / 2) / kHourSeconds * kHourSeconds;
  const SeriesPoint* nearest = nullptr;
  for (const auto* points : {&hourly_, &pressure_, &temperature_}) {
    const SeriesPoint* p = Nearest(*points, pointer, kHourSeconds / 2);
    if (p && (!nearest || (p->time > pointer ? p->time - pointer : pointer - p->time) <
                              (nearest->time > pointer ? nearest->time - pointer
                                                       : pointer - nearest->time)))
      nearest = p;
  }
  if (nearest) at = nearest->time;
  // The bar that spans the hour: the first day record after it, within a day.
  const SeriesPoint* day = nullptr;
  auto it = std::lower_bound(daily_.begin(), daily_.end(), at,
                             [](const SeriesPoint& p, uint32_t t) { return p.time < t; });
  if (it != daily_.end() && it->time - at < kDaySeconds) day = &*it;
  const QString time =
      QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(AxisMs(at))).toString(
          QStringLiteral("dd.MM.yy HH:mm"));
  // One text with its places, so that a language may order the words its own way.
  const QString cubicMetres = tr("м³");
  return tr("%1   расход за час: %2   за сутки: %3   давление: %4   температура: %5")
      .arg(time, Number(At(hourly_, at), cubicMetres), Number(day, cubicMetres),
           Number(At(pressure_, at), tr("МПа")),
           Number(At(temperature_, at), QStringLiteral("°C")));
}

bool ChartWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      PointerAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::Leave) {
      cursor_->hide();
    }
  }
  return QWidget::eventFilter(watched, event);  // the rubber band still sees the move
}

// The cursor line and readout follow the pointer; near a mark its tip shows
// and stays while the pointer is within the mark's hit area.
void ChartWindow::PointerAt(QPoint onViewport) {
  const QPointF inChart = chart_->mapFromScene(view_->mapToScene(onViewport));
  const QRectF plot = chart_->plotArea();
  if (!plot.contains(inChart) || plot.width() <= 0) {
    cursor_->hide();
    return;
  }
  const qreal low = time_->min(), high = time_->max();
  const qreal x = low + (inChart.x() - plot.left()) / plot.width() * (high - low);
  cursor_->setLine(QLineF(chart_->mapToScene(QPointF(inChart.x(), plot.top())),
                          chart_->mapToScene(QPointF(inChart.x(), plot.bottom()))));
  cursor_->show();
  readout_->setText(ReadoutAt(x));

  const qreal markY = plot.top() + (1 - kAlarmHeight) * plot.height();
  // Half a pixel more: the pointer is on whole pixels, the mark need not be.
  const qreal reach = kMarkSize / 2.0 + kHitMargin + 0.5;
  const EventMark* hit = nullptr;
  qreal best = reach + 1;
  // Marks are sorted by time: only those within reach in pixels are looked at.
  const qreal msPerPixel = (high - low) / plot.width();
  auto it = std::lower_bound(events_.begin(), events_.end(), x - reach * msPerPixel,
                             [](const EventMark& e, qreal v) { return e.x < v; });
  for (; it != events_.end() && it->x <= x + reach * msPerPixel; ++it) {
    if (!EventShown(it->eventClass)) continue;
    const qreal markX = plot.left() + (it->x - low) / msPerPixel;
    const qreal dx = std::abs(markX - inChart.x()), dy = std::abs(markY - inChart.y());
    if (dx <= reach && dy <= reach && std::max(dx, dy) < best) {
      best = std::max(dx, dy);
      hit = &*it;
    }
  }
  if (!hit) return;
  const qreal markX = plot.left() + (hit->x - low) / msPerPixel;
  const QPoint centre = view_->mapFromScene(chart_->mapToScene(QPointF(markX, markY)));
  const int r = static_cast<int>(std::ceil(reach));
  const QRect area(centre - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(hit->x));
  QToolTip::showText(view_->viewport()->mapToGlobal(onViewport),
                     at.toString(QStringLiteral("dd.MM.yy HH:mm:ss")) + QLatin1Char('\n') +
                         AlarmTextAt(hit->x),
                     view_->viewport(), area);
}

void ChartWindow::ShowAround(uint32_t deviceSeconds) {
  const qreal at = AxisMs(deviceSeconds);
  time_->setRange(at - kDaySeconds * 1000.0, at + kDaySeconds * 1000.0);
}

void ChartWindow::ResetZoom() {
  chart_->zoomReset();
  time_->setRange(fullStart_, fullEnd_);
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
