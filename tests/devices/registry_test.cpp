// Reading a device directory's registry files into the current-device record,
// and the module name rules of the single-file export type.
#include "device_base_fixture.h"

namespace k19::testing {
namespace {

constexpr ExportType kPerArchive = ExportType::FilePerArchive;
constexpr ExportType kSingleFile = ExportType::SingleFile;

using RegistryTest = DeviceBaseTest;

TEST_F(RegistryTest, DeviceReestrGivesAllValues) {
  std::string dir = Device("d");
  WriteDeviceReestr(dir, 1234, 5, "05.03.26 10:15:00", 2, W("ООО Газ"));
  // Preset to something other than the registry's 2, so the check shows the value is read rather
  // than left over.
  dev_.AllModulesCounter = 7;
  ControlLoadBaza(fs_, dir, kPerArchive, dev_);
  EXPECT_EQ(dev_.SerialDevice, 1234);
  EXPECT_EQ(dev_.TypeDevice, 5);
  EXPECT_EQ(dev_.UserDateRead, "05.03.26 10:15:00");
  EXPECT_EQ(dev_.AllModulesCounter, 2);
  EXPECT_EQ(dev_.DeviceName, W("ООО Газ"));
}

TEST_F(RegistryTest, DeviceReestrWinsOverK19Reestr) {
  std::string dir = Device("d");
  WriteDeviceReestr(dir, 1, 5, "", 1, "Firm");
  // Both files exist with different values, and every field must come from DeviceReestr.ini.
  WriteK19Reestr(dir, 2, 1793, "date", "Other", "User");
  ControlLoadBaza(fs_, dir, kPerArchive, dev_);
  EXPECT_EQ(dev_.SerialDevice, 1);
  EXPECT_EQ(dev_.TypeDevice, 5);
  // The empty date in DeviceReestr.ini comes back as the seventeen blanks of kNoDate, not as
  // "date" from K19Reestr.ini.
  EXPECT_EQ(dev_.UserDateRead, kNoDate);
  EXPECT_EQ(dev_.DeviceName, "Firm");
}

TEST_F(RegistryTest, NoRegistryClearsTheRecord) {
  std::string dir = Device("empty");
  // Every field is set to a non-default value, so the checks show that the load resets them when
  // no registry file is found.
  dev_ = {77, 5, "date", 2, "old name", "#1", "", false, "x"};
  ControlLoadBaza(fs_, dir, kSingleFile, dev_);
  EXPECT_EQ(dev_.SerialDevice, 0);
  EXPECT_EQ(dev_.TypeDevice, 0);
  EXPECT_EQ(dev_.UserDateRead, kNoDate);
  EXPECT_EQ(dev_.DeviceName, "");
}

TEST_F(RegistryTest, MissingAndMalformedKeysReadAsDefaults) {
  std::string dir = Device("d");
  // "$4D2" is hexadecimal with a '$' prefix, 0x4D2 = 1234. "five" is not a number and reads as 0.
  dir_.WriteNative("net/d/DeviceReestr.ini",
                   "[DeviceInfo]\r\nSerialDevice=$4D2\r\nTypeDevice=five\r\n");
  dev_ = {9, 9, "date", 2, "old", "#0", "", false, "x"};
  ControlLoadBaza(fs_, dir, kPerArchive, dev_);
  EXPECT_EQ(dev_.SerialDevice, 1234);
  EXPECT_EQ(dev_.TypeDevice, 0);
  EXPECT_EQ(dev_.UserDateRead, kNoDate);
  // Keys missing from the file reset the record as well: the preset count 2 and the name "old"
  // give way to 0 and "".
  EXPECT_EQ(dev_.AllModulesCounter, 0);
  EXPECT_EQ(dev_.DeviceName, "");
}

// A serial that is not a number reads as 0 like a missing one; the record
// says so, so that a database load can refuse it rather than mix devices.
TEST_F(RegistryTest, ASerialThatIsNotANumberIsToldApart) {
  struct Case {
    std::string line;  // the SerialDevice line, or none
    int32_t serial;
    bool isNumber;
    std::string text;
  };
  // Only the first three rows count as numbers. The text keeps the value as written except for the
  // leading blank of " 77", and it is empty when the key or its value is missing.
  const Case cases[] = {
      {"SerialDevice=1274\r\n", 1274, true, "1274"},
      {"SerialDevice=$4D2\r\n", 1234, true, "$4D2"},
      {"SerialDevice= 77\r\n", 77, true, "77"},
      {"SerialDevice=12'74\r\n", 0, false, "12'74"},
      {"SerialDevice=1275 OR 1=1\r\n", 0, false, "1275 OR 1=1"},
      {"SerialDevice=\r\n", 0, false, ""},
      {"", 0, false, ""},
  };
  for (const Case& c : cases) {
    // Each pass rewrites the same file and reuses dev_ without resetting it, so every row also
    // shows that the previous row's values are overwritten.
    std::string dir = Device("d");
    dir_.WriteNative("net/d/DeviceReestr.ini", "[DeviceInfo]\r\n" + c.line + "TypeDevice=5\r\n");
    ControlLoadBaza(fs_, dir, kPerArchive, dev_);
    EXPECT_EQ(dev_.SerialDevice, c.serial) << c.line;
    EXPECT_EQ(dev_.SerialIsNumber, c.isNumber) << c.line;
    EXPECT_EQ(dev_.SerialText, c.text) << c.line;
  }
}

TEST_F(RegistryTest, RegistryFileNamesMatchWhateverTheirCase) {
  std::string dir = Device("d");
  // The registry is written only in capitals and is still found.
  dir_.WriteNative("net/d/DEVICEREESTR.INI", "[DeviceInfo]\nSerialDevice=5\nTypeDevice=1\n");
  ControlLoadBaza(fs_, dir, kPerArchive, dev_);
  EXPECT_EQ(dev_.SerialDevice, 5);
}

struct K19ReestrRow {
  ExportType typeExport;
  std::string nameId;
  std::string expectedName;
};

TEST_F(RegistryTest, K19ReestrAloneNamesTheDeviceByExportType) {
  // Under the per-archive type the firm name labels the device even when NameID is set. The
  // single-file type uses NameID, or the no-name text when NameID is empty.
  const K19ReestrRow rows[] = {
      {kPerArchive, "User", "Firm"},
      {kSingleFile, "User", "User"},
      {kSingleFile, "", NoNameId("77#0")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expectedName);
    std::string dir = Device("k19");
    WriteK19Reestr(dir, 77, 5, "05.03.26", "Firm", row.nameId);
    dev_ = {};
    // The marker is "#1", yet the no-name text expected below says "#0", because K19Reestr.ini
    // stands for the first module.
    dev_.ModuleMark = "#1";
    dev_.AllModulesCounter = 2;  // left from the device read before
    ControlLoadBaza(fs_, dir, row.typeExport, dev_);
    EXPECT_EQ(dev_.SerialDevice, 77);
    EXPECT_EQ(dev_.TypeDevice, 5);
    EXPECT_EQ(dev_.UserDateRead, "05.03.26");
    EXPECT_EQ(dev_.DeviceName, row.expectedName);
    EXPECT_EQ(dev_.AllModulesCounter, 1);  // one module, whatever came before
  }
}

TEST_F(RegistryTest, SingleFileTypeNamesTheModuleFromItsSubdirectory) {
  std::string dir = Device("d");
  WriteDeviceReestr(dir, 77, 5, "", 2, "Firm");
  // The "#0" module file has an empty NameID, so its name is the no-name text built from the
  // serial just read and the marker.
  WriteModuleReestr(dir + "#0", "");
  WriteModuleReestr(dir + "#1", W("Котельная 2"));

  dev_.ModuleMark = "#0";
  ControlLoadBaza(fs_, dir, kSingleFile, dev_);
  EXPECT_EQ(dev_.DeviceName, NoNameId("77#0"));
  dev_.ModuleMark = "#1";
  ControlLoadBaza(fs_, dir, kSingleFile, dev_);
  EXPECT_EQ(dev_.DeviceName, W("Котельная 2"));
  // The marker is still "#1", but the per-archive type ignores module files and gives the firm
  // name again.
  ControlLoadBaza(fs_, dir, kPerArchive, dev_);
  EXPECT_EQ(dev_.DeviceName, "Firm");
}

TEST_F(RegistryTest, LoadUserNameFallsBackToK19ReestrAsTheFirstModule) {
  std::string dir = Device("d");
  WriteK19Reestr(dir, 77, 5, "", "Firm", "");
  dev_.SerialDevice = 77;
  dev_.ModuleMark = "#1";
  // No module sub-directory exists, so LoadUserName falls back to K19Reestr.ini. It treats that
  // file as module "#0" whatever the record's marker and builds the no-name text from it.
  LoadUserName(fs_, dir, dev_, Language::Russian);
  EXPECT_EQ(dev_.DeviceName, NoNameId("77#0"));
}

TEST_F(RegistryTest, LoadUserNameWithoutAnyNameFileKeepsTheName) {
  std::string dir = Device("d");
  WriteDeviceReestr(dir, 77, 5, "", 2, "Firm");
  // DeviceReestr.ini holds no per-module name, so LoadUserName leaves the record's name as it was.
  // The scan's module without a file of its own keeps the previous module's name in this way.
  dev_.DeviceName = "kept";
  dev_.ModuleMark = "#1";
  LoadUserName(fs_, dir, dev_, Language::Russian);
  EXPECT_EQ(dev_.DeviceName, "kept");
}

}  // namespace
}  // namespace k19::testing
