// The tests' fault injector itself: each rule acts on exactly the calls it
// names and no other, and whatever no rule touches reaches the wrapped layer.
#include "support/fault_injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace k19::testing {
namespace {

// Both files hold ten bytes, so the read counts below can be traced byte by byte.
const std::string kA = "/base/a.XBB";
const std::string kB = "/base/b.XBB";

// The fixture gives every test a fresh memory layer holding two ten-byte files and an empty /out.
// Calls go through fs so the rules apply, while memory is read directly to check what actually
// reached the layer.
class FaultInjectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memory.AddFile(kA, "0123456789");
    memory.AddFile(kB, "abcdefghij");
    memory.AddDirectory("/out");
  }
  // What each of `reads` one-byte reads of path returns, on one handle.
  std::vector<int64_t> OneByteReads(const std::string& path, int reads) {
    std::vector<int64_t> got;
    // The open goes through the injector too, so it is counted and journalled as an OpenRead like
    // any other.
    const FileHandle h = fs.OpenRead(path);
    EXPECT_NE(h, kNoHandle);
    char c;
    // Each entry is 1 for a byte read, 0 at the end of the file, or -1 for a failed read.
    for (int i = 0; i < reads; ++i) got.push_back(fs.Read(h, &c, 1));
    fs.Close(h);
    return got;
  }
  std::string Text(const std::string& path) {
    // at() throws for a path the layer never got, so a file that was never created fails the test
    // loudly.
    const auto& bytes = memory.Files().at(path);
    return std::string(bytes.begin(), bytes.end());
  }

  MemoryFileSystem memory;
  // This is declared after memory because members are built in declaration order, and the injector
  // binds to memory when it is built.
  FaultInjector fs{memory};
};

TEST(PathMatches, WholePathWithStarAndQuestionMark) {
  const struct {
    const char* pattern;
    const char* path;
    bool matches;
  } rows[] = {
      {"/base/a.XBB", "/base/a.XBB", true},
      {"/base/a.XBB", "/base/a.XBBx", false},
      {"/base/a.XBB", "x/base/a.XBB", false},
      {"*", "", true},
      {"*", "/any/thing", true},
      {"*_DayLog.tmp", "/out/1234#0_DayLog.tmp", true},
      {"*_DayLog.tmp", "/out/1234#0_DayLog.tmp.csv", false},
      {"*_DayLog.tmp", "/out/1234#0_HoureLog.tmp", false},
      {"/base/*/Day.XBB", "/base/Dev1/#0/Day.XBB", true},
      {"/base/?.XBB", "/base/a.XBB", true},
      {"/base/?.XBB", "/base/ab.XBB", false},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b*", "xxbxxaxx", false},
      {"", "", true},
      {"", "/a", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PathMatches(row.pattern, row.path), row.matches)
        << row.pattern << " against " << row.path;
  }
}

TEST_F(FaultInjectorTest, TheNthReadFailsOnceAndOnlyThatOne) {
  // The count of matching reads carries across handles: the third read fails, and on the second
  // handle the spent rule fails nothing.
  fs.Add(Fail(Op::Read, kA).Nth(3));
  EXPECT_EQ(OneByteReads(kA, 6), (std::vector<int64_t>{1, 1, -1, 1, 1, 1}));
  EXPECT_EQ(OneByteReads(kA, 6), (std::vector<int64_t>{1, 1, 1, 1, 1, 1}));  // spent
}

TEST_F(FaultInjectorTest, TimesAndAlwaysWidenTheRuleFromItsNthCall) {
  // On a, the reads numbered 2 and 3 fail. On b, every read from the fourth onward fails.
  fs.Add(Fail(Op::Read, kA).Nth(2).Times(2));
  fs.Add(Fail(Op::Read, kB).Nth(4).Always());
  EXPECT_EQ(OneByteReads(kA, 5), (std::vector<int64_t>{1, -1, -1, 1, 1}));
  EXPECT_EQ(OneByteReads(kB, 6), (std::vector<int64_t>{1, 1, 1, -1, -1, -1}));
}

// A call is counted only by rules whose op and pattern both match it, so neither the other
// patterns nor the reads of b move a's count.
TEST_F(FaultInjectorTest, APatternThatDoesNotMatchLeavesTheCallsAloneAndUncounted) {
  fs.Add(Fail(Op::Read, kA).Nth(2));
  fs.Add(Fail(Op::Read, "/elsewhere/*").Always());
  fs.Add(Fail(Op::OpenRead, "*.csv").Always());
  // Reads of b neither fail nor bring a's second read nearer.
  EXPECT_EQ(OneByteReads(kB, 4), (std::vector<int64_t>{1, 1, 1, 1}));
  EXPECT_EQ(OneByteReads(kA, 3), (std::vector<int64_t>{1, -1, 1}));
}

TEST_F(FaultInjectorTest, EachOpIsItsOwnCountAndOpenIsBothOpens) {
  // Op::Open counts OpenRead and OpenWrite together, so the OpenWrite below is the second open. A
  // rule with no Nth acts on the first matching call only, which is why the second Create
  // succeeds. A failed Write stores nothing, so "34" is missing from the file.
  fs.Add(Fail(Op::Open, kA).Nth(2));
  fs.Add(Fail(Op::Create, "/out/*"));
  fs.Add(Fail(Op::Write, "/out/x").Nth(2));
  const FileHandle first = fs.OpenRead(kA);
  EXPECT_NE(first, kNoHandle);
  fs.Close(first);
  EXPECT_EQ(fs.OpenWrite(kA), kNoHandle);  // the second open of a, for writing
  const FileHandle third = fs.OpenRead(kA);
  EXPECT_NE(third, kNoHandle);
  fs.Close(third);

  EXPECT_EQ(fs.Create("/out/x"), kNoHandle);
  const FileHandle x = fs.Create("/out/x");
  ASSERT_NE(x, kNoHandle);
  EXPECT_EQ(fs.Write(x, "12", 2), 2);
  EXPECT_EQ(fs.Write(x, "34", 2), -1);
  EXPECT_EQ(fs.Write(x, "56", 2), 2);
  fs.Close(x);
  EXPECT_EQ(Text("/out/x"), "1256");
}

TEST_F(FaultInjectorTest, SeekRenameDeleteAndListingFailAsThoseCallsFail) {
  // Each of these rules fails only the first matching call. The failed list is empty, and the
  // failed rename and delete leave both files in place.
  fs.Add(Fail(Op::Seek, kA));
  fs.Add(Fail(Op::Rename, kA));
  fs.Add(Fail(Op::Delete, kB));
  fs.Add(Fail(Op::List, "/base"));
  const FileHandle h = fs.OpenRead(kA);
  EXPECT_EQ(fs.Seek(h, 4, SeekFrom::Start), -1);
  EXPECT_EQ(fs.Seek(h, 4, SeekFrom::Start), 4);
  fs.Close(h);
  EXPECT_FALSE(fs.Rename(kA, "/base/c.XBB"));
  EXPECT_FALSE(fs.Delete(kB));
  EXPECT_TRUE(memory.FileExists(kA));
  EXPECT_TRUE(memory.FileExists(kB));
  EXPECT_EQ(fs.ListDirectory("/base"), std::vector<DirEntry>{});
  EXPECT_EQ(fs.ListDirectory("/base").size(), 4u);  // ".", "..", a and b
  EXPECT_TRUE(fs.Rename(kA, "/base/c.XBB"));
  EXPECT_TRUE(fs.Delete(kB));
  // The journal keeps the failed calls as well as the later successful ones, so each operation
  // appears twice, in call order.
  EXPECT_EQ(fs.Journal({Op::Rename, Op::Delete}),
            (std::vector<std::string>{"rename /base/a.XBB /base/c.XBB", "delete /base/b.XBB",
                                      "rename /base/a.XBB /base/c.XBB", "delete /base/b.XBB"}));
}

TEST_F(FaultInjectorTest, AHeldFileRefusesItsOpensAndSaysHeldUntilReleased) {
  // While the hold stands, every open, create, delete and rename of the path is refused, and Held
  // reports true. The file is left untouched until Release.
  fs.Add(Hold(kA));
  EXPECT_EQ(fs.OpenRead(kA), kNoHandle);
  EXPECT_TRUE(fs.Held(kA));
  EXPECT_EQ(fs.OpenWrite(kA), kNoHandle);
  EXPECT_EQ(fs.Create(kA), kNoHandle);
  EXPECT_FALSE(fs.Delete(kA));
  EXPECT_FALSE(fs.Rename(kA, "/base/c.XBB"));
  EXPECT_TRUE(fs.Held(kA));
  const FileHandle b = fs.OpenRead(kB);  // another file is not held
  EXPECT_NE(b, kNoHandle);
  fs.Close(b);

  fs.Release(kA);
  const FileHandle a = fs.OpenRead(kA);
  EXPECT_NE(a, kNoHandle);
  fs.Close(a);
  EXPECT_EQ(Text(kA), "0123456789");
}

TEST_F(FaultInjectorTest, AHoldOfSomeTriesLetsGoAfterTheLast) {
  // The two tries are counted across every path the pattern matches, so the refusal of b uses up
  // the hold and the third open succeeds.
  fs.Add(Hold("/base/*").Times(2));
  EXPECT_EQ(fs.OpenRead(kA), kNoHandle);
  EXPECT_TRUE(fs.Held(kA));
  EXPECT_EQ(fs.OpenRead(kB), kNoHandle);  // the second try, of another matching file
  EXPECT_TRUE(fs.Held(kB));               // asked about the open just refused
  const FileHandle a = fs.OpenRead(kA);
  EXPECT_NE(a, kNoHandle);
  fs.Close(a);
}

// With no hold standing, Held is passed to the wrapped layer, so a plain failed open does not make
// the injector report false.
TEST_F(FaultInjectorTest, HeldIsTheWrappedLayersWhereNoHoldStands) {
  fs.Add(Fail(Op::OpenRead, kA).Always());
  EXPECT_EQ(fs.OpenRead(kA), kNoHandle);
  // The memory layer cannot tell a holder and says so of every file there.
  EXPECT_TRUE(fs.Held(kA));
  EXPECT_FALSE(fs.Held("/base/gone.XBB"));
}

TEST_F(FaultInjectorTest, AShortReadReturnsAtMostItsBytesAndTheRestFollows) {
  // Each read is capped at three bytes however large the buffer is: ten bytes come as 3, 3, 3, 1,
  // then a read of 0 ends the loop. Reads of b are not capped.
  fs.Add(Short(Op::Read, kA, 3));
  const FileHandle h = fs.OpenRead(kA);
  char buffer[16];
  std::vector<int64_t> got;
  std::string text;
  for (int64_t n; (n = fs.Read(h, buffer, sizeof buffer)) > 0;) {
    got.push_back(n);
    text.append(buffer, static_cast<size_t>(n));
  }
  fs.Close(h);
  EXPECT_EQ(got, (std::vector<int64_t>{3, 3, 3, 1}));
  EXPECT_EQ(text, "0123456789");
  EXPECT_EQ(OneByteReads(kB, 2), (std::vector<int64_t>{1, 1}));
}

TEST_F(FaultInjectorTest, AShortWriteTakesAtMostItsBytes) {
  // The write reports 4, and the other six bytes never reach the file.
  fs.Add(Short(Op::Write, "/out/*", 4));
  const FileHandle h = fs.Create("/out/x");
  EXPECT_EQ(fs.Write(h, "0123456789", 10), 4);
  fs.Close(h);
  EXPECT_EQ(Text("/out/x"), "0123");
}

TEST_F(FaultInjectorTest, AFullDiskTakesItsRoomAcrossFilesThenRefuses) {
  // The seven bytes of room are shared by every matching file: x.tmp takes 5, y.tmp gets 2 of its
  // 5, and its next write fails. Writes to y.csv do not match and never use the room.
  fs.Add(Full("*.tmp", 7));
  const FileHandle x = fs.Create("/out/x.tmp");
  const FileHandle other = fs.Create("/out/y.csv");
  EXPECT_EQ(fs.Write(x, "abcde", 5), 5);
  EXPECT_EQ(fs.Write(other, "not counted", 11), 11);
  fs.Close(x);
  const FileHandle y = fs.Create("/out/y.tmp");
  EXPECT_EQ(fs.Write(y, "fghij", 5), 2);  // cut short
  EXPECT_EQ(fs.Write(y, "k", 1), -1);
  EXPECT_EQ(fs.Write(other, "!", 1), 1);
  fs.Close(y);
  fs.Close(other);
  EXPECT_EQ(Text("/out/x.tmp"), "abcde");
  EXPECT_EQ(Text("/out/y.tmp"), "fg");
  EXPECT_EQ(Text("/out/y.csv"), "not counted!");
}

TEST_F(FaultInjectorTest, ARelistedDirectoryLosesGainsAndReplacesEntries) {
  // Upper case before lower where the names are otherwise the same, as a listing sorts.
  fs.Add(Relist("/base", {".", "..", "b.XBB"},
                {{"A.XBB", kAttrArchive | kAttrHidden}, {"B0", kAttrDirectory}}));
  // An empty removal list keeps the dot entries, and the added names are sorted in, so "m" comes
  // before "z".
  fs.Add(Relist("/out", {}, {{"z", kAttrArchive}, {"m", kAttrArchive}}));
  EXPECT_EQ(fs.ListDirectory("/base"), (std::vector<DirEntry>{
                                           {"A.XBB", kAttrArchive | kAttrHidden},
                                           {"a.XBB", kAttrArchive},
                                           {"B0", kAttrDirectory},
                                       }));
  EXPECT_EQ(fs.ListDirectory("/out"), (std::vector<DirEntry>{
                                          {".", kAttrDirectory | kAttrHidden},
                                          {"..", kAttrDirectory | kAttrHidden},
                                          {"m", kAttrArchive},
                                          {"z", kAttrArchive},
                                      }));
  // A second rule on the same directory replaces an entry of the same name instead of adding a
  // duplicate.
  fs.Add(Relist("/out", {}, {{"z", kAttrDirectory}}));  // in place of the one there
  EXPECT_EQ(fs.ListDirectory("/out").back(), (DirEntry{"z", kAttrDirectory}));
  // Relist changes only what the injector returns from a listing.
  EXPECT_EQ(memory.ListDirectory("/base").size(), 4u);  // the layer itself is unchanged
}

// The callback runs once, before the second open of a, and rewrites the file. So the first pass
// reads the old text and every later pass reads "changed". The inner open is counted but does not
// trigger the callback again, which gives the count of 5: four loop opens plus the inner one.
TEST_F(FaultInjectorTest, BeforeRunsOnceJustBeforeItsNthCall) {
  std::vector<std::string> seen;
  fs.Add(Before(Op::OpenRead, kA, [&] {
           seen.push_back("before, a is " + Text(kA));
           memory.AddFile(kA, "changed");
           // A call of the run's own through the injector does not set it off again.
           const FileHandle inner = fs.OpenRead(kA);
           EXPECT_NE(inner, kNoHandle);
           fs.Close(inner);
         }).Nth(2));
  for (int i = 0; i < 4; ++i) {
    const FileHandle h = fs.OpenRead(kA);
    char buffer[16];
    const int64_t n = fs.Read(h, buffer, sizeof buffer);
    fs.Close(h);
    seen.push_back(std::string(buffer, static_cast<size_t>(n)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0123456789", "before, a is 0123456789", "changed",
                                            "changed", "changed"}));
  EXPECT_EQ(fs.Count(Op::OpenRead, kA), 5);
}

TEST_F(FaultInjectorTest, CountAndJournalKeepEveryCallOnNamesFaultedOrNot) {
  fs.Add(Fail(Op::OpenRead, kB));
  fs.Close(fs.OpenRead(kA));
  EXPECT_EQ(fs.OpenRead(kB), kNoHandle);
  fs.Close(fs.Create("/out/x"));
  fs.Close(fs.OpenWrite("/out/x"));
  fs.ListDirectory("/out");
  EXPECT_EQ(fs.Count(Op::OpenRead), 2);
  EXPECT_EQ(fs.Count(Op::OpenRead, kB), 1);
  EXPECT_EQ(fs.Count(Op::Open, "/out/*"), 1);
  EXPECT_EQ(fs.Count(Op::List), 1);
  EXPECT_EQ(fs.Count(Op::Delete), 0);
  // The journal is filtered by op and kept in call order, with each entry naming the call and then
  // the path.
  EXPECT_EQ(fs.Journal({Op::Open, Op::Create, Op::List}),
            (std::vector<std::string>{"open-read /base/a.XBB", "open-read /base/b.XBB",
                                      "create /out/x", "open-write /out/x", "list /out"}));
}

// A rule on other paths leaves every query, read, write, seek and sync unchanged. The handle count
// shows that Close through the injector reaches the layer.
TEST_F(FaultInjectorTest, WhatNoRuleTouchesIsTheWrappedLayers) {
  fs.Add(Fail(Op::Read, "/elsewhere/*").Always());
  EXPECT_TRUE(fs.FileExists(kA));
  EXPECT_FALSE(fs.FileExists("/base"));
  EXPECT_TRUE(fs.DirectoryExists("/base"));
  EXPECT_TRUE(fs.PathExists("/base"));
  EXPECT_EQ(fs.ReadWhole(kA), "0123456789");
  EXPECT_EQ(fs.ListDirectory("/base"), memory.ListDirectory("/base"));
  const FileHandle h = fs.Create("/out/x");
  EXPECT_EQ(fs.Write(h, "xyz", 3), 3);
  EXPECT_TRUE(fs.Sync(h));
  EXPECT_EQ(fs.Seek(h, 1, SeekFrom::Start), 1);
  EXPECT_EQ(fs.Write(h, "Y", 1), 1);
  EXPECT_EQ(memory.OpenHandles(), 1u);
  fs.Close(h);
  EXPECT_EQ(memory.OpenHandles(), 0u);
  EXPECT_EQ(Text("/out/x"), "xYz");
  EXPECT_TRUE(fs.SyncDirectory("/out"));
  EXPECT_EQ(fs.LockDirectory("/out").state, DirectoryLock::State::Held);
  EXPECT_EQ(fs.ForAnotherThread().get(), nullptr);  // the memory layer cannot be shared
  EXPECT_NE(FaultInjector().ForAnotherThread().get(), nullptr);  // the native one can
}

}  // namespace
}  // namespace k19::testing
