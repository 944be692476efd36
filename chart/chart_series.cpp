// Chart series from decoded records: segments split at gaps, consumption as
// differences of the running total, alarm texts from the catalogue.
#include "chart/chart_series.h"

#include "catalogue/catalogue.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

constexpr uint32_t kHourPeriod = 3600;
constexpr uint32_t kDayPeriod = 86400;
// The temperature word's 0: no sensor rather than a reading.
constexpr double kAbsoluteZero = -273.15;

bool Follows(uint32_t former, uint32_t later, uint32_t period) {
  return later > former && later - former <= period;
}

// Calls onRecord(record, previous) for every record that is not a placeholder;
// previous is null at the start of a segment.
template <class F>
void WalkSegments(const std::vector<RecordFields>& records, uint32_t period, F onRecord) {
  const RecordFields* previous = nullptr;
  for (const RecordFields& r : records) {
    if (IsPlaceholderTime(r.deviceSeconds)) continue;
    const bool joined = previous && Follows(previous->deviceSeconds, r.deviceSeconds, period);
    onRecord(r, joined ? previous : nullptr);
    previous = &r;
  }
}

void Add(std::vector<SeriesSegment>& series, bool newSegment, SeriesPoint point) {
  if (newSegment || series.empty()) series.emplace_back();
  series.back().push_back(point);
}

// The running total went from `former` to `later` words of 0.1 m³; a counter
// going down shows as a negative consumption, as it is in the device.
double Difference(const RecordFields& former, const RecordFields& later) {
  const int64_t words = static_cast<int64_t>(*later.runningTotalWord) -
                        static_cast<int64_t>(*former.runningTotalWord);
  return static_cast<double>(words) / 10.0;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}

}  // namespace

HourSeries BuildHourSeries(const std::vector<RecordFields>& hour) {
  HourSeries s;
  // A new line segment starts with the record after a gap; the consumption
  // segment starts one record later, with the first difference.
  bool consumptionBreak = true, pressureBreak = true, temperatureBreak = true;
  WalkSegments(hour, kHourPeriod, [&](const RecordFields& r, const RecordFields* previous) {
    if (!previous) consumptionBreak = pressureBreak = temperatureBreak = true;
    if (previous && previous->runningTotalWord && r.runningTotalWord) {
      Add(s.consumption, consumptionBreak, {r.deviceSeconds, Difference(*previous, r)});
      consumptionBreak = false;
    }
    if (const auto p = r.Value(ValueField::Press)) {
      Add(s.pressure, pressureBreak, {r.deviceSeconds, *p});
      pressureBreak = false;
    }
    const auto t = r.Value(ValueField::Temp);
    if (t && *t != kAbsoluteZero) {
      Add(s.temperature, temperatureBreak, {r.deviceSeconds, *t});
      temperatureBreak = false;
    } else {
      temperatureBreak = true;
    }
  });
  return s;
}

std::vector<SeriesPoint> BuildDailyConsumption(const std::vector<RecordFields>& day) {
  std::vector<SeriesPoint> bars;
  WalkSegments(day, kDayPeriod, [&](const RecordFields& r, const RecordFields* previous) {
    if (const auto delta = r.Value(ValueField::VcDelta)) {
      bars.push_back({r.deviceSeconds, *delta});
    } else if (previous && previous->runningTotalWord && r.runningTotalWord) {
      bars.push_back({r.deviceSeconds, Difference(*previous, r)});
    }
  });
  return bars;
}

std::vector<AlarmMark> BuildAlarmMarks(const std::vector<RecordFields>& errors, Language language) {
  std::vector<AlarmMark> marks;
  for (const RecordFields& r : errors) {
    if (IsPlaceholderTime(r.deviceSeconds)) continue;
    // The catalogue is Windows-1251, as every text of the core.
    marks.push_back({r.deviceSeconds, Cp1251ToUtf8(Trimmed(CommentErrorLog(r.code, language))),
                     ErrorEventClass(r.code)});
  }
  return marks;
}

std::optional<uint32_t> FirstGap(const std::vector<RecordFields>& records, uint32_t period) {
  const RecordFields* previous = nullptr;
  for (const RecordFields& r : records) {
    if (IsPlaceholderTime(r.deviceSeconds)) continue;
    if (previous && r.deviceSeconds > previous->deviceSeconds &&
        r.deviceSeconds - previous->deviceSeconds > period) {
      return previous->deviceSeconds;
    }
    previous = &r;
  }
  return std::nullopt;
}

ChartSeries BuildChartSeries(FileSystem& fs, const DeviceEntry& entry, DateRange asked,
                             Language language) {
  const DateRange range = CheckedRange(asked);
  ChartSeries chart;
  const ArchiveRecords hour =
      ReadArchiveRecords(fs, LocateArchive(fs, entry, ArchiveOf::Hour), range);
  chart.hour = BuildHourSeries(hour.records);
  chart.firstHourGap = FirstGap(hour.records, kHourPeriod);
  const ArchiveRecords day =
      ReadArchiveRecords(fs, LocateArchive(fs, entry, ArchiveOf::Day), WithDayBefore(range));
  chart.dailyConsumption = BuildDailyConsumption(day.records);
  std::erase_if(chart.dailyConsumption,
                [&range](const SeriesPoint& p) { return !range.Contains(p.time); });
  const ArchiveRecords errors =
      ReadArchiveRecords(fs, LocateArchive(fs, entry, ArchiveOf::Error), range);
  chart.alarms = BuildAlarmMarks(errors.records, language);
  return chart;
}

}  // namespace k19
