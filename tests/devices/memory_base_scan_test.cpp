// The base scan reads NetQV.ini and the registry files through the file layer
// it is given, so a base held in memory scans as one on disk does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devices/device_base.h"
#include "platform/cp1251.h"
#include "platform/memory_file_system.h"

namespace k19 {
namespace {

TEST(MemoryBaseScan, NetQVAndRegistriesAreReadThroughTheLayer) {
  MemoryFileSystem fs;
  fs.AddFile("/b/NetQV.ini",
             "[Adjustments Main]\r\nPathBazaNet=\\b\\net\\\r\nPathBazaLoger=/b/log\r\n");
  fs.AddFile(
      "/b/net/Dev_A/DeviceReestr.ini",
      "[DeviceInfo]\r\nSerialDevice=$4D2\r\nTypeDevice=5\r\nUserDateRead=05.03.26 10:15:00\r\n"
      "AllModulesCounter=2\r\nNameFirm=Gas\r\n");
  fs.AddFile("/b/net/Dev_A/#1/ModuleReestr.ini", "[UserInfo]\r\nNameID=" + W("Котельная") + "\r\n");
  fs.AddFile("/b/log/dev_b/K19Reestr.ini",
             "[DeviceInfo]\r\nSerialDevice=77\r\nTypeDevice=1793\r\n[UserInfo]\r\nNameID=\r\n");
  fs.AddDirectory("/b/log/not_a_device");
  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;

  const ScanResult scan = RebuildDeviceTable(fs, "/b/NetQV.ini", ExportType::SingleFile, *table,
                                             device, Language::Russian);

  const std::string date = "05.03.26 10:15:00";
  const std::string noDate(17, ' ');
  const std::vector<std::string> labels = {
      // No ModuleReestr.ini for "#0" and no K19Reestr.ini: the firm name stays.
      W("[ COM  ] K19 № 1234   [ ") + date + " ] #0  Gas",
      W("[ COM  ] K19 № 1234   [ ") + date + " ] #1  " + W("Котельная"),
      W("[ K19A ] K19 № 77     [ ") + noDate + " ] #0  " +
          W(" не установлен идентификатор NameID №77#0"),
  };
  EXPECT_EQ(scan.addedLabels, labels);
  EXPECT_TRUE(scan.messages.empty());
  ASSERT_EQ(table->DeviceCount, 3);
  EXPECT_EQ(FieldText(table->Devices[0].DeviceDir), "/b/net/Dev_A/");
  EXPECT_EQ(FieldText(table->Devices[2].DeviceDir), "/b/log/dev_b/");
  EXPECT_EQ(fs.OpenHandles(), 0u);
}

}  // namespace
}  // namespace k19
