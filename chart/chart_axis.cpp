// Ranges, ticks and the min/max band of the charts.
#include "chart/chart_axis.h"

#include <algorithm>
#include <cmath>

#include "values/device_time.h"

namespace k19 {
namespace {

constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 86400;
constexpr uint32_t kEnd = 0xFFFFFFFFu;

struct Step {
  TickUnit unit;
  uint32_t count;
};
// From the finest to the coarsest; the first that gives few enough ticks wins.
constexpr Step kSteps[] = {{TickUnit::Hour, 1},  {TickUnit::Hour, 2},  {TickUnit::Hour, 3},
                           {TickUnit::Hour, 6},  {TickUnit::Hour, 12}, {TickUnit::Day, 1},
                           {TickUnit::Day, 2},   {TickUnit::Day, 7},   {TickUnit::Day, 14},
                           {TickUnit::Month, 1}, {TickUnit::Month, 3}, {TickUnit::Month, 12}};

uint32_t MonthStart(uint32_t t) {
  DeviceDateTime dt;
  SecToDateTime_adv(t, dt);
  dt.day = 1;
  dt.hour = dt.minute = dt.second = 0;
  uint32_t s = 0;
  return DateTimeToSec_adv(dt, s);
}

// 0 for January … 11 for December.
uint32_t MonthOf(uint32_t t) {
  DeviceDateTime dt;
  SecToDateTime_adv(t, dt);
  return dt.month - 1u;
}

uint32_t AddMonths(uint32_t t, uint32_t months) {
  DeviceDateTime dt;
  SecToDateTime_adv(t, dt);
  const uint32_t index = dt.year * 12u + (dt.month - 1u) + months;
  if (index / 12u > 136u) return kEnd;  // past the device clock's end
  dt.year = static_cast<uint8_t>(index / 12u);
  dt.month = static_cast<uint8_t>(index % 12u + 1u);
  uint32_t s = 0;
  return DateTimeToSec_adv(dt, s);
}

// The ticks of one step within [from, to]; stops early past `limit`.
std::vector<uint32_t> Ticks(Step step, uint32_t from, uint32_t to, size_t limit) {
  std::vector<uint32_t> ticks;
  uint64_t t = 0;
  if (step.unit == TickUnit::Month) {
    // Quarters and years begin in January, April, July and October.
    t = MonthStart(from);
    while (t < kEnd && (t < from || MonthOf(static_cast<uint32_t>(t)) % step.count != 0))
      t = AddMonths(static_cast<uint32_t>(t), 1);
    for (; t <= to && t < kEnd && ticks.size() <= limit;
         t = AddMonths(static_cast<uint32_t>(t), step.count))
      ticks.push_back(static_cast<uint32_t>(t));
    return ticks;
  }
  const uint64_t length = (step.unit == TickUnit::Hour ? kHour : kDay) * uint64_t{step.count};
  // Device time 0 is a midnight, so whole multiples are whole hours and days;
  // a step of 7 or 14 days counts from there too.
  t = (uint64_t{from} + length - 1) / length * length;
  for (; t <= to && ticks.size() <= limit; t += length) ticks.push_back(static_cast<uint32_t>(t));
  return ticks;
}

}  // namespace

TimeTicks ChooseTimeTicks(uint32_t from, uint32_t to, int maxTicks) {
  const size_t limit = static_cast<size_t>(std::max(maxTicks, 1));
  TimeTicks chosen;
  for (const Step& step : kSteps) {
    std::vector<uint32_t> ticks = Ticks(step, from, to, limit);
    chosen = {step.unit, step.count, std::move(ticks)};
    if (chosen.ticks.size() <= limit) return chosen;
  }
  chosen.ticks.resize(limit);
  return chosen;
}

ValueTicks ChooseValueTicks(double low, double high, int maxTicks) {
  if (!(high > low)) high = low + 1;
  const int intervals = std::max(maxTicks - 1, 1);
  const double rough = (high - low) / intervals;
  const int power = static_cast<int>(std::floor(std::log10(rough)));
  const double unit = std::pow(10.0, power);
  // A bound a rounding error away from a multiple of the step is that
  // multiple: a zoom that ends at -1.776e-15 starts its axis at 0.
  constexpr double kNoise = 1e-9;
  auto below = [](double x, double step) { return std::floor(x / step + kNoise); };
  auto above = [](double x, double step) { return std::ceil(x / step - kNoise); };
  double step = unit;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    step = m * unit;
    if (above(high, step) - below(low, step) <= intervals) break;
  }
  ValueTicks v;
  v.step = step;
  v.first = below(low, step) * step;
  if (std::abs(v.first) < step * kNoise) v.first = 0;
  v.count = static_cast<int>(std::llround(above(high, step) - below(low, step))) + 1;
  // A step of 2·10⁻³ needs three decimals, 10 or more none.
  const int stepPower = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  v.decimals = std::max(0, -stepPower);
  return v;
}

std::vector<BandColumn> MinMaxBand(const std::vector<SeriesSegment>& segments, uint32_t from,
                                   uint32_t to, int columns) {
  std::vector<BandColumn> band;
  if (columns <= 0 || to <= from) return band;
  const uint64_t span = uint64_t{to} - from + 1;
  const auto n = static_cast<uint64_t>(columns);
  std::vector<std::optional<BandColumn>> slots(static_cast<size_t>(n));
  for (const SeriesSegment& segment : segments) {
    for (const SeriesPoint& p : segment) {
      if (p.time < from || p.time > to) continue;
      const auto column = static_cast<size_t>((uint64_t{p.time} - from) * n / span);
      std::optional<BandColumn>& slot = slots[column];
      if (!slot) {
        slot = BandColumn{p.time, p.value, p.value};
      } else {
        slot->low = std::min(slot->low, p.value);
        slot->high = std::max(slot->high, p.value);
      }
    }
  }
  for (const auto& slot : slots) {
    if (slot) band.push_back(*slot);
  }
  return band;
}

}  // namespace k19
