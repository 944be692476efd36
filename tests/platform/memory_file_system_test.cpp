// The in-memory file layer keeps the native layer's rules (exclusive opens,
// Rename refusing a target, listing order), and paths land where they point.
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "platform/ini_file.h"

namespace k19 {
namespace {

// Copies the bytes held for path into a string, so that they compare with literal text, NUL bytes
// included.
std::string Bytes(const MemoryFileSystem& fs, const std::string& path) {
  const auto& bytes = fs.Files().at(path);
  return std::string(bytes.begin(), bytes.end());
}

// Each row gives a path and where it lands. For "/out/1234/../../x_DayLog.csv", the two ".." undo
// "1234" and then "out", which leaves "/x_DayLog.csv". Empty and "." parts drop out, ".." stops at
// the root, a trailing slash goes, a relative path gains a leading "/", and the empty path stays
// empty.
TEST(MemoryFileSystem, PathsAreResolvedToWhereTheyLand) {
  const struct {
    const char* path;
    const char* normal;
  } rows[] = {
      {"/out/1234/../../x_DayLog.csv", "/x_DayLog.csv"},
      {"/out//a/./b/", "/out/a/b"},
      {"/../..", "/"},
      {"", ""},
      {"rel/x", "/rel/x"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(MemoryFileSystem::Normal(row.path), row.normal) << row.path;
}

TEST(MemoryFileSystem, CreateNeedsItsDirectoryAndTruncates) {
  MemoryFileSystem fs;
  // Refused because no "/out" directory exists yet; the AddFile below makes it along with the
  // file.
  EXPECT_EQ(fs.Create("/out/a.tmp"), kNoHandle);
  fs.AddFile("/out/a.tmp", "old text");
  FileHandle h = fs.Create("/out/a.tmp");
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(fs.Write(h, "new", 3), 3);
  fs.Close(h);
  // Truncated on Create, so "new" replaces "old text" instead of overwriting its first three
  // bytes.
  EXPECT_EQ(Bytes(fs, "/out/a.tmp"), "new");
  EXPECT_EQ(fs.Create("/out"), kNoHandle);  // a directory
  EXPECT_EQ(fs.Create(""), kNoHandle);
  EXPECT_FALSE(fs.DirectoryExists(""));
  // Failed Creates hold no handle, so only the one closed above was ever open.
  EXPECT_EQ(fs.OpenHandles(), 0u);
}

TEST(MemoryFileSystem, AReaderSharesWithReadersOnly) {
  MemoryFileSystem fs;
  fs.AddFile("/d/f", "x");
  FileHandle h = fs.OpenRead("/d/f");
  ASSERT_NE(h, kNoHandle);
  FileHandle second = fs.OpenRead("/d/f");
  EXPECT_NE(second, kNoHandle);
  fs.Close(second);
  // While a reader is open, every way of changing the file is refused; only another reader is let
  // in.
  EXPECT_EQ(fs.OpenWrite("/d/f"), kNoHandle);
  EXPECT_EQ(fs.Create("/d/f"), kNoHandle);
  EXPECT_FALSE(fs.Delete("/d/f"));
  EXPECT_FALSE(fs.Rename("/d/f", "/d/g"));
  EXPECT_EQ(fs.Write(h, "y", 1), -1);  // opened for reading
  fs.Close(h);
  // Once the last reader closes, Rename succeeds and the bytes move with the name.
  EXPECT_TRUE(fs.Rename("/d/f", "/d/g"));
  EXPECT_FALSE(fs.FileExists("/d/f"));
  EXPECT_EQ(Bytes(fs, "/d/g"), "x");
}

TEST(MemoryFileSystem, RenameRefusesAnExistingTargetOrAMissingDirectory) {
  MemoryFileSystem fs;
  fs.AddFile("/d/a", "a");
  fs.AddFile("/d/b", "b");
  // Rename never replaces a target, needs the target's directory to exist and needs the source to
  // exist; each refusal leaves both files as they were.
  EXPECT_FALSE(fs.Rename("/d/a", "/d/b"));
  EXPECT_FALSE(fs.Rename("/d/a", "/gone/a"));
  EXPECT_FALSE(fs.Rename("/d/missing", "/d/c"));
  EXPECT_EQ(Bytes(fs, "/d/a"), "a");
  EXPECT_EQ(Bytes(fs, "/d/b"), "b");
}

TEST(MemoryFileSystem, SeekReadAndWriteLikeAFile) {
  MemoryFileSystem fs;
  fs.AddFile("/f", "abcdef");
  FileHandle h = fs.OpenWrite("/f");
  EXPECT_EQ(fs.Seek(h, 0, SeekFrom::End), 6);
  // Six bytes back from the end is still inside the file, but seven would land before its start,
  // so -1.
  EXPECT_EQ(fs.Seek(h, -7, SeekFrom::End), -1);
  EXPECT_EQ(fs.Seek(h, 8, SeekFrom::Start), 8);
  // Writing at 8 in a 6-byte file fills bytes 6 and 7 with zeros, giving 10 bytes.
  EXPECT_EQ(fs.Write(h, "XY", 2), 2);  // the gap reads as zeros
  fs.Close(h);
  EXPECT_EQ(Bytes(fs, "/f"), std::string("abcdef\0\0XY", 10));

  h = fs.OpenRead("/f");
  char buffer[8] = {};
  EXPECT_EQ(fs.Seek(h, 4, SeekFrom::Start), 4);
  // Eight bytes are asked for at position 4, but only 6 of the 10 remain.
  EXPECT_EQ(fs.Read(h, buffer, 8), 6);
  EXPECT_EQ(fs.Read(h, buffer, 8), 0);
  // A seek past the end is allowed; reads there just return 0.
  EXPECT_EQ(fs.Seek(h, 20, SeekFrom::Start), 20);
  EXPECT_EQ(fs.Read(h, buffer, 8), 0);
  fs.Close(h);
  EXPECT_EQ(fs.Read(h, buffer, 1), -1);  // closed
}

TEST(MemoryFileSystem, ListingGivesDotEntriesFirstThenNamesIgnoringCase) {
  MemoryFileSystem fs;
  fs.AddDirectory("/base/Zeta");
  fs.AddDirectory("/base/apple/inner");
  fs.AddDirectory("/base/" + W("Бета"));
  fs.AddDirectory("/base/" + W("альфа"));
  fs.AddDirectory("/base/.hidden");
  fs.AddFile("/base/B.txt", "x");
  // The Windows-1251 names come after the ASCII ones, and "альфа" precedes "Бета" because case is
  // ignored there too.
  const std::vector<DirEntry> expected = {
      {".", 18},     {"..", 18},   {".hidden", 18},  {"apple", 16},
      {"B.txt", 32}, {"Zeta", 16}, {W("альфа"), 16}, {W("Бета"), 16},
  };
  EXPECT_EQ(fs.ListDirectory("/base/"), expected);
  EXPECT_TRUE(fs.ListDirectory("/nothing").empty());
  // Removing a directory takes its subdirectories with it.
  fs.RemoveDirectory("/base/apple");
  EXPECT_FALSE(fs.DirectoryExists("/base/apple/inner"));
  EXPECT_EQ(fs.ListDirectory("/base").size(), expected.size() - 1);
}

TEST(MemoryFileSystem, IniFilesAreReadAndWrittenThroughTheLayer) {
  MemoryFileSystem fs;
  // CRLF line ends, a "$" hex value (16) and a quoted text all read as they do from a native file.
  fs.AddFile("/base/d/DeviceReestr.ini",
             "[DeviceInfo]\r\nSerialDevice=$10\r\nNameFirm=\"Gas\"\r\n");
  IniFile ini(fs, "/base/d/DeviceReestr.ini");
  EXPECT_EQ(ini.ReadInteger("DeviceInfo", "SerialDevice", 0), 16);
  EXPECT_EQ(ini.ReadString("DeviceInfo", "NameFirm", ""), "Gas");

  IniFile written(fs, "/base/new.ini");
  EXPECT_EQ(written.ReadInteger("S", "K", 7), 7);
  written.WriteInteger("S", "K", -5);
  // Writes use LF line ends whatever the reads accepted.
  EXPECT_EQ(Bytes(fs, "/base/new.ini"), "[S]\nK=-5\n");
  EXPECT_EQ(fs.OpenHandles(), 0u);
}

}  // namespace
}  // namespace k19
