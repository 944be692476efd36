// The native file system: listing order and attributes, names that match
// whatever their case, exclusive opens, and the file operations.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "platform/scratch_dir.h"

namespace k19 {

// This lives in namespace k19 so that gtest finds it by argument-dependent lookup. It prints
// Windows-1251 names as UTF-8 so failure messages stay readable.
void PrintTo(const DirEntry& e, std::ostream* os) {
  *os << "{" << Cp1251ToUtf8(e.name) << ", " << e.attributes << "}";
}

namespace {

// Each test gets a fresh scratch directory, and fs_ works on the real disk.
class FileSystemTest : public ::testing::Test {
 protected:
  testing::ScratchDir dir_;
  NativeFileSystem fs_;
};

TEST_F(FileSystemTest, ListingGivesDotEntriesFirstThenNamesIgnoringCase) {
  dir_.MakeNativeDir("Zeta");
  dir_.MakeNativeDir("apple");
  dir_.MakeNativeDir(".hidden");
  dir_.MakeNativeDir("Яблоко");
  dir_.MakeNativeDir("альфа");
  dir_.MakeNativeDir("Бета");
  dir_.WriteNative("b.txt", "x");
  dir_.WriteNative("A.txt", "x");
  dir_.WriteNative(".dotfile", "x");
  dir_.WriteNative("漢字", "no Windows-1251 form");

  // The dot entries come first, then names case-insensitively. The Cyrillic names are held as
  // Windows-1251 bytes from W() and sort after the Latin ones. The CJK name has no Windows-1251
  // form, so it is not listed.
  const std::vector<DirEntry> expected = {
      {".", 18},        {"..", 18},      {".dotfile", 34},  {".hidden", 18},
      {"A.txt", 32},    {"apple", 16},   {"b.txt", 32},     {"Zeta", 16},
      {W("альфа"), 16}, {W("Бета"), 16}, {W("Яблоко"), 16},
  };
  EXPECT_EQ(fs_.ListDirectory(dir_.path()), expected);
  // Dropping the trailing slash from the directory path gives the same listing.
  EXPECT_EQ(fs_.ListDirectory(dir_.path().substr(0, dir_.path().size() - 1)), expected);
  EXPECT_EQ(fs_.PassedOverNames(dir_.path()), std::vector<std::string>{"??"});
}

// A missing path and a regular file both list as empty, with no error.
TEST_F(FileSystemTest, ListingSomethingThatIsNoDirectoryGivesNothing) {
  dir_.WriteNative("file", "x");
  EXPECT_TRUE(fs_.ListDirectory(dir_.path() + "missing").empty());
  EXPECT_TRUE(fs_.ListDirectory(dir_.path() + "file").empty());
}

// Each path component is matched ignoring case, including the Cyrillic and Ukrainian letters, and
// a file and a directory are never taken for each other.
TEST_F(FileSystemTest, NamesMatchWhateverTheirCaseComponentByComponent) {
  dir_.MakeNativeDir("Base/Прибор/#0");
  dir_.WriteNative("Base/Прибор/DeviceReestr.ini", "x");
  dir_.WriteNative("Base/Прибор/#0/Їжак.ini", "x");
  const std::string base = dir_.path();

  EXPECT_TRUE(fs_.FileExists(base + W("base/ПРИБОР/devicereestr.INI")));
  EXPECT_TRUE(fs_.FileExists(base + W("BASE/прибор/#0/їжак.INI")));
  EXPECT_TRUE(fs_.DirectoryExists(base + W("bAsE/пРиБоР/")));
  EXPECT_FALSE(fs_.FileExists(base + W("base/ПРИБОР/K19Reestr.ini")));
  EXPECT_FALSE(fs_.FileExists(base + W("base/ПРИБОР")));  // a directory is no file
  EXPECT_FALSE(fs_.DirectoryExists(base + W("base/прибор/devicereestr.ini")));

  // NativePath gives back the spelling actually on disk.
  EXPECT_EQ(NativePath(base + W("base/ПРИБОР/devicereestr.INI")),
            base + "Base/Прибор/DeviceReestr.ini");
  // Below a missing component the rest is taken as spelled.
  EXPECT_EQ(NativePath(base + W("BASE/Нет/Day.XBB")), base + "Base/Нет/Day.XBB");
  // A trailing slash survives the case correction.
  EXPECT_EQ(NativePath(base + "base/"), base + "Base/");
}

// When names differ only in case, an exact spelling picks its own file over the others.
TEST_F(FileSystemTest, AnExactNameWinsOverOtherSpellings) {
  dir_.WriteNative("day.xbb", "lower");
  dir_.WriteNative("Day.XBB", "mixed");
  EXPECT_EQ(NativePath(dir_.path() + "Day.XBB"), dir_.path() + "Day.XBB");
  EXPECT_EQ(NativePath(dir_.path() + "day.xbb"), dir_.path() + "day.xbb");
}

// Seek returns the new offset, so seeking 0 from the end gives the size of 10. A read near the end
// returns fewer bytes than asked, then 0.
TEST_F(FileSystemTest, ReadSeekAndWrite) {
  dir_.WriteNative("f.bin", "0123456789");
  FileHandle h = fs_.OpenRead(dir_.path() + "F.BIN");
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(fs_.Seek(h, 3, SeekFrom::Start), 3);
  char buffer[8] = {};
  EXPECT_EQ(fs_.Read(h, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  EXPECT_EQ(fs_.Seek(h, 0, SeekFrom::End), 10);
  EXPECT_EQ(fs_.Seek(h, 8, SeekFrom::Start), 8);
  EXPECT_EQ(fs_.Read(h, buffer, 8), 2);  // short at the end
  EXPECT_EQ(fs_.Read(h, buffer, 8), 0);
  fs_.Close(h);

  // OpenWrite does not truncate, a write after a seek overwrites in place, and "\r\n" is stored
  // unchanged.
  h = fs_.OpenWrite(dir_.path() + "f.bin");
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(fs_.Seek(h, 0, SeekFrom::End), 10);
  EXPECT_EQ(fs_.Write(h, "ab\r\n", 4), 4);
  EXPECT_EQ(fs_.Seek(h, 1, SeekFrom::Start), 1);
  EXPECT_EQ(fs_.Write(h, "X", 1), 1);
  fs_.Close(h);
  EXPECT_EQ(dir_.ReadNative("f.bin"), "0X23456789ab\r\n");
}

// An invalid handle gives -1 from Read, Write and Seek.
TEST_F(FileSystemTest, OpeningWhatIsNotAFileFails) {
  dir_.MakeNativeDir("sub");
  EXPECT_EQ(fs_.OpenRead(dir_.path() + "missing"), kNoHandle);
  EXPECT_EQ(fs_.OpenWrite(dir_.path() + "missing"), kNoHandle);
  EXPECT_EQ(fs_.OpenRead(dir_.path() + "sub"), kNoHandle);
  EXPECT_EQ(fs_.Read(kNoHandle, nullptr, 1), -1);
  EXPECT_EQ(fs_.Write(kNoHandle, "x", 1), -1);
  EXPECT_EQ(fs_.Seek(kNoHandle, 0, SeekFrom::End), -1);
}

// Create empties an existing file, makes a new one that is found under any case, and fails when
// the parent directory is missing.
TEST_F(FileSystemTest, CreateMakesOrEmptiesAFile) {
  dir_.WriteNative("old.csv", "old text");
  FileHandle h = fs_.Create(dir_.path() + "old.csv");
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(fs_.Write(h, "new", 3), 3);
  fs_.Close(h);
  EXPECT_EQ(dir_.ReadNative("old.csv"), "new");

  h = fs_.Create(dir_.path() + W("Новый.tmp"));
  ASSERT_NE(h, kNoHandle);
  fs_.Close(h);
  EXPECT_TRUE(fs_.FileExists(dir_.path() + W("НОВЫЙ.TMP")));
  EXPECT_EQ(fs_.Create(dir_.path() + "no/such/dir.csv"), kNoHandle);
}

// A reader shares the file only with other readers, so opening for writing, Create, Delete and
// Rename are all refused until it closes.
TEST_F(FileSystemTest, AReaderSharesTheFileWithReadersOnly) {
  dir_.WriteNative("Day.XBB", "records");
  const std::string path = dir_.path() + "Day.XBB";
  FileHandle holder = fs_.OpenRead(path);
  ASSERT_NE(holder, kNoHandle);

  FileHandle second = fs_.OpenRead(path);  // two exports reading one base
  EXPECT_NE(second, kNoHandle);
  fs_.Close(second);
  EXPECT_EQ(fs_.OpenWrite(path), kNoHandle);
  EXPECT_EQ(fs_.Create(path), kNoHandle);
  EXPECT_FALSE(fs_.Delete(path));
  EXPECT_FALSE(fs_.Rename(path, dir_.path() + "moved"));
  EXPECT_EQ(dir_.ReadNative("Day.XBB"), "records");  // Create left it whole

  fs_.Close(holder);
  FileHandle again = fs_.OpenWrite(path);
  EXPECT_NE(again, kNoHandle);
  fs_.Close(again);
}

// Rename refuses a target that already exists, matched regardless of case, and deleting a missing
// file returns false.
TEST_F(FileSystemTest, DeleteAndRename) {
  dir_.WriteNative("a.tmp", "A");
  dir_.WriteNative("b.csv", "B");
  EXPECT_FALSE(fs_.Rename(dir_.path() + "a.tmp", dir_.path() + "B.CSV"));  // target exists
  EXPECT_EQ(dir_.ReadNative("b.csv"), "B");
  EXPECT_TRUE(fs_.Delete(dir_.path() + "B.csv"));
  EXPECT_FALSE(fs_.FileExists(dir_.path() + "b.csv"));
  EXPECT_FALSE(fs_.Delete(dir_.path() + "b.csv"));
  EXPECT_TRUE(fs_.Rename(dir_.path() + "A.TMP", dir_.path() + "b.csv"));
  EXPECT_EQ(dir_.ReadNative("b.csv"), "A");
  EXPECT_FALSE(fs_.FileExists(dir_.path() + "a.tmp"));
}

}  // namespace
}  // namespace k19
