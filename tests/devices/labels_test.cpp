// The device-list label: tag, serial column, read date, module and name.
#include <gtest/gtest.h>

#include "devices/device_base.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

// One BuildLabel call and the whole label it must return.
struct LabelRow {
  BaseKind kind;
  int32_t serial;
  std::string date;
  std::string mark;
  std::string name;
  std::string expected;
};

// The serial is left-aligned and padded to six columns, so 77 gets four blanks. The date is copied
// as given with no padding, and an empty name leaves the label ending in the two blanks after the
// marker.
TEST(BuildLabel, ColumnsAndBytes) {
  const std::string blanks(17, ' ');
  const LabelRow rows[] = {
      {BaseKind::Network, 1234, blanks, "#0", "Gas",
       "[ COM  ] K19 \xB9 1234   [ " + blanks + " ] #0  Gas"},
      {BaseKind::Logger, 77, "05.03.26 10:15:00", "#1", "",
       "[ K19A ] K19 \xB9 77     [ 05.03.26 10:15:00 ] #1  "},
      {BaseKind::Network, 123456, "05.03.26", "#0", "x",
       "[ COM  ] K19 \xB9 123456 [ 05.03.26 ] #0  x"},
      // A longer serial is not cut: the columns after it shift.
      {BaseKind::Network, 1234567, blanks, "#0", "x",
       "[ COM  ] K19 \xB9 1234567 [ " + blanks + " ] #0  x"},
      {BaseKind::Logger, -5, "d", "#0", "n", "[ K19A ] K19 \xB9 -5     [ d ] #0  n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(BuildLabel(row.kind, row.serial, row.date, row.mark, row.name), row.expected);
  }
}

TEST(BuildLabel, ReadDateStartsAtColumn24AndNamesPassThrough) {
  const std::string name = W("Котельная №2");
  const std::string label = BuildLabel(BaseKind::Network, 1, "05.03.26 10:15:00", "#0", name);
  // The tag and "K19 " take columns 0 to 12, the byte 0xB9 is column 13, and the blank, the six
  // serial columns and " [ " fill 14 to 23. The date therefore starts at 24 and the name at 48,
  // and the name's Windows-1251 bytes pass through unchanged.
  EXPECT_EQ(label.substr(24, 17), "05.03.26 10:15:00");
  EXPECT_EQ(label.substr(13, 1), "\xB9");
  EXPECT_EQ(label.substr(48), name);
}

}  // namespace
}  // namespace k19
