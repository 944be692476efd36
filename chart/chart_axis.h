// What a trend screen needs beside the series: time ticks on whole hours, days
// or months by zoom, value ticks without floating-point noise, and a long
// hourly series thinned to a min/max band per pixel column. (The range a chart
// reads follows archive/date_range.h.)
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart_series.h"

namespace k19 {

// Time ticks: the step and the tick times (device seconds) within [from, to].
enum class TickUnit { Hour, Day, Month };
struct TimeTicks {
  TickUnit unit = TickUnit::Hour;
  uint32_t count = 1;  // units per step: 1, 2, 3, 6, 12 hours; 1, 2, 7, 14 days; 1, 3 months
  std::vector<uint32_t> ticks;
};
// At most `maxTicks` ticks, each on a whole hour, midnight or first of a month.
TimeTicks ChooseTimeTicks(uint32_t from, uint32_t to, int maxTicks);

// Value ticks: a step of 1, 2 or 5 times a power of ten, and the number of
// decimals that shows it exactly.
struct ValueTicks {
  double first = 0, step = 1;
  int count = 0, decimals = 0;
};
ValueTicks ChooseValueTicks(double low, double high, int maxTicks);

// One pixel column of a thinned series: the lowest and highest value in it.
struct BandColumn {
  uint32_t time = 0;  // the first point's time in the column
  double low = 0, high = 0;
};
// The points of `segments` between `from` and `to` grouped into `columns`
// equal slices of time; slices without a point are left out.
std::vector<BandColumn> MinMaxBand(const std::vector<SeriesSegment>& segments, uint32_t from,
                                   uint32_t to, int columns);

}  // namespace k19
