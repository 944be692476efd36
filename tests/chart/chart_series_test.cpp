// The chart series: consumption as differences of the running total, pressure
// and temperature, daily bars and alarm marks, with gaps left as gaps.
#include "chart/chart_series.h"

#include <gtest/gtest.h>

#include "check_fixture/check_base.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "platform/file_system.h"

namespace k19 {
namespace {

using testing::CheckBase;
using testing::kDay;
using testing::kHour;
using testing::kJuly1;
// Short name for the July 1 start from which every record time and every expected point here is
// measured.
constexpr uint32_t T = kJuly1;

// An hour record as the decoder gives it: running total in words of 0.1 m³.
RecordFields Hour(uint32_t time, uint32_t vcWord, double press, std::optional<double> temp) {
  // Fills only what the series read: device time, the running total both as the raw word and as
  // the VcGlobal value in m³ (word / 10), pressure and an optional temperature.
  RecordFields r;
  r.deviceSeconds = time;
  r.runningTotalWord = vcWord;
  r.values[static_cast<size_t>(ValueField::VcGlobal)] = vcWord / 10.0;
  r.values[static_cast<size_t>(ValueField::Press)] = press;
  r.values[static_cast<size_t>(ValueField::Temp)] = temp;
  return r;
}

// Segments as (seconds after T, value) pairs, for comparison.
using Points = std::vector<std::vector<std::pair<uint32_t, double>>>;
// Turns each segment's points into offsets from T so expectations stay short; each segment stays
// its own inner vector, so a wrongly placed break shows up as a mismatch.
Points Of(const std::vector<SeriesSegment>& segments) {
  Points out;
  for (const SeriesSegment& s : segments) {
    out.emplace_back();
    for (const SeriesPoint& p : s) out.back().emplace_back(p.time - T, p.value);
  }
  return out;
}

TEST(HourSeries, ConsumptionIsTheDifferenceAtTheLaterRecordsTime) {
  // Running totals of 1000, 1025 and 1075 words give differences of 25 and 50 words, that is 2.5
  // and 5.0 m³, each placed at the later record of its pair. The first record therefore has no
  // consumption point, while pressure and temperature get one point per record.
  const HourSeries s = BuildHourSeries({
      Hour(T, 1000, 0.45, 12.5),
      Hour(T + kHour, 1025, 0.46, 12.25),
      Hour(T + 2 * kHour, 1075, 0.47, 12.0),
  });
  EXPECT_EQ(Of(s.consumption), (Points{{{3600, 2.5}, {7200, 5.0}}}));
  EXPECT_EQ(Of(s.pressure), (Points{{{0, 0.45}, {3600, 0.46}, {7200, 0.47}}}));
  EXPECT_EQ(Of(s.temperature), (Points{{{0, 12.5}, {3600, 12.25}, {7200, 12.0}}}));
}

TEST(HourSeries, GapsBackwardStepsDuplicatesAndPlaceholdersStartNewSegments) {
  // Traced: 110 - 100 gives 1.0 at 1 h, and the jump to 3 h breaks every series. 145 - 130 then
  // gives 1.5 at 4 h. The repeat of 4 h and the step back to 2 h each open a new segment with no
  // difference. The placeholders at 0 and 0xFFFFFFFF neither add points nor break the segment, so
  // 3 h follows 2 h and gives 200 - 120 = 8.0. Then 4 h gives 190 - 200 = -1.0.
  const HourSeries s = BuildHourSeries({
      Hour(T, 100, 0.1, 1.0), Hour(T + kHour, 110, 0.2, 2.0),
      Hour(T + 3 * kHour, 130, 0.3, 3.0),  // two hours after: a gap
      Hour(T + 4 * kHour, 145, 0.4, 4.0),
      Hour(T + 4 * kHour, 145, 0.5, 5.0),  // the same time again
      Hour(T + 2 * kHour, 120, 0.6, 6.0),  // a step back
      Hour(0, 0, 0.7, 7.0),                // placeholders are passed over
      Hour(T + 3 * kHour, 200, 0.8, 8.0),  // follows the step back by an hour
      Hour(0xFFFFFFFFu, 0, 0.9, 9.0),
      Hour(T + 4 * kHour, 190, 1.0, 10.0),  // the counter goes down: shown as it is
  });
  EXPECT_EQ(Of(s.consumption),
            (Points{{{3600, 1.0}}, {{14400, 1.5}}, {{10800, 8.0}, {14400, -1.0}}}));
  // Four pressure segments: up to the gap, up to the duplicate, the duplicate alone, and from the
  // step back onward; temperature is cut into the same four.
  EXPECT_EQ(Of(s.pressure), (Points{{{0, 0.1}, {3600, 0.2}},
                                    {{10800, 0.3}, {14400, 0.4}},
                                    {{14400, 0.5}},
                                    {{7200, 0.6}, {10800, 0.8}, {14400, 1.0}}}));
  EXPECT_EQ(Of(s.temperature).size(), 4u);
}

TEST(HourSeries, ATemperatureOfAbsoluteZeroIsNoReadingAndBreaksTheLine) {
  // Both -273.15 and a missing temperature drop the temperature point and split its line. Pressure
  // and consumption still run unbroken through those hours, the unchanged total giving zero
  // differences.
  const HourSeries s = BuildHourSeries({
      Hour(T, 0, 0.1, 5.0),
      Hour(T + kHour, 0, 0.1, -273.15),
      Hour(T + 2 * kHour, 0, 0.1, 7.0),
      Hour(T + 3 * kHour, 0, 0.1, std::nullopt),
  });
  EXPECT_EQ(Of(s.temperature), (Points{{{0, 5.0}}, {{7200, 7.0}}}));
  EXPECT_EQ(Of(s.pressure), (Points{{{0, 0.1}, {3600, 0.1}, {7200, 0.1}, {10800, 0.1}}}));
  EXPECT_EQ(Of(s.consumption), (Points{{{3600, 0.0}, {7200, 0.0}, {10800, 0.0}}}));
}

TEST(HourSeries, NoRecordsOrOneRecordGiveNoConsumption) {
  // With fewer than two records there is no pair to subtract, though a single record still gives
  // its pressure point.
  EXPECT_TRUE(BuildHourSeries({}).consumption.empty());
  const HourSeries one = BuildHourSeries({Hour(T, 100, 0.1, 1.0)});
  EXPECT_TRUE(one.consumption.empty());
  EXPECT_EQ(Of(one.pressure), (Points{{{0, 0.1}}}));
}

TEST(DailyConsumption, DeltaWhereTheLayoutKeepsItElseTheDifferenceOneDayApart) {
  // A record carrying VcDelta gives a bar of that value at its own time, with no neighbouring
  // record needed.
  RecordFields v3x;
  v3x.deviceSeconds = T + kDay;
  v3x.values[static_cast<size_t>(ValueField::VcDelta)] = 123.4;
  std::vector<SeriesPoint> bars = BuildDailyConsumption({v3x});
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].time, T + kDay);
  EXPECT_EQ(bars[0].value, 123.4);

  // Without VcDelta, each bar is the running-total difference to the record exactly one day
  // earlier. 5240 - 5000 = 240 words gives 24.0 m³ at T+1 day. T+3 days has no record a day before
  // it, so it gets no bar. 5530 - 5500 = 30 words gives 3.0 m³ at T+4 days.
  bars = BuildDailyConsumption({Hour(T, 5000, 0, {}), Hour(T + kDay, 5240, 0, {}),
                                Hour(T + 3 * kDay, 5500, 0, {}),  // a day missing: no bar
                                Hour(T + 4 * kDay, 5530, 0, {})});
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].time, T + kDay);
  EXPECT_EQ(bars[0].value, 24.0);
  EXPECT_EQ(bars[1].time, T + 4 * kDay);
  EXPECT_EQ(bars[1].value, 3.0);
}

TEST(AlarmMarks, MessageTextsInUtf8PlaceholdersLeftOut) {
  // Three error records: code 1 at T+100, a placeholder with time 0, and code 0 at T+200; only the
  // two with real times become marks, in the order given.
  std::vector<RecordFields> errors(3);
  errors[0].deviceSeconds = T + 100;
  errors[0].code = 1;
  errors[1].deviceSeconds = 0;
  errors[1].code = 2;
  errors[2].deviceSeconds = T + 200;
  errors[2].code = 0;
  const std::vector<AlarmMark> marks = BuildAlarmMarks(errors, Language::Russian);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].time, T + 100);
  EXPECT_EQ(marks[0].text, "Авария :  датчика давления,");
  EXPECT_EQ(marks[1].time, T + 200);
  EXPECT_EQ(marks[1].text, "Горячая перезагрузка");
}

TEST(AlarmMarks, TextsInTheLanguagePassed) {
  std::vector<RecordFields> errors(2);
  errors[0].deviceSeconds = T + 100;
  errors[0].code = 1;
  errors[1].deviceSeconds = T + 200;
  errors[1].code = 0;
  struct Case {
    Language language;
    const char *first, *second;
  };
  // Codes 1 and 0 in each of the three languages; the expected texts keep the catalogue's spacing
  // and wording exactly as they are.
  const Case cases[] = {
      {Language::English, "Mistake : sensor of pressure,", "Hot Restart"},
      {Language::Russian, "Авария :  датчика давления,", "Горячая перезагрузка"},
      {Language::Ukrainian, "Аварія : датчика тиску,", "Горяча перезагрузка"},
  };
  for (const Case& c : cases) {
    const std::vector<AlarmMark> marks = BuildAlarmMarks(errors, c.language);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].text, c.first);
    EXPECT_EQ(marks[1].text, c.second);
  }
}

TEST(ChartSeriesOfABase, ReadsTheHourDayAndErrorArchivesOfTheEntry) {
  // CheckBase builds the fixture base on disk; Devices[0] is its first entry, and an empty
  // DateRange reads every record.
  CheckBase base;
  NativeFileSystem fs;
  const ChartSeries chart =
      BuildChartSeries(fs, base.table->Devices[0], DateRange{}, Language::Russian);
  // The expected points are what the fixture's hour archive yields under the segment rules above:
  // two consumption segments, five pressure segments at zero pressure, and not one temperature
  // point.
  EXPECT_EQ(Of(chart.hour.consumption), (Points{{{3600, 1.0}, {7200, 1.0}}, {{25200, -0.5}}}));
  EXPECT_EQ(Of(chart.hour.pressure), (Points{{{0, 0.0}, {3600, 0.0}, {7200, 0.0}},
                                             {{18000, 0.0}},
                                             {{18000, 0.0}},
                                             {{14400, 0.0}},
                                             {{21600, 0.0}, {25200, 0.0}}}));
  EXPECT_TRUE(chart.hour.temperature.empty());
  // firstHourGap is the hour record at 2 h, the end of the first pressure segment, after which the
  // next record comes three hours later, at 5 h.
  ASSERT_TRUE(chart.firstHourGap);
  EXPECT_EQ(*chart.firstHourGap, T + 2 * kHour);
  ASSERT_EQ(chart.dailyConsumption.size(), 2u);
  EXPECT_EQ(chart.dailyConsumption[0].time, T + kDay);
  EXPECT_EQ(chart.dailyConsumption[0].value, 1.0);
  EXPECT_EQ(chart.dailyConsumption[1].time, T + 2 * kDay);
  // Four marks come from the error archive; the two checked here carry a bracketed condition ahead
  // of the alarm text.
  ASSERT_EQ(chart.alarms.size(), 4u);
  EXPECT_EQ(chart.alarms[2].time, T + 50);
  EXPECT_EQ(chart.alarms[2].text, "[ P < P min ] Авария : Давление меньше Pmin,");
  EXPECT_EQ(chart.alarms[3].time, T + 10000);
  EXPECT_EQ(chart.alarms[3].text, "[ T < T min ] Авария : Температура меньше Tmin,");
}

TEST(ChartSeriesOfABase, TheDateRangeLimitsEverySeries) {
  CheckBase base;
  NativeFileSystem fs;
  // The range from 1 h to 6 h leaves out the alarm at T+50 and leaves no daily bar; only the alarm
  // at T+10000 falls inside it.
  const ChartSeries chart =
      BuildChartSeries(fs, base.table->Devices[0], DateRange{T + kHour, T + 6 * kHour},
                       Language::Russian);
  // T+6h follows T+4h (the step back) by two hours: no difference across it.
  EXPECT_EQ(Of(chart.hour.consumption), (Points{{{7200, 1.0}}}));
  EXPECT_TRUE(chart.dailyConsumption.empty());
  ASSERT_EQ(chart.alarms.size(), 1u);
  EXPECT_EQ(chart.alarms[0].time, T + 10000);
}

TEST(ChartSeriesOfABase, TheV3xLayoutReadsItsOwnFiles) {
  CheckBase base;
  NativeFileSystem fs;
  // Devices[1] is the fixture's second entry, in the v3x layout.
  const ChartSeries chart =
      BuildChartSeries(fs, base.table->Devices[1], DateRange{}, Language::Russian);
  // A single difference of -1.0 at 1 h, with the first gap right after that record.
  EXPECT_EQ(Of(chart.hour.consumption), (Points{{{3600, -1.0}}}));
  ASSERT_TRUE(chart.firstHourGap);
  EXPECT_EQ(*chart.firstHourGap, T + kHour);
  // Every day record keeps its own VC_DELTA (0 here), whatever its neighbours.
  EXPECT_EQ(chart.dailyConsumption.size(), 6u);
  // The event archive of this layout ("Event.XBB"), its placeholder left out,
  // in file order.
  ASSERT_EQ(chart.alarms.size(), 4u);
  // Marks keep file order, not time order: the last, at T+5, is earlier than the first, at T+1 h.
  EXPECT_EQ(chart.alarms[0].time, T + kHour);
  EXPECT_EQ(chart.alarms[0].text, "Авария :  датчика температуры,");
  EXPECT_EQ(chart.alarms[2].time, T + 2 * kHour);
  EXPECT_EQ(chart.alarms[2].text, "[ P < P min ] Авария : Давление меньше Pmin метода расчета");
  EXPECT_EQ(chart.alarms[3].time, T + 5);
}

// A device whose day records close every day of August 2026 and the days
// either side (at 23:59:59, as the device writes them).
TEST(ChartSeriesOfABase, AugustFromItsFirstToItsLastHourHas31DailyBars) {
  CheckBase base;
  // A third device directory beside the fixture's two, with serial 4321 used both in its reestr
  // and when scrambling its records.
  const std::string dir = MakeDeviceDirectory(base.scratch.path() + "net", "Aug");
  WriteDeviceReestr(dir, 4321, 5, "01.09.26 10:00:00", 1, "Gas");
  constexpr uint32_t kAugust1 = 838857600;  // 2026-08-01 00:00:00
  std::vector<uint8_t> day;
  int32_t number = 1;
  // Starts at kAugust1 - kDay - 1, 30 July 23:59:59, and steps a day while below kAugust1 + 33
  // days. That makes 35 records, the last at 2 September 23:59:59, each 10 words above the one
  // before.
  for (uint32_t t = kAugust1 - 2 * kDay + kDay - 1; t < kAugust1 + 33 * kDay; t += kDay) {
    AppendRecord(day, DayRecordV4x{.number = number, .time = t, .vc = 1000u + 10u * uint32_t(number)},
                 4321);
    ++number;
  }
  ASSERT_TRUE(WriteArchiveFile(dir + "#0/Day.XBB", day));
  // AddEntry appends the device to the table as Devices[2], with module mark #0.
  base.AddEntry(dir, "#0", 5);
  NativeFileSystem fs;
  // "01.08.26:00 - 31.08.26:23" as the export bar gives it: the start of the
  // last hour; the closing record of 31.08 is at 23:59:59.
  const ChartSeries chart = BuildChartSeries(fs, base.table->Devices[2],
                                             DateRange{kAugust1, kAugust1 + 30 * kDay + 23 * kHour},
                                             Language::Russian);
  // Thirty-one bars, one per August day, means the record at 31 August 23:59:59 counts, although
  // the range ends at 23:00:00. The records of 30 July and of September give no bars.
  ASSERT_EQ(chart.dailyConsumption.size(), 31u);
  EXPECT_EQ(chart.dailyConsumption.front().time, 838943999u);  // 2026-08-01 23:59:59
  EXPECT_EQ(chart.dailyConsumption.back().time, 841535999u);   // 2026-08-31 23:59:59
  EXPECT_EQ(chart.dailyConsumption.front().value, 1.0);        // 10 words of 0.1 m³
}

}  // namespace
}  // namespace k19
