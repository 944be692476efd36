// New labels after a change of the export type: the name column follows the
// type, the base kind, ticks, directories and modules stay.
#include <filesystem>

#include "device_base_fixture.h"

namespace k19::testing {
namespace {

using RelabelTest = DeviceBaseTest;

TEST_F(RelabelTest, LabelsFollowTheTypeAndEverythingElseStays) {
  const std::string net = Device("a_net");
  WriteDeviceReestr(net, 77, 5, "05.03.26 10:15:00", 2, "Firm");
  WriteModuleReestr(net + "#1", W("Котельная 2"));
  const std::string logger = MakeDeviceDirectory(LoggerBase(), "b_log");
  WriteK19Reestr(logger, 7700, 5, "04.03.26 23:59:00", "Logfirm", "Boiler");
  // Both bases are added under the per-archive type, so every label starts with a firm name. The
  // network device gives two entries and the logger device one.
  AddViewDev(fs_, NetBase(), BaseKind::Network, ExportType::FilePerArchive, *table_, dev_,
             Language::Russian);
  AddViewDev(fs_, LoggerBase(), BaseKind::Logger, ExportType::FilePerArchive, *table_, dev_,
             Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 3);
  // The ticks on entries 1 and 2 must survive the relabel, and entry 0 must stay unticked.
  table_->Devices[1].Ticked = 1;
  table_->Devices[2].Ticked = 1;

  // Under single-file, "#1" takes its module file's name and the logger entry takes its NameID.
  // "#0" has neither a module file nor K19Reestr.ini, so it keeps the firm name.
  RelabelDeviceTable(fs_, ExportType::SingleFile, *table_, dev_, Language::Russian);
  EXPECT_EQ(Label(0), W("[ COM  ] K19 № 77     [ 05.03.26 10:15:00 ] #0  Firm"));
  EXPECT_EQ(Label(1), W("[ COM  ] K19 № 77     [ 05.03.26 10:15:00 ] #1  Котельная 2"));
  EXPECT_EQ(Label(2), W("[ K19A ] K19 № 7700   [ 04.03.26 23:59:00 ] #0  Boiler"));
  EXPECT_EQ(table_->Devices[0].Ticked, 0);
  EXPECT_EQ(table_->Devices[1].Ticked, 1);
  EXPECT_EQ(table_->Devices[2].Ticked, 1);
  EXPECT_EQ(Dir(2), LoggerBase() + "b_log/");
  EXPECT_EQ(Mark(1), "#1");

  // Back under per-archive, the firm names return from the registries.
  RelabelDeviceTable(fs_, ExportType::FilePerArchive, *table_, dev_, Language::Russian);
  EXPECT_EQ(Label(1), W("[ COM  ] K19 № 77     [ 05.03.26 10:15:00 ] #1  Firm"));
  EXPECT_EQ(Label(2), W("[ K19A ] K19 № 7700   [ 04.03.26 23:59:00 ] #0  Logfirm"));
}

TEST_F(RelabelTest, AnEntryWhoseRegistryIsGoneKeepsItsLabel) {
  const std::string dir = Device("a_gone");
  WriteDeviceReestr(dir, 12, 5, "05.03.26 10:15:00", 1, "Firm");
  AddViewDev(fs_, NetBase(), BaseKind::Network, ExportType::FilePerArchive, *table_, dev_,
             Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 1);
  // The device directory and its registry are removed after the scan.
  std::filesystem::remove_all(dir);
  RelabelDeviceTable(fs_, ExportType::SingleFile, *table_, dev_, Language::Russian);
  // With nothing left to read, the old label stays, date and firm name included.
  EXPECT_EQ(Label(0), W("[ COM  ] K19 № 12     [ 05.03.26 10:15:00 ] #0  Firm"));
}

}  // namespace
}  // namespace k19::testing
