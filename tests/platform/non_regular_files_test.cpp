// What the file layer does with what is no regular file (a FIFO, a socket, a
// device, a directory, a link that loops): refused at once, never waited on,
// and the export directory's lock whatever the directory's permissions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/ordinary_user.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

void MakeFifo(const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }

void MakeSocket(const std::string& p) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(p.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);  // the name stays
}

struct NonRegular {
  const char* name;
  void (*make)(const std::string& path);
  bool fileExists;  // what FileExists says (a directory and a loop are no file)
};

const NonRegular kNonRegular[] = {
    {"fifo", MakeFifo, true},
    {"socket", MakeSocket, true},
    {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, true},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
    {"symlink_loop", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, false},
};

void PrintTo(const NonRegular& s, std::ostream* os) { *os << s.name; }

class NonRegularFile : public ::testing::TestWithParam<NonRegular> {
 protected:
  void SetUp() override {
    path = dir.path() + "Day.XBB";
    GetParam().make(path);
  }
  testing::ScratchDir dir;
  NativeFileSystem fs;
  std::string path;
};

TEST_P(NonRegularFile, IsThereButIsNeverOpened) {
  EXPECT_TRUE(fs.PathExists(path));
  EXPECT_EQ(fs.FileExists(path), GetParam().fileExists);
  EXPECT_EQ(fs.OpenRead(path), kNoHandle);
  EXPECT_EQ(fs.OpenWrite(path), kNoHandle);
  EXPECT_EQ(fs.Create(path), kNoHandle);
  EXPECT_EQ(fs.ReadWhole(path), std::nullopt);
}

TEST_P(NonRegularFile, ReadsAsAnEmptyIniFile) {
  IniFile native(path);
  EXPECT_EQ(native.ReadString("Section", "Key", "default"), "default");
  IniFile layered(fs, path);
  EXPECT_EQ(layered.ReadString("Section", "Key", "default"), "default");
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfAFile, NonRegularFile, ::testing::ValuesIn(kNonRegular),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathExists, AMissingNameAndADanglingLinkAreNothing) {
  testing::ScratchDir dir;
  NativeFileSystem fs;
  std::filesystem::create_symlink(dir.path() + "gone", dir.path() + "dangling");
  EXPECT_FALSE(fs.PathExists(dir.path() + "missing"));
  EXPECT_FALSE(fs.PathExists(dir.path() + "dangling"));
}

TEST(LockDirectory, AWritableButUnreadableDirectoryIsHeldAllTheSame) {
  testing::ScratchDir dir;
  const std::string out = dir.path() + "out/";
  std::filesystem::create_directory(out);
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(out.c_str(), 0333), 0);  // write and search, no read
  const testing::ChildOutcome child = testing::AsOrdinaryUser([&](std::ostream&) {
    using State = DirectoryLock::State;
    NativeFileSystem fs;
    const DirectoryLock first = fs.LockDirectory(out);
    const DirectoryLock second = fs.LockDirectory(out);
    fs.Close(first.handle);
    const DirectoryLock third = fs.LockDirectory(out);  // after the first export ended
    const bool held = first.state == State::Held && first.handle != kNoHandle &&
                      second.state == State::Busy && third.state == State::Held &&
                      third.handle != kNoHandle;
    return held ? 0 : 1;
  });
  EXPECT_EQ(child.status, 0);
}

TEST(LockDirectory, AReadableDirectoryIsHeldWithoutALockFile) {
  testing::ScratchDir dir;
  NativeFileSystem fs;
  const DirectoryLock first = fs.LockDirectory(dir.path());
  EXPECT_EQ(first.state, DirectoryLock::State::Held);
  EXPECT_NE(first.handle, kNoHandle);
  EXPECT_EQ(fs.LockDirectory(dir.path()).state, DirectoryLock::State::Busy);
  fs.Close(first.handle);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(LockDirectory, AnExistingLockFileIsTheLockOfEveryExport) {
  testing::ScratchDir dir;
  NativeFileSystem fs;
  dir.WriteNative(".k19export.lock", "");
  const int held = open((dir.path() + ".k19export.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // an export that could not read the directory
  EXPECT_EQ(fs.LockDirectory(dir.path()).state, DirectoryLock::State::Busy);
  close(held);
  const DirectoryLock lock = fs.LockDirectory(dir.path());
  EXPECT_EQ(lock.state, DirectoryLock::State::Held);
  fs.Close(lock.handle);
}

// What an export finds in place of the export directory's lock file that no
// export can take, or not this one: where the directory cannot be read, the
// run is refused (the lock file is its only lock); where it can, the directory
// itself is held when no export could take the file either. Nothing is ever
// made through a link, and a FIFO is not waited on.
struct UnusableLockFile {
  const char* name;
  void (*make)(const std::string& lockFile, const std::string& elsewhere);
  const char* found;  // what LockDirectory says for the two directories
};

void PrintTo(const UnusableLockFile& c, std::ostream* os) { *os << c.name; }

void MakeForeignFile(const std::string& lockFile, const std::string&) {
  std::ofstream(lockFile) << "";
  // Root's own file in mode 600; a test not run by root makes its own file unopenable.
  ASSERT_EQ(chmod(lockFile.c_str(), getuid() == 0 ? 0600 : 0), 0);
}

const UnusableLockFile kUnusableLockFiles[] = {
    {"another_users_file_in_mode_600", MakeForeignFile,
     "write and search only: unusable, EACCES\nreadable: unusable, EACCES\n"},
    {"directory",
     [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); },
     "write and search only: unusable, no regular file\nreadable: held by the directory\n"},
    {"dangling_symlink",
     [](const std::string& p, const std::string& elsewhere) {
       std::filesystem::create_symlink(elsewhere, p);
     },
     "write and search only: unusable, no regular file\nreadable: held by the directory\n"},
    {"fifo",
     [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
     "write and search only: unusable, no regular file\nreadable: held by the directory\n"},
};

std::string Described(const DirectoryLock& lock) {
  switch (lock.state) {
    case DirectoryLock::State::Held:
      return lock.handle == kNoHandle ? "held, nothing taken" : "held by the directory";
    case DirectoryLock::State::Busy:
      return "busy";
    case DirectoryLock::State::Unusable:
      return lock.error == 0 ? "unusable, no regular file"
                             : std::string("unusable, ") + strerrorname_np(lock.error);
  }
  return "?";
}

class LockFileInTheWay : public ::testing::TestWithParam<UnusableLockFile> {};

TEST_P(LockFileInTheWay, RefusesOnlyWhereHoldingTheDirectoryWouldNotExclude) {
  testing::ScratchDir dir;
  const std::string unreadable = dir.path() + "out/", readable = dir.path() + "readable/";
  // Where a link would lead a run that follows it: a directory it may write.
  const std::string elsewhere = dir.path() + "elsewhere/lock";
  std::filesystem::create_directory(dir.path() + "elsewhere");
  ASSERT_EQ(chmod((dir.path() + "elsewhere").c_str(), 0777), 0);
  std::filesystem::create_directory(unreadable);
  std::filesystem::create_directory(readable);
  GetParam().make(unreadable + kDirectoryLockName, elsewhere);
  GetParam().make(readable + kDirectoryLockName, elsewhere);
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(unreadable.c_str(), 0333), 0);  // write and search, no read
  ASSERT_EQ(chmod(readable.c_str(), 0755), 0);

  const testing::ChildOutcome found = testing::AsOrdinaryUser([&](std::ostream& out) {
    NativeFileSystem fs;
    out << "write and search only: " << Described(fs.LockDirectory(unreadable)) << '\n'
        << "readable: " << Described(fs.LockDirectory(readable)) << '\n';
    return 0;
  });
  EXPECT_EQ(found.status, 0);  // -1: the child hung and was killed
  EXPECT_EQ(found.output, GetParam().found);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));  // nothing made through a link
}

INSTANTIATE_TEST_SUITE_P(ExportDirectory, LockFileInTheWay, ::testing::ValuesIn(kUnusableLockFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace k19
