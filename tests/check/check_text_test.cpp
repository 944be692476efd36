// The texts of the check's rows: device times, the aligned table.
#include "check/check_text.h"
#include "values/device_time.h"

#include <gtest/gtest.h>

namespace k19 {
namespace {

TEST(CheckText, DeviceTimesInIsoForm) {
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "2000-01-01 00:00:01"},         {836179200, "2026-07-01 00:00:00"},
      {836221500, "2026-07-01 11:45:00"}, {68255999, "2002-02-28 23:59:59"},
      {68256000, "2002-03-01 00:00:00"},  {131328000, "2004-02-29 00:00:00"},
  };
  // Seconds count from 2000-01-01 00:00:00, as the value 1 shows. The cases cross the end of
  // February 2002, which has no 29th, and land on 29 February 2004.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(IsoDeviceTime(seconds), text) << seconds;
}

TEST(CheckText, TableAlignsCountsRightAndTextsLeft) {
  CheckRow wide;
  wide.source.SerialDevice = 123456;
  wide.source.ModuleMark = "#10";
  wide.source.archive = ArchiveOf::Hour;
  wide.records = 43800;
  wide.first = 836179200;
  wide.last = 836221500;
  wide.gaps = 12;
  wide.missing = 1234;
  wide.duplicates = 0;
  wide.backwards = 3;
  wide.counterDown = 0;
  wide.placeholders = 2;
  wide.partial = true;
  wide.future = 2;
  CheckRow event;
  event.source.SerialDevice = 7;
  event.source.ModuleMark = "#0";
  event.source.archive = ArchiveOf::Error;
  event.records = 0;
  event.duplicates = 0;
  event.backwards = 0;
  event.placeholders = 0;
  event.partial = false;
  event.future = 0;
  // Counts are right-aligned under their headers and texts left-aligned. The event row never
  // assigns first, last, gaps, missing or counterDown, and those cells come out blank. A count set
  // to 0 prints 0, and partial prints as 1 or 0.
  EXPECT_EQ(CheckTableLines({wide, event}),
            (std::vector<std::string>{
                "serial  module  archive  records  first                last                 "
                "gaps  missing  duplicates  backwards  counter_down  placeholders  partial  future",
                "123456  #10     hour       43800  2026-07-01 00:00:00  2026-07-01 11:45:00    "
                "12     1234           0          3             0             2        1       2",
                "     7  #0      error          0                                            "
                "                        0          0                           0        0       0",
            }));
}

}  // namespace
}  // namespace k19
