// The chart of one device over the export's date range: hourly consumption,
// pressure and temperature on their own axes, daily consumption as bars and
// the alarms as marks; zoom with the mouse, a reset, saving as PNG.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "check/chart_series.h"

class QChart;
class QChartView;
class QDateTimeAxis;
class QPushButton;
class QValueAxis;
class QXYSeries;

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
  // The alarm texts at a mark's place on the time axis (ms of the axis), one a
  // line; empty where there is no mark. What the hover shows.
  QString AlarmTextAt(qreal axisMs) const;
  // The time axis' value of a device time.
  static qreal AxisMs(uint32_t deviceSeconds);

 private:
  void AddHourSeries(const ChartSeries& series);
  void AddValueSeries(QXYSeries* series, const QString& name, const QColor& color, QValueAxis* axis,
                      bool inLegend);
  void AddDailyBars(const ChartSeries& series);
  void AddAlarms(const ChartSeries& series);
  void ConnectLegend();
  void SaveClick();
  void Extend(qreal axisMs);  // widens the full time range to axisMs

  QChart* chart_;
  QChartView* view_;
  QDateTimeAxis* time_;
  QPushButton* reset_;
  QPushButton* save_;
  qreal fullStart_ = std::numeric_limits<qreal>::max();
  qreal fullEnd_ = std::numeric_limits<qreal>::lowest();
  std::map<qint64, QString> alarmTexts_;
  std::function<QString(const QString&)> saveDialog_;
};

}  // namespace k19
