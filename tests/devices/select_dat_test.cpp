// "select.dat": the table image byte for byte, its validation on reading, the
// save over an older file, and the start-up refresh of the read dates.
#include "devices/select_dat.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "device_base_fixture.h"

namespace k19::testing {
namespace {

// A reference image with three entries in use and a stale last entry, the table GoldenTable
// builds.
const std::string kGolden = std::string(K19_TEST_DATA_DIR) + "/select_three_devices.dat";

// Reads a whole file as binary. A file that cannot be opened gives an empty vector, which the size
// checks then reject.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The first offset where two images differ (also when one is longer), or -1:
// a failure names the byte instead of printing 200 kB.
int64_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // The four-iterator form of std::mismatch stops at the shorter end, so one image being a prefix
  // of the other is still caught.
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return -1;
  // When one image is a prefix of the other, this is the shorter one's length.
  return ia - a.begin();
}

// A default std::ofstream truncates, so afterwards the file holds exactly these bytes.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Sets every stored field of one entry except the reserved bytes.
void Fill(DeviceEntry& entry, int16_t type, int16_t ticked, const std::string& label,
          const std::string& dir, const std::string& mark) {
  entry.DeviceType = type;
  entry.Ticked = ticked;
  SetField(entry.ListLabel, label);
  SetField(entry.DeviceDir, dir);
  SetField(entry.ModuleMark, mark);
}

// The table that tests/data/make_select_dat.py writes.
std::unique_ptr<DeviceTable> GoldenTable() {
  // Entries 3 to 254 stay as constructed. Entry 255 lies past the count and holds stale values,
  // including a 15-character marker that fills its 16-byte field up to the terminator, to show
  // that entries past the count are still written.
  auto table = std::make_unique<DeviceTable>();
  table->DeviceCount = 3;
  Fill(table->Devices[0], 5, 1, "[ COM  ] K19 \xB9 1234   [ 05.03.26 10:15:00 ] #0  Gas",
       "/base/net/Dev_A/", "#0");
  Fill(table->Devices[1], 5, 0, "[ COM  ] K19 \xB9 1234   [ 05.03.26 10:15:00 ] #1  Gas",
       "/base/net/Dev_A/", "#1");
  Fill(table->Devices[2], 1793, 1,
       "[ K19A ] K19 \xB9 77     [ 05.03.26 10:15:00 ] #0  " + W("Котельная"), "/base/loger/dev_b/",
       "#0");
  Fill(table->Devices[255], -2, 1, "stale", "/old/", "ABCDEFGHIJKLMNO");
  // The four reserved bytes are set too, so the image must carry them through.
  table->Devices[255].reserved = {0x11, 0x22, 0x33, 0x44};
  return table;
}

TEST(SelectDatImage, MatchesTheGoldenFile) {
  const std::vector<uint8_t> golden = ReadBytes(kGolden);
  // 4 bytes of count plus 256 entries of 792 bytes each: 4 + 202752 = 202756.
  ASSERT_EQ(golden.size(), 202756u);
  EXPECT_EQ(FirstDifference(SelectDatImage(*GoldenTable()), golden), -1);
}

TEST(SelectDatImage, FieldsStandAtTheirOffsetsLittleEndian) {
  const std::vector<uint8_t> image = SelectDatImage(*GoldenTable());
  ASSERT_EQ(image.size(), 202756u);
  // Entry i starts at 4 + 792·i. Type and ticked are 16-bit values at +0 and +2, followed by four
  // reserved bytes at +4, the label at +8, the directory at +264 and the marker at +776, so entry
  // 255 starts at 201964.
  struct Byte {
    size_t offset;
    uint8_t value;
  };
  // Entry 0's label is 51 characters, so its final 's' is at 12 + 50 = 62 and its NUL at 63. The
  // type 1793 is 0x0701, stored low byte first as 01 07, and -2 is stored as FE FF.
  const Byte bytes[] = {
      {0, 3},         {1, 0},         {2, 0},         {3, 0},         // count
      {4, 5},         {5, 0},         {6, 1},         {7, 0},         // entry 0 type, ticked
      {12, '['},      {25, 0xB9},     {62, 's'},      {63, 0},        // label at 8
      {268, '/'},     {283, '/'},     {284, 0},       {780, '#'},     // dir at 264, mark at 776
      {781, '0'},     {782, 0},       {796, 5},       {798, 0},       // entry 1 at 796
      {1572, '#'},    {1573, '1'},    {1588, 0x01},   {1589, 0x07},   // entry 2 type 1793
      {1590, 1},      {201964, 0xFE}, {201965, 0xFF}, {201966, 1},    // entry 255 type -2
      {201968, 0x11}, {201971, 0x44}, {201972, 's'},  {202740, 'A'},  // reserved, label, mark
      {202754, 'O'},  {202755, 0},
  };
  for (const auto& b : bytes) {
    SCOPED_TRACE(b.offset);
    EXPECT_EQ(image[b.offset], b.value);
  }
}

TEST(ParseSelectDat, ReadsTheGoldenFile) {
  auto table = std::make_unique<DeviceTable>();
  ASSERT_TRUE(ParseSelectDat(ReadBytes(kGolden), *table));
  EXPECT_EQ(table->DeviceCount, 3);
  EXPECT_EQ(table->Devices[2].DeviceType, 1793);
  EXPECT_EQ(table->Devices[2].Ticked, 1);
  EXPECT_EQ(FieldText(table->Devices[2].ListLabel),
            "[ K19A ] K19 \xB9 77     [ 05.03.26 10:15:00 ] #0  " + W("Котельная"));
  EXPECT_EQ(FieldText(table->Devices[2].DeviceDir), "/base/loger/dev_b/");
  EXPECT_EQ(FieldText(table->Devices[1].ModuleMark), "#1");
  // Entry 255 is read even though it lies past the count.
  EXPECT_EQ(table->Devices[255].DeviceType, -2);
  EXPECT_EQ(FieldText(table->Devices[255].ModuleMark), "ABCDEFGHIJKLMNO");
}

TEST(ParseSelectDat, KeepsEveryByteOfAStoredImage) {
  std::vector<uint8_t> bytes = ReadBytes(kGolden);
  bytes[4 + 8 + 100] = 'Z';              // after a label's NUL
  bytes[4 + 792 * 7 + 264 + 500] = 'Q';  // in an unused entry's directory
  bytes[4 + 792 * 3 + 4] = 0x99;         // reserved bytes of an unused entry
  auto table = std::make_unique<DeviceTable>();
  ASSERT_TRUE(ParseSelectDat(bytes, *table));
  // Parsing and writing back reproduce the changed image byte for byte, so no field is cut at its
  // NUL or zeroed.
  EXPECT_EQ(FirstDifference(SelectDatImage(*table), bytes), -1);
}

TEST(ParseSelectDat, ShortImagesAndCountsOutOfRangeGiveAnEmptyTable) {
  const std::vector<uint8_t> golden = ReadBytes(kGolden);
  struct Row {
    const char* what;
    size_t size;
    std::array<uint8_t, 4> count;
    bool accepted;
    int32_t expectedCount;
    const char* lastDir;  // of entry 255
  };
  // Images shorter than 202756 bytes and counts outside 0 to 256 are refused, leaving an empty
  // table even though GoldenTable filled it first. Extra bytes after the image are ignored.
  const Row rows[] = {
      {"one byte short", 202755, {3, 0, 0, 0}, false, 0, ""},
      {"empty", 0, {3, 0, 0, 0}, false, 0, ""},
      {"one byte long", 202757, {3, 0, 0, 0}, true, 3, "/old/"},
      {"count 0", 202756, {0, 0, 0, 0}, true, 0, "/old/"},
      // The empty entries and the stale last one have no module marker.
      {"count 256", 202756, {0, 1, 0, 0}, true, 3, ""},
      {"count 257", 202756, {1, 1, 0, 0}, false, 0, ""},
      {"count -1", 202756, {0xFF, 0xFF, 0xFF, 0xFF}, false, 0, ""},
      {"count 2^31-1", 202756, {0xFF, 0xFF, 0xFF, 0x7F}, false, 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<uint8_t> bytes = golden;
    // The count is four bytes, little-endian: {0,1,0,0} is 256 and {1,1,0,0} is 257.
    std::copy(row.count.begin(), row.count.end(), bytes.begin());
    // A longer size pads with 0xEE after the image.
    bytes.resize(row.size, 0xEE);
    auto table = GoldenTable();
    EXPECT_EQ(ParseSelectDat(bytes, *table), row.accepted);
    EXPECT_EQ(table->DeviceCount, row.expectedCount);
    const std::string label0 =
        row.accepted ? "[ COM  ] K19 \xB9 1234   [ 05.03.26 10:15:00 ] #0  Gas" : "";
    EXPECT_EQ(FieldText(table->Devices[0].ListLabel), label0);
    // For counts 0 and 3, entry 255 keeps "/old/" because entries past the count are loaded
    // without checks. At count 256 it is checked and refused, and its slot ends empty once the
    // good entries move up.
    EXPECT_EQ(FieldText(table->Devices[255].DeviceDir), row.lastDir);
  }
}

// Entries that cannot be right are refused when the file is read, and the
// entries after them move up; a crafted marker never reaches a path.
TEST(ParseSelectDat, RefusesEntriesThatCannotBeRight) {
  struct Row {
    const char* what;
    std::string dir, mark, message;
  };
  const std::string mark = W(" отклонена - неверный маркер модуля");
  const std::string control = W(" отклонена - управляющий символ в пути к прибору");
  // Each row puts either one bad marker into entry 1 or one control byte into its directory.
  const Row rows[] = {
      {"climbing marker", "/base/net/Dev_A/", "/../../x", mark},
      {"marker #2", "/base/net/Dev_A/", "#2", mark},
      {"empty marker", "/base/net/Dev_A/", "", mark},
      {"marker with a tail", "/base/net/Dev_A/", "#0/..", mark},
      {"line feed in the directory", "/base/net/Dev\nA/", "#0", control},
      {"byte 01 in the directory", "/base/\x01/", "#1", control},
      {"DEL in the directory", "/base/\x7F/", "#0", control},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto stored = GoldenTable();
    SetField(stored->Devices[1].DeviceDir, row.dir);
    SetField(stored->Devices[1].ModuleMark, row.mark);
    auto table = std::make_unique<DeviceTable>();
    std::vector<std::string> refused;
    // Refusing entries does not fail the parse. Each refused entry adds one message, numbered from
    // 1, hence "№ 2" for index 1.
    ASSERT_TRUE(ParseSelectDat(SelectDatImage(*stored), *table, &refused));
    EXPECT_EQ(refused, std::vector<std::string>{W(" запись select.dat № 2") + row.message});
    // Entry 2 moves up into slot 1, and slot 2 is left empty.
    ASSERT_EQ(table->DeviceCount, 2);
    EXPECT_EQ(FieldText(table->Devices[0].DeviceDir), "/base/net/Dev_A/");
    EXPECT_EQ(FieldText(table->Devices[1].DeviceDir), "/base/loger/dev_b/");
    EXPECT_EQ(table->Devices[1].DeviceType, 1793);
    EXPECT_EQ(FieldText(table->Devices[2].ListLabel), "");
  }
}

using SelectDatFileTest = DeviceBaseTest;

TEST_F(SelectDatFileTest, SaveThenLoad) {
  const std::string path = dir_.path() + "select.dat";
  // The saved file equals the golden image byte for byte, and loading it back reproduces the image
  // as well.
  SaveSelectDat(fs_, path, *GoldenTable());
  EXPECT_EQ(FirstDifference(ReadBytes(path), ReadBytes(kGolden)), -1);
  ASSERT_TRUE(LoadSelectDat(fs_, path, *table_));
  EXPECT_EQ(FirstDifference(SelectDatImage(*table_), ReadBytes(kGolden)), -1);
}

TEST_F(SelectDatFileTest, SavingOverALongerFileKeepsItsTail) {
  const std::string path = dir_.path() + "select.dat";
  // A file longer than one image, filled with 0xEE.
  WriteBytes(path, std::vector<uint8_t>(202800, 0xEE));
  SaveSelectDat(fs_, path, *GoldenTable());
  std::vector<uint8_t> bytes = ReadBytes(path);
  // The save writes the image over the start of the file without truncating it, so the file keeps
  // its 202800 bytes and the last 44 stay 0xEE.
  ASSERT_EQ(bytes.size(), 202800u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[202755], 0);
  EXPECT_EQ(bytes[202756], 0xEE);
  EXPECT_EQ(bytes[202799], 0xEE);
  ASSERT_TRUE(LoadSelectDat(fs_, path, *table_));  // the tail is ignored
  EXPECT_EQ(table_->DeviceCount, 3);
}

TEST_F(SelectDatFileTest, MissingShortOrBusyFilesGiveAnEmptyTable) {
  const std::string path = dir_.path() + "select.dat";
  *table_ = *GoldenTable();
  // With no file the load fails and empties the table, which held the golden entries.
  EXPECT_FALSE(LoadSelectDat(fs_, path, *table_));
  EXPECT_EQ(table_->DeviceCount, 0);

  std::vector<uint8_t> shortImage = ReadBytes(kGolden);
  // One byte short of a full image.
  shortImage.pop_back();
  WriteBytes(path, shortImage);
  *table_ = *GoldenTable();
  EXPECT_FALSE(LoadSelectDat(fs_, path, *table_));
  EXPECT_EQ(table_->DeviceCount, 0);
  // The entries are cleared too, not just the count.
  EXPECT_EQ(FieldText(table_->Devices[0].ListLabel), "");

  WriteBytes(path, ReadBytes(kGolden));
  FileHandle holder = fs_.OpenWrite(path);  // a writer holds it; readers share
  EXPECT_FALSE(LoadSelectDat(fs_, path, *table_));
  SaveSelectDat(fs_, path, DeviceTable{});  // refused: the file stays as it was
  fs_.Close(holder);
  // The golden image is still intact after the holder closes.
  EXPECT_EQ(FirstDifference(ReadBytes(path), ReadBytes(kGolden)), -1);
}

class RefreshReadDatesTest : public DeviceBaseTest {
 protected:
  // A stored entry for device directory `name` with the given label.
  std::string Stored(int i, const std::string& name, const std::string& label) {
    // Entries are filled directly, with type 5, ticked and marker "#0", as a loaded select.dat
    // would leave them.
    std::string dir = Device(name);
    Fill(table_->Devices[i], 5, 1, label, dir, "#0");
    return dir;
  }
};

TEST_F(RefreshReadDatesTest, OverwritesTheDateColumnInPlace) {
  const std::string oldDate = "01.01.26 00:00:00";
  WriteDeviceReestr(Stored(0, "full", "[ COM  ] K19 \xB9 1234   [ " + oldDate + " ] #0  Gas"), 1234,
                    5, "05.03.26 10:15:59", 1, "Gas");
  WriteDeviceReestr(Stored(1, "short", "[ COM  ] K19 \xB9 1234   [ " + oldDate + " ] #0  Gas"),
                    1234, 5, "05.03.2026", 1, "Gas");
  // A seven-digit serial moves the date column to 25, yet the refresh still writes at 24 and
  // overwrites the blank after '['.
  WriteDeviceReestr(Stored(2, "seven", "[ COM  ] K19 \xB9 1234567 [ " + oldDate + " ] #0  Gas"),
                    1234567, 5, "05.03.26 10:15:59", 1, "Gas");
  // "gone" has no registry, so the record's blank date is written: 15 blanks replace the date and
  // only "00" survives.
  Stored(3, "gone", "[ COM  ] K19 \xB9 1234   [ " + oldDate + " ] #0  Gas");
  Stored(4, "beyond", "[ COM  ] K19 \xB9 1234   [ " + oldDate + " ] #0  Gas");
  WriteDeviceReestr(Dir(4), 1234, 5, "05.03.26 10:15:59", 1, "Gas");
  // Entry 4 has a registry but lies past the count of 4, so its label must stay as stored.
  table_->DeviceCount = 4;

  // At most 15 characters are written from column 24, so "10:15:59" ends as "10:15:00". The
  // 10-character "05.03.2026" is written with its terminator, which ends the label at 34.
  RefreshReadDates(fs_, ExportType::FilePerArchive, *table_, dev_, Language::Russian);

  // The two characters stored at 39-40 stay; a short date ends the label.
  EXPECT_EQ(Label(0), "[ COM  ] K19 \xB9 1234   [ 05.03.26 10:15:00 ] #0  Gas");
  EXPECT_EQ(Label(1), "[ COM  ] K19 \xB9 1234   [ 05.03.2026");
  // Position 24 whatever the serial's width.
  EXPECT_EQ(Label(2), "[ COM  ] K19 \xB9 1234567 [05.03.26 10:15::00 ] #0  Gas");
  EXPECT_EQ(Label(3), "[ COM  ] K19 \xB9 1234   [                00 ] #0  Gas");
  EXPECT_EQ(Label(4), "[ COM  ] K19 \xB9 1234   [ " + oldDate + " ] #0  Gas");
  // Type, tick and directory are left alone.
  EXPECT_EQ(table_->Devices[0].DeviceType, 5);
  EXPECT_EQ(table_->Devices[0].Ticked, 1);
  EXPECT_EQ(Dir(0), NetBase() + "full/");
}

// The short date writes a terminator at 34 but leaves the field's later bytes in place. The next
// full date covers that terminator, and the old tail " ] #0  Gas" reappears.
TEST_F(RefreshReadDatesTest, ALabelEndedByAShortDateGrowsBackWithALongOne) {
  const std::string dir = Stored(0, "d", "[ COM  ] K19 \xB9 1234   [ 01.01.26 00:00:00 ] #0  Gas");
  table_->DeviceCount = 1;
  WriteDeviceReestr(dir, 1234, 5, "05.03.2026", 1, "Gas");
  RefreshReadDates(fs_, ExportType::FilePerArchive, *table_, dev_, Language::Russian);
  WriteDeviceReestr(dir, 1234, 5, "06.03.26 11:00:00", 1, "Gas");
  RefreshReadDates(fs_, ExportType::FilePerArchive, *table_, dev_, Language::Russian);
  EXPECT_EQ(Label(0), "[ COM  ] K19 \xB9 1234   [ 06.03.26 11:00:00 ] #0  Gas");
}

}  // namespace
}  // namespace k19::testing
