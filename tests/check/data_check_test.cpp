// The data check's rows over a base with planted faults, both layouts and all
// four archives, with the date range, and an archive that cannot be read.
#include "check/data_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_text.h"
#include "check_fixture/check_base.h"
#include "demo/record_writer.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

using testing::CheckBase;
using testing::Fail;
using testing::FaultInjector;
using testing::kHour;
using testing::kJuly1;
using testing::Op;

// The column line that heads every CSV output below; error and edit rows leave the gaps, missing
// and counter_down cells empty, as their expected lines show, while day and hour rows fill all
// fourteen.
constexpr char kHeader[] =
    "serial;module;archive;records;first;last;gaps;missing;duplicates;backwards;counter_down;"
    "placeholders;partial;future";

// The four flags are in the order day, hour, error, edit: {true, false, true, false} further down
// yields day and error rows only.
CheckChoice All() { return CheckChoice{{true, true, true, true}}; }

TEST(DataCheck, CountsThePlantedFaultsOfEveryArchiveOfBothLayouts) {
  CheckBase base;
  base.AddEntry(base.v4x, "#0", 5, false);  // not ticked: not checked
  base.AddEntry(base.v3x, "#0", 0);         // type 0: not a device
  NativeFileSystem fs;
  // An empty DateRange puts no bound on the times, so every record counts. Rows follow the table's
  // entries, 1234 first, and each device gives its four archives in order; the unticked entry and
  // the type-0 entry add none, so there are eight rows. Traced for 1234's hour: ten records, with
  // placeholders kept out of first and last; 02:00 to 05:00 misses two hours and 04:00 to 06:00
  // one, so gaps 2 and missing 3; 150 to 140 and 160 to 155 give counter_down 2; the torn tail is
  // partial 1, not a record.
  const std::vector<CheckRow> rows = RunDataCheck(fs, *base.table, All(), DateRange{});
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "1234;#0;day;3;2026-07-01 00:00:00;2026-07-03 00:00:00;0;0;0;0;0;0;0;0",
                "1234;#0;hour;10;2026-07-01 00:00:00;2026-07-01 07:00:00;2;3;1;1;2;2;1;0",
                "1234;#0;error;5;2026-07-01 00:00:50;2026-07-01 02:46:40;;;1;1;;1;0;0",
                "1234;#0;edit;4;2026-07-01 00:01:40;2026-07-01 00:03:20;;;1;1;;1;1;0",
                "305;#0;day;7;2026-07-01 00:00:00;2026-07-06 01:00:00;2;6;1;2;1;1;0;0",
                "305;#0;hour;3;2026-07-01 00:00:00;2026-07-01 03:00:00;1;1;0;0;1;0;1;0",
                "305;#0;error;5;2026-07-01 00:00:05;2026-07-01 02:00:00;;;1;1;;1;0;0",
                "305;#0;edit;3;2026-07-01 00:00:30;2026-07-01 00:01:00;;;0;1;;1;1;0",
            }));
  // Only 1234's day row has every count at zero; the falling VK of that archive does not make it
  // unclean.
  const bool clean[] = {true, false, false, false, false, false, false, false};
  ASSERT_EQ(rows.size(), 8u);
  // entry is the index into the table's Devices, so entries 2 and 3, which give no row, leave no
  // trace here.
  const int entry[] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Clean(), clean[i]) << "row " << i;
    EXPECT_EQ(rows[i].entry, entry[i]) << "row " << i;
  }
  // Where a chart opens at the first gap: after the record of 02:00.
  EXPECT_EQ(rows[1].firstGapAfter, kJuly1 + 2 * kHour);
  // 1234's day archive has no gap, and its error archive has no gap count at all, so neither gives
  // a time to open a chart at.
  EXPECT_EQ(rows[0].firstGapAfter, std::nullopt);
  EXPECT_EQ(rows[2].firstGapAfter, std::nullopt);
}

TEST(DataCheck, TakesTheExportsDateRangeWithBothEndsAndOnlyTheChosenArchives) {
  CheckBase base;
  NativeFileSystem fs;
  CheckChoice hourOnly;
  // A default CheckChoice ticks no archive, since only hour rows come out.
  hourOnly.archives[static_cast<size_t>(ArchiveOf::Hour)] = true;
  // 01:00 to 05:00: both records of 05:00 are in, the placeholders are out.
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, *base.table, hourOnly, DateRange{kJuly1 + kHour, kJuly1 + 5 * kHour});
  // Only records from 01:00 to 05:00 count. For 1234 that is 01:00, 02:00, the two of 05:00 and
  // 04:00, five in all, with one gap of two hours, one counter_down and no placeholder. For 305 it
  // keeps 01:00 and 03:00, and its fall from 100 to 90 drops out with the 00:00 record. The torn
  // tail still counts as partial in both.
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "1234;#0;hour;5;2026-07-01 01:00:00;2026-07-01 05:00:00;1;2;1;1;1;0;1;0",
                "305;#0;hour;2;2026-07-01 01:00:00;2026-07-01 03:00:00;1;1;0;0;0;0;1;0",
            }));
}

TEST(DataCheck, ARangeWithNoRecordLeavesTheTimesEmpty) {
  CheckBase base;
  NativeFileSystem fs;
  // The range starts 100 days after 1 July, past every planted record, so counts are zero and
  // first and last are empty cells rather than missing rows.
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, *base.table, CheckChoice{{true, false, true, false}},
                   DateRange{kJuly1 + 100 * testing::kDay, 0xFFFFFFFEu});
  EXPECT_EQ(CheckCsvLines(rows), (std::vector<std::string>{
                                     kHeader,
                                     "1234;#0;day;0;;;0;0;0;0;0;0;0;0",
                                     "1234;#0;error;0;;;;;0;0;;0;0;0",
                                     "305;#0;day;0;;;0;0;0;0;0;0;0;0",
                                     "305;#0;error;0;;;;;0;0;;0;0;0",
                                 }));
}

TEST(DataCheck, AClockJumpAcrossTheWholeRangeCountsItsMissingPeriodsExactly) {
  CheckBase base;
  std::vector<uint8_t> day, hour;
  // Times 1 and 0xFFFFFFFE avoid 0 and 0xFFFFFFFF, which the fixture plants as placeholders, so
  // both are real records at the clock's far ends; time 1 prints as 2000-01-01 00:00:01.
  for (uint32_t time : {1u, 0xFFFFFFFEu}) {
    AppendRecord(day, DayRecordV3x{.time = time});
    AppendRecord(hour, HourRecordV3x{.time = time});
  }
  ASSERT_TRUE(WriteArchiveFile(base.v3x + "Day.XBB", day));
  ASSERT_TRUE(WriteArchiveFile(base.v3x + "Houre.XBB", hour));
  // Unticking the v4x entry leaves only 305's rows.
  base.table->Devices[0].Ticked = 0;
  NativeFileSystem fs;
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, *base.table, CheckChoice{{true, true, false, false}}, DateRange{});
  // 4294967293 s: 49711 days begun, 1193047 hours begun, less the one that ends each;
  // the device calendar knows no century rule, so 2100 has a 29 February.
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "305;#0;day;2;2000-01-01 00:00:01;2136-02-06 06:28:14;1;49710;0;0;0;0;0;0",
                "305;#0;hour;2;2000-01-01 00:00:01;2136-02-06 06:28:14;1;1193046;0;0;0;0;0;0",
            }));
}

TEST(DataCheck, AnArchiveThatCannotBeReadHasNoCountsAndIsNotClean) {
  CheckBase base;
  // Every open of the archive refused, as when the acquisition program holds it.
  FaultInjector fs({Fail(Op::OpenRead, base.v3x + "Day.XBB").Always()});
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, *base.table, CheckChoice{{true, false, false, false}}, DateRange{});
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "1234;#0;day;3;2026-07-01 00:00:00;2026-07-03 00:00:00;0;0;0;0;0;0;0;0",
                "305;#0;day;;;;;;;;;;;",
            }));
  // An archive that cannot be opened gets every cell after the archive name empty, not zeros, and
  // readEnd says why.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].readEnd, ReadEnd::OpenFailed);
  EXPECT_FALSE(rows[1].Clean());
}

TEST(DataCheck, ModulesOfOneDeviceAreCheckedEachInItsOwnDirectory) {
  CheckBase base;
  // Dropping the constructor's two entries makes the two added here the whole table, so rows come
  // in the order #1, then #0.
  base.table->DeviceCount = 0;
  base.AddEntry(base.v4x, "#1", 5);  // a module with no archives: empty rows, nothing to report
  base.AddEntry(base.v4x, "#0", 5);
  NativeFileSystem fs;
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, *base.table, CheckChoice{{true, false, false, true}}, DateRange{});
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "1234;#1;day;0;;;0;0;0;0;0;0;0;0",
                "1234;#1;edit;0;;;;;0;0;;0;0;0",
                "1234;#0;day;3;2026-07-01 00:00:00;2026-07-03 00:00:00;0;0;0;0;0;0;0;0",
                "1234;#0;edit;4;2026-07-01 00:01:40;2026-07-01 00:03:20;;;1;1;;1;1;0",
            }));
  ASSERT_EQ(rows.size(), 4u);
  // A module directory with no archive file reads as Missing and stays clean, unlike the refused
  // open above, which is not clean.
  EXPECT_EQ(rows[0].readEnd, ReadEnd::Missing);
  EXPECT_TRUE(rows[0].Clean());
  EXPECT_TRUE(rows[1].Clean());
}

// Every finding of an archive with the device times around it, in the order
// the records show them.
TEST(DataCheckFindings, NameEachPlantedFaultWithTheTimesAroundIt) {
  CheckBase base;
  // Unticking the v3x entry leaves one target: 1234's hour archive.
  base.table->Devices[1].Ticked = 0;
  NativeFileSystem fs;
  CheckChoice hourOnly;
  hourOnly.archives[static_cast<size_t>(ArchiveOf::Hour)] = true;
  const std::vector<CheckTarget> targets = CheckTargets(fs, *base.table, hourOnly);
  ASSERT_EQ(targets.size(), 1u);
  std::vector<std::string> lines;
  CheckRequest request;
  // The callback gets each finding as CheckArchive meets it, so lines keep the record order.
  request.findings = [&](const CheckFinding& f) {
    lines.push_back(FindingLine(targets[0].source, f));
  };
  // Gap findings carry the two times around the gap, with the periods missed as count. The 05:00
  // to 04:00 pair gives counter_down before backwards. Each placeholder is named by the records on
  // either side of it, and partial has no end time.
  CheckArchive(fs, targets[0], request);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1234;#0;hour;gap;2026-07-01 02:00:00;2026-07-01 05:00:00;2",
                       "1234;#0;hour;duplicate;2026-07-01 05:00:00;2026-07-01 05:00:00;1",
                       "1234;#0;hour;counter_down;2026-07-01 05:00:00;2026-07-01 04:00:00;1",
                       "1234;#0;hour;backwards;2026-07-01 05:00:00;2026-07-01 04:00:00;1",
                       "1234;#0;hour;placeholder;2026-07-01 04:00:00;2026-07-01 06:00:00;1",
                       "1234;#0;hour;gap;2026-07-01 04:00:00;2026-07-01 06:00:00;1",
                       "1234;#0;hour;placeholder;2026-07-01 06:00:00;2026-07-01 07:00:00;1",
                       "1234;#0;hour;counter_down;2026-07-01 06:00:00;2026-07-01 07:00:00;1",
                       "1234;#0;hour;partial;2026-07-01 07:00:00;;1",
                   }));
}

// The computer's clock at noon on 1 July: records after noon on 2 July are
// from the future; consecutive ones are one finding.
TEST(DataCheckFindings, RecordsLaterThanTheClockPlusADayAreFuture) {
  CheckBase base;
  NativeFileSystem fs;
  std::vector<std::string> lines;
  CheckRequest request;
  // With the clock at noon on 1 July, FutureAfter puts the bound at noon on 2 July.
  request.futureAfter = FutureAfter(LocalTime{2026, 7, 1, 12, 0, 0});
  const std::vector<CheckTarget> targets =
      CheckTargets(fs, *base.table, CheckChoice{{true, false, false, false}});
  std::vector<CheckRow> rows;
  for (const CheckTarget& target : targets) {
    // The callback is set anew for each target so FindingLine names that target's source; only
    // Future findings are kept.
    request.findings = [&](const CheckFinding& f) {
      if (f.kind == FindingKind::Future) lines.push_back(FindingLine(target.source, f));
    };
    rows.push_back(CheckArchive(fs, target, request));
  }
  EXPECT_EQ(CheckCsvLines(rows),
            (std::vector<std::string>{
                kHeader,
                "1234;#0;day;3;2026-07-01 00:00:00;2026-07-03 00:00:00;0;0;0;0;0;0;0;1",
                "305;#0;day;7;2026-07-01 00:00:00;2026-07-06 01:00:00;2;6;1;2;1;1;0;3",
            }));
  // For 305 the records of 5 and 4 July follow each other, so one finding counts 2. The record of
  // 2 July 00:00, before the bound, ends that run, and 6 July 01:00 starts another. The future
  // column counts records, giving 3.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1234;#0;day;future;2026-07-03 00:00:00;2026-07-03 00:00:00;1",
                       "305;#0;day;future;2026-07-05 00:00:00;2026-07-04 00:00:00;2",
                       "305;#0;day;future;2026-07-06 01:00:00;2026-07-06 01:00:00;1",
                   }));
  ASSERT_EQ(rows.size(), 2u);
  // 1234's day row has every other count at zero, so a future record alone makes a row unclean.
  EXPECT_FALSE(rows[0].Clean());
}

TEST(DataCheckFindings, FutureBeginsADayAfterTheClock) {
  // In the first case the clock at 13 December 00:00 gives the second of 14 December 00:00, one
  // day later. A clock before device time 0 gives 0, and one past the device clock's range gives
  // 0xFFFFFFFF.
  const std::pair<LocalTime, uint32_t> cases[] = {
      {{2026, 12, 13, 0, 0, 0}, 850521600u},   // 2026-12-14 00:00:00
      {{2026, 6, 30, 0, 0, 0}, 836179200u},    // 2026-07-01 00:00:00
      {{1999, 12, 31, 23, 0, 0}, 0u},          // before the device clock: every record
      {{2100, 1, 1, 0, 0, 0}, 0xFFFFFFFFu},    // beyond it: none
  };
  for (const auto& [now, expected] : cases) {
    EXPECT_EQ(FutureAfter(now), expected) << now.year << "-" << now.month << "-" << now.day;
  }
}

// The window keeps the first findings and counts the rest.
TEST(DataCheckFindings, AWindowKeepsTheFirstAndCountsTheRest) {
  // With a window of two, the findings at 10 and 20 are kept and those at 30 and 40 are only
  // counted.
  KeptFindings kept(2);
  for (uint32_t t : {10u, 20u, 30u, 40u}) kept.Add(CheckFinding{FindingKind::Gap, t, t + 1, 1});
  ASSERT_EQ(kept.Kept().size(), 2u);
  EXPECT_EQ(kept.Kept()[1].from, 20u);
  EXPECT_EQ(kept.More(), 2u);
}

}  // namespace
}  // namespace k19
