// Scanning base directories into the device table: which sub-directories are
// devices, their entries and labels in listing order, and the table's limits.
#include <vector>

#include "device_base_fixture.h"
#include "support/fault_injector.h"

namespace k19::testing {
namespace {

// The export type decides where a module's name comes from. Under the per-archive type, which most
// scans here use, the firm name from DeviceReestr.ini labels every module.
constexpr ExportType kPerArchive = ExportType::FilePerArchive;
constexpr ExportType kSingleFile = ExportType::SingleFile;
// Seventeen characters, the full width of the label's date column, so the label shows it with no
// padding.
const std::string kDate = "05.03.26 10:15:00";

using BaseScanTest = DeviceBaseTest;

TEST_F(BaseScanTest, TwoDeviceDirectoriesGiveThreeEntriesInListingOrder) {
  // Written in the opposite order of the listing, which ignores case.
  WriteDeviceReestr(Device("dev_b"), 77, 1793, kDate, 1, W("Котельная"));
  // Dev_A declares two modules, so it yields two table entries that differ only in their marker.
  // Its empty date reads as the seventeen blanks of kNoDate.
  WriteDeviceReestr(Device("Dev_A"), 1234, 5, "", 2, "Gas");
  // AddViewDev writes new entries starting at DeviceCount, as AppendsAfterTheEntriesAlreadyThere
  // shows, so the count is set to 0 to make the first entry land at index 0.
  table_->DeviceCount = 0;

  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);

  // Each label has the tag, "K19", the byte 0xB9, the serial left-aligned in six columns, the date
  // column, the marker and the name. For example, 1234 fills four columns plus two blanks, while
  // 77 is followed by four blanks.
  const std::vector<std::string> labels = {
      "[ COM  ] K19 \xB9 1234   [ " + kNoDate + " ] #0  Gas",
      "[ COM  ] K19 \xB9 1234   [ " + kNoDate + " ] #1  Gas",
      "[ COM  ] K19 \xB9 77     [ 05.03.26 10:15:00 ] #0  " + W("Котельная"),
  };
  EXPECT_EQ(result.addedLabels, labels);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(table_->DeviceCount, 3);
  const std::string a = NetBase() + "Dev_A/";
  const std::string b = NetBase() + "dev_b/";
  // DeviceType is copied from TypeDevice in the registry, 5 or 1793 here. The directory is the
  // base, the name and one trailing '/'.
  const struct {
    int16_t type;
    std::string dir, mark;
  } expected[] = {{5, a, "#0"}, {5, a, "#1"}, {1793, b, "#0"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table_->Devices[i].DeviceType, expected[i].type);
    // Scanned entries start unticked.
    EXPECT_EQ(table_->Devices[i].Ticked, 0);
    EXPECT_EQ(Dir(i), expected[i].dir);
    EXPECT_EQ(Mark(i), expected[i].mark);
    EXPECT_EQ(Label(i), labels[i]);
  }
}

TEST_F(BaseScanTest, DeviceDirectoryJoinsTheBaseWithOneSeparator) {
  WriteDeviceReestr(Device("d"), 1, 5, "", 1, "");
  // The second base is NetBase() without its trailing '/'. Both spellings must give the same
  // directory, so the join neither doubles nor drops the separator.
  for (const std::string& base : {NetBase(), NetBase().substr(0, NetBase().size() - 1)}) {
    SCOPED_TRACE(base);
    // Reset on each pass, or the second pass would append after the first one's entry.
    table_->DeviceCount = 0;
    AddViewDev(fs_, base, BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
    ASSERT_EQ(table_->DeviceCount, 1);
    EXPECT_EQ(Dir(0), NetBase() + "d/");
  }
}

TEST_F(BaseScanTest, AppendsAfterTheEntriesAlreadyThere) {
  WriteDeviceReestr(Device("d"), 1, 5, "", 1, "");
  // Two entries are taken as already present, so the scanned device must go to index 2 and the
  // count must grow to 3.
  table_->DeviceCount = 2;
  // The logger base kind gives the tag "[ K19A ]" in the label's first eight characters, where the
  // network kind gives "[ COM  ]".
  AddViewDev(fs_, NetBase(), BaseKind::Logger, kPerArchive, *table_, dev_, Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 3);
  EXPECT_EQ(Label(2).substr(0, 8), "[ K19A ]");
}

TEST_F(BaseScanTest, OnlyPlainDirectoriesWithANonZeroTypeAreDevices) {
  WriteDeviceReestr(Device(".hidden"), 1, 5, "", 1, "");  // carries the hidden attribute
  // A TypeDevice of 0 excludes the directory even though its registry exists.
  WriteDeviceReestr(Device("typeZero"), 2, 0, "", 1, "");
  Device("noRegistry");
  // A plain file in the base is not a device, whatever it contains.
  dir_.WriteNative("net/notADirectory.ini", "[DeviceInfo]\nTypeDevice=5\n");
  // A registry without TypeDevice reads the type as 0, so it is left out like typeZero.
  dir_.WriteNative("net/typeMissing/DeviceReestr.ini", "[DeviceInfo]\nSerialDevice=4\n");
  WriteDeviceReestr(Device("zz"), 3, 5, "", 1, "");

  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  // Of the six names only "zz" qualifies, and the others are dropped without any message.
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), NetBase() + "zz/");
  EXPECT_TRUE(result.messages.empty());
}

TEST_F(BaseScanTest, MissingOrEmptyBaseAddsNothing) {
  Device("only");  // a sub-directory without registry
  // The three bases are a base that does not exist, a base whose only sub-directory has no
  // registry, and an empty string. The same table serves every pass, so a count that stays 0
  // covers all three.
  for (const std::string& base : {dir_.path() + "missing/", NetBase(), std::string()}) {
    SCOPED_TRACE(base);
    ScanResult result =
        AddViewDev(fs_, base, BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
    EXPECT_EQ(table_->DeviceCount, 0);
    EXPECT_TRUE(result.addedLabels.empty());
    EXPECT_TRUE(result.messages.empty());
  }
}

TEST_F(BaseScanTest, AnEmptyBaseValueIsNotListed) {
  FaultInjector fs;
  // FaultInjector records file operations. With an empty base the scan must make no listing call
  // at all.
  AddViewDev(fs, "", BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  EXPECT_TRUE(fs.Journal({Op::List}).empty());
}

TEST_F(BaseScanTest, TheFirstListingEntryIsPassedOverUnexamined) {
  WriteDeviceReestr(Device("a"), 1, 5, "", 1, "");
  WriteDeviceReestr(Device("b"), 2, 5, "", 1, "");
  // "a" now comes first and stands where "." would.
  FaultInjector fs({Relist("*", {".", ".."})});
  AddViewDev(fs, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  // Only one of the two devices survives. The first listing entry is skipped because of its
  // position, not because it is named ".".
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), NetBase() + "b/");
}

TEST_F(BaseScanTest, ANameWithoutWindows1251FormIsReported) {
  dir_.MakeNativeDir("net/漢");
  // The name has no Windows-1251 form, so the device is skipped and reported, with the character
  // shown as '?' in the message.
  dir_.WriteNative("net/漢/DeviceReestr.ini", "[DeviceInfo]\nSerialDevice=1\nTypeDevice=5\n");
  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  EXPECT_EQ(table_->DeviceCount, 0);
  EXPECT_EQ(result.messages,
            std::vector<std::string>{
                W(" имя не представимо в кодировке Windows-1251 - пропущено ") + NetBase() + "?/"});
}

// C1 81 is "A" spelled too long: it is passed over, not taken for a second "A".
TEST_F(BaseScanTest, AnOverlongNameIsPassedOverAndTheRealOneExportedOnce) {
  WriteDeviceReestr(Device("A"), 1, 5, "", 1, "");
  dir_.MakeNativeDir("net/\xC1\x81");
  dir_.WriteNative("net/\xC1\x81/DeviceReestr.ini", "[DeviceInfo]\nSerialDevice=2\nTypeDevice=5\n");
  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), NetBase() + "A/");
  EXPECT_EQ(result.messages, std::vector<std::string>{
                                 W(" имя не представимо в кодировке Windows-1251 - пропущено ") +
                                 NetBase() + "??" + "/"});
}

// select.dat would refuse such a directory at the next start: the scan does
// not take it either.
TEST_F(BaseScanTest, ADirectoryNamedWithAControlCharacterIsPassedOver) {
  // 'z' is not a hex digit, so the escape stays the single byte 0x01 between 'a' and 'z'.
  WriteDeviceReestr(Device("a\x01z"), 1, 5, "", 1, "");
  WriteDeviceReestr(Device("b"), 2, 5, "", 1, "");
  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  // The control byte shows as '?' in the message, and "b" is still scanned after the skipped
  // directory.
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), NetBase() + "b/");
  EXPECT_EQ(
      result.messages,
      std::vector<std::string>{W(" управляющий символ в имени - пропущено ") + NetBase() + "a?z/"});
}

TEST_F(BaseScanTest, SingleFileTypeNamesEachModule) {
  // The single-file type takes names from three sources here: a module file for each module, a
  // device-wide K19Reestr.ini only, and a module file for "#0" only.
  std::string modules = Device("a_modules");
  WriteDeviceReestr(modules, 77, 5, "", 2, "Firm");
  WriteModuleReestr(modules + "#0", "");
  WriteModuleReestr(modules + "#1", W("Котельная 2"));
  std::string k19 = Device("b_k19");
  WriteDeviceReestr(k19, 88, 5, "", 2, "Firm");
  WriteK19Reestr(k19, 88, 5, "", "Firm", "");
  std::string firstOnly = Device("c_first_only");
  WriteDeviceReestr(firstOnly, 99, 5, "", 2, "Firm");
  WriteModuleReestr(firstOnly + "#0", "First");

  AddViewDev(fs_, NetBase(), BaseKind::Network, kSingleFile, *table_, dev_, Language::Russian);
  // b_k19 gives two entries because its DeviceReestr.ini, which wins over K19Reestr.ini, declares
  // two modules.
  ASSERT_EQ(table_->DeviceCount, 6);
  // Entry 5 has no name file of its own. It keeps the name the current-device record still holds
  // from entry 4, just as LoadUserName keeps a name when no file gives one.
  const std::string names[] = {NoNameId("77#0"), W("Котельная 2"), NoNameId("88#0"),
                               NoNameId("88#0"),  // the device-wide file stands for "#0"
                               "First",          "First"};
  const std::string marks[] = {"#0", "#1", "#0", "#1", "#0", "#1"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Column 41 is the blank after the date, so the substring is " ] ", the marker, two blanks and
    // the name.
    EXPECT_EQ(Label(i).substr(41), " ] " + marks[i] + "  " + names[i]);
  }
}

TEST_F(BaseScanTest, AK19ReestrDeviceHasOneModuleWhateverWasReadBefore) {
  WriteDeviceReestr(Device("a_two"), 1, 5, "", 2, "Two");
  WriteK19Reestr(Device("b_k19"), 2, 5, "", "K19", "");
  AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 3);
  EXPECT_EQ(Dir(2), NetBase() + "b_k19/");
  EXPECT_EQ(Mark(2), "#0");
}

TEST_F(BaseScanTest, AFullTableStopsTheScanWithAMessage) {
  char name[8];
  // Zero-padded names d000 to d128 keep listing order the same as number order. name[8] holds
  // "d128" and its terminator with room to spare.
  for (int i = 0; i <= 128; ++i) {  // 129 devices of two modules: 258 entries
    std::snprintf(name, sizeof name, "d%03d", i);
    WriteDeviceReestr(Device(name), i + 1, 5, "", 2, "");
  }
  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  // The table holds 256 entries. d000 to d127 fill it exactly, with d127's "#1" as entry 255, and
  // d128's two modules do not fit.
  EXPECT_EQ(table_->DeviceCount, 256);
  EXPECT_EQ(result.addedLabels.size(), 256u);
  EXPECT_EQ(Dir(255), NetBase() + "d127/");
  EXPECT_EQ(Mark(255), "#1");
  // One message names the first module that did not fit, "d128/#0", and stands for all that follow
  // it.
  EXPECT_EQ(result.messages,
            std::vector<std::string>{W(" список устройств заполнен (256 записей) - не добавлены ") +
                                     NetBase() + "d128/#0" + W(" и следующие")});
  // leftOut counts modules, not devices, and d128 declares two.
  EXPECT_EQ(result.leftOut, 2);
}

TEST_F(BaseScanTest, ModulesAfterAFullTableAreCountedAsLeftOut) {
  char name[8];
  for (int i = 0; i < 128; ++i) {  // 256 entries
    std::snprintf(name, sizeof name, "d%03d", i);
    WriteDeviceReestr(Device(name), i + 1, 5, "", 2, "");
  }
  WriteDeviceReestr(Device("e1"), 901, 5, "", 1, "");
  WriteDeviceReestr(Device("e2"), 902, 5, "", 2, "");
  // Its type is 0, so it is not a device and is not counted as left out, despite its two modules.
  WriteDeviceReestr(Device("e3_not_a_device"), 903, 0, "", 2, "");
  WriteDeviceReestr(MakeDeviceDirectory(LoggerBase(), "l"), 904, 5, "", 1, "");
  const std::string netqv = dir_.path() + "NetQV.ini";
  // The network base is scanned first and fills the table, so the logger base then meets a full
  // table as well.
  WriteNetQV(netqv, NetBase(), LoggerBase());
  ScanResult result = RebuildDeviceTable(fs_, netqv, kPerArchive, *table_, dev_, Language::Russian);
  EXPECT_EQ(table_->DeviceCount, 256);
  // The modules left out are e1's one, e2's two and the logger device's one: 1 + 2 + 1 = 4.
  EXPECT_EQ(result.leftOut, 4);
  EXPECT_EQ(result.messages.size(), 2u);  // one for each base
}

TEST_F(BaseScanTest, ALabelOver255CharactersIsNotAdded) {
  // 48 characters of columns before the name.
  WriteDeviceReestr(Device("a"), 1, 5, "", 1, std::string(208, 'n'));
  // This label is 48 + 207 = 255 characters and fits exactly. Device "a" would give 48 + 208 = 256
  // and is refused.
  WriteDeviceReestr(Device("b"), 2, 5, "", 1, std::string(207, 'n'));
  ScanResult result =
      AddViewDev(fs_, NetBase(), BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), NetBase() + "b/");
  EXPECT_EQ(Label(0).size(), 255u);
  EXPECT_EQ(result.messages,
            std::vector<std::string>{W(" строка списка длиннее 255 символов - не добавлен ") +
                                     NetBase() + "a/#0"});
  // The refused label's single module counts as left out.
  EXPECT_EQ(result.leftOut, 1);
}

TEST_F(BaseScanTest, ADirectoryOver511CharactersIsNotAdded) {
  // Two 200-character components bring the base close to the limit, so the device name that
  // reaches 511 characters stays short.
  const std::string base = dir_.path() + std::string(200, 'p') + "/" + std::string(200, 'q') + "/";
  const size_t room = 511 - base.size() - 1;  // name length giving a 511-character directory
  const std::string fits = MakeDeviceDirectory(base, std::string(room, 'x'));
  // One character longer than fits, which makes 512 characters with the trailing '/'.
  const std::string tooLong = MakeDeviceDirectory(base, std::string(room + 1, 'y'));
  ASSERT_EQ(fits.size(), 511u);
  WriteDeviceReestr(fits, 1, 5, "", 1, "");
  WriteDeviceReestr(tooLong, 2, 5, "", 2, "");

  ScanResult result =
      AddViewDev(fs_, base, BaseKind::Network, kPerArchive, *table_, dev_, Language::Russian);
  ASSERT_EQ(table_->DeviceCount, 1);
  EXPECT_EQ(Dir(0), fits);
  EXPECT_EQ(
      result.messages,
      std::vector<std::string>{W(" путь к прибору длиннее 511 символов - не добавлен ") + tooLong});
  // tooLong declares two modules, and both are counted as left out.
  EXPECT_EQ(result.leftOut, 2);
}

TEST_F(BaseScanTest, RebuildReadsNetQVAndScansNetworkThenLogger) {
  WriteDeviceReestr(MakeDeviceDirectory(LoggerBase(), "l"), 2, 5, "", 1, "L");
  WriteDeviceReestr(Device("n"), 1, 5, "", 1, "N");
  const std::string netqv = dir_.path() + "NetQV.ini";
  // Backslashes, as the acquisition program writes them; no trailing one on the logger base.
  std::string net = NetBase(), loger = LoggerBase().substr(0, LoggerBase().size() - 1);
  std::replace(net.begin(), net.end(), '/', '\\');
  std::replace(loger.begin(), loger.end(), '/', '\\');
  WriteNetQV(netqv, net, loger);
  // A rebuild starts again at index 0 and ignores this preset count of 5, unlike AddViewDev, which
  // appends.
  table_->DeviceCount = 5;

  ScanResult result = RebuildDeviceTable(fs_, netqv, kPerArchive, *table_, dev_, Language::Russian);
  // Network entries come first even though "l" sorts before "n". The logger base without its
  // trailing backslash still joins with one '/'.
  ASSERT_EQ(table_->DeviceCount, 2);
  EXPECT_EQ(Dir(0), NetBase() + "n/");
  EXPECT_EQ(Dir(1), LoggerBase() + "l/");
  EXPECT_EQ(result.addedLabels,
            (std::vector<std::string>{"[ COM  ] K19 \xB9 1      [ " + kNoDate + " ] #0  N",
                                      "[ K19A ] K19 \xB9 2      [ " + kNoDate + " ] #0  L"}));
}

TEST_F(BaseScanTest, ReadNetQVTurnsBackslashesIntoSeparators) {
  const std::string netqv = dir_.path() + "NetQV.ini";
  // The file has CRLF line ends, a Windows path with backslashes and a trailing one, and a logger
  // path without a trailing separator.
  dir_.WriteNative("NetQV.ini",
                   "[Adjustments Main]\r\nPathBazaNet=C:\\K19Net\\BazaNet\\\r\n"
                   "PathBazaLoger=/srv/loger\r\n");
  // The file name is given in a different case from the file on disk and is still found.
  BaseDirectories dirs = ReadNetQV(fs_, dir_.path() + "netqv.INI");
  // Backslashes become '/' and the trailing separator is kept. No separator is added to the logger
  // path that lacks one.
  EXPECT_EQ(dirs.PathBazaNet, "C:/K19Net/BazaNet/");
  EXPECT_EQ(dirs.PathBazaLoger, "/srv/loger");
  // Keys under a section other than [Adjustments Main] are not read, so both paths come back
  // empty.
  dir_.WriteNative("NetQV.ini", "[Other]\r\nPathBazaNet=x\r\n");
  dirs = ReadNetQV(fs_, netqv);
  EXPECT_EQ(dirs.PathBazaNet, "");
  EXPECT_EQ(dirs.PathBazaLoger, "");
}

TEST_F(BaseScanTest, RebuildWithoutTheConfigurationFileChangesNothing) {
  // With no configuration file the existing entries stay. A rebuild from a NetQV.ini that is
  // present starts the table anew instead.
  table_->DeviceCount = 4;
  ScanResult result = RebuildDeviceTable(fs_, dir_.path() + "NetQV.ini", kPerArchive, *table_, dev_,
                                         Language::Russian);
  EXPECT_EQ(table_->DeviceCount, 4);
  EXPECT_TRUE(result.messages.empty());
}

}  // namespace
}  // namespace k19::testing
