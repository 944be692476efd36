// The series of a device's chart, built from its hour, day and error archives
// over the export's date range: hourly consumption, pressure and temperature,
// daily consumption bars and alarm marks. Gaps stay gaps: a line is never
// drawn across hours that have no record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/record_fields.h"
#include "catalogue/catalogue.h"
#include "check/archive_records.h"
#include "values/language.h"

namespace k19 {

struct SeriesPoint {
  uint32_t time = 0;  // device seconds
  double value = 0;
};

// Consecutive points of a line; the next segment begins after a gap.
using SeriesSegment = std::vector<SeriesPoint>;

struct AlarmMark {
  uint32_t time = 0;
  std::string text;  // UTF-8: the message of the error archive's event
  EventClass eventClass = EventClass::Alarm;
};

struct HourSeries {
  // m³ per hour: VC_GLOBAL of a record minus that of the record before it,
  // at the later record's time.
  std::vector<SeriesSegment> consumption;
  std::vector<SeriesSegment> pressure;     // MPa
  std::vector<SeriesSegment> temperature;  // °C; absolute zero (no sensor) left out
};

struct ChartSeries {
  HourSeries hour;
  std::vector<SeriesPoint> dailyConsumption;  // m³ per day, at the record closing the day
  std::vector<AlarmMark> alarms;
  // The time of the record after which the first gap of the hour archive opens.
  std::optional<uint32_t> firstHourGap;
};

// Records follow each other without a gap when the later one is at most one
// period after the former (3600 s hour, 86400 s day) and not before or at the
// same time. Placeholder times are left out; a step back or a duplicate time
// also starts a new segment, so no difference is taken across it.
HourSeries BuildHourSeries(const std::vector<RecordFields>& hour);

// Daily consumption: the record's VC_DELTA where the layout keeps it (v3x),
// else the difference of consecutive VC_GLOBAL values one day apart.
std::vector<SeriesPoint> BuildDailyConsumption(const std::vector<RecordFields>& day);

// Error events as marks: time and message text (the catalogue's, in
// `language`), UTF-8.
std::vector<AlarmMark> BuildAlarmMarks(const std::vector<RecordFields>& errors, Language language);

// The device time of the record after which the first gap opens; empty when
// the records have none.
std::optional<uint32_t> FirstGap(const std::vector<RecordFields>& records, uint32_t period);

// Reads the hour, day and error archives of a device-table entry through the
// export's reader and builds every series over `range`, taken to the end of
// its last hour; the day archive from a day earlier, so that the first day has
// its bar (the bar of the day before is left out). Alarm texts in `language`.
ChartSeries BuildChartSeries(FileSystem& fs, const DeviceEntry& entry, DateRange range,
                             Language language);

}  // namespace k19
