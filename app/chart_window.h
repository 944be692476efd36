// The chart of one device over the export's date range, read as a trend
// screen: hourly and daily consumption on one volume axis, pressure and
// temperature on their own; time ticks on whole hours, days or months; a
// cursor line with a readout of every series; alarm marks with a tooltip; a
// min/max band for the hourly line when zoomed out; zoom, reset, PNG.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "chart/chart_series.h"

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QCheckBox;
class QGraphicsLineItem;
class QLabel;
class QLegendMarker;
class QPushButton;
class QScatterSeries;
class QValueAxis;
class QXYSeries;
class QAbstractSeries;

namespace k19 {

class ChartWindow : public QWidget {
  Q_OBJECT

 public:
  // `title` names the device as the list does.
  ChartWindow(const QString& title, const ChartSeries& series, QWidget* parent = nullptr);

  // Replaces the save dialog (tests answer it): the chosen path or empty.
  void SetSaveDialog(std::function<QString(const QString& suggested)> dialog);

  // Shows a day either side of `deviceSeconds` on the time axis.
  void ShowAround(uint32_t deviceSeconds);
  void ResetZoom();
  bool SavePng(const QString& path);

  QChart* Chart() const { return chart_; }
  // The texts of the shown marks at a place on the time axis (ms of the axis),
  // one a line; empty where there is no shown mark. What the hover shows.
  QString AlarmTextAt(qreal axisMs) const;
  // The readout line for the hour nearest to a place on the time axis.
  QString ReadoutAt(qreal axisMs) const;
  // True while the hourly consumption is drawn as a min/max band.
  bool Banded() const { return banded_; }
  // The time axis' value of a device time, and back (whole seconds).
  static qreal AxisMs(uint32_t deviceSeconds);
  static uint32_t DeviceSeconds(qreal axisMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct EventMark {
    qreal x;
    EventClass eventClass;
    QString text;
  };

  QValueAxis* AddValueAxis(const QString& title, const QColor& color, Qt::Alignment side);
  void AddHourSeries(const ChartSeries& series);
  void AddValueSeries(QXYSeries* series, const QString& name, const QColor& color, QValueAxis* axis);
  void AddDailyBars(const ChartSeries& series);
  void AddBand();
  void AddEvents(const ChartSeries& series);
  void SetValueRange(QValueAxis* axis, qreal low, qreal high);
  void ConnectLegend();
  void ApplyVisibility();
  void UpdateTimeTicks();
  void UpdateBand();
  void PointerAt(QPoint onViewport);
  bool EventAllowed(EventClass eventClass) const;  // by the check box
  bool EventShown(EventClass eventClass) const;    // its marks on the chart
  void SaveClick();
  void Extend(qreal axisMs);  // widens the full time range to axisMs

  QChart* chart_;
  QChartView* view_;
  QCategoryAxis* time_;
  QValueAxis* volume_ = nullptr;
  QAreaSeries* band_ = nullptr;
  QLabel* readout_;
  QCheckBox* allEvents_;
  QPushButton* reset_;
  QPushButton* save_;
  QGraphicsLineItem* cursor_ = nullptr;
  qreal fullStart_ = std::numeric_limits<qreal>::max();
  qreal fullEnd_ = std::numeric_limits<qreal>::lowest();
  bool banded_ = false;
  bool updatingTicks_ = false;
  std::vector<SeriesSegment> consumption_;  // for the band
  // Every point of a quantity by time, for the readout.
  std::vector<SeriesPoint> hourly_, pressure_, temperature_, daily_;
  std::vector<EventMark> events_;  // by time
  std::set<QAbstractSeries*> hourLines_;
  std::map<QAbstractSeries*, EventClass> eventSeries_;
  std::map<QString, QLegendMarker*> legendLeads_;  // the one legend item of each name
  std::set<QString> hiddenNames_;
  std::function<QString(const QString&)> saveDialog_;
};

}  // namespace k19
