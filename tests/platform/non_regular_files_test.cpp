// What the file layer does with what is no regular file (a FIFO, a socket, a
// device, a directory, a link that loops): refused at once, never waited on,
// and the export directory's lock whatever the directory's permissions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/file_system.h"
#include "platform/ini_file.h"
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

// Runs body in a child process as user "nobody" when the test runs as root
// (root reads every directory, so the permissions would not count); its exit
// status is body's.
int AsOrdinaryUser(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LockDirectory, AWritableButUnreadableDirectoryIsHeldAllTheSame) {
  testing::ScratchDir dir;
  const std::string out = dir.path() + "out/";
  std::filesystem::create_directory(out);
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(out.c_str(), 0333), 0);  // write and search, no read
  const int status = AsOrdinaryUser([&] {
    NativeFileSystem fs;
    FileHandle first = kNoHandle, second = kNoHandle;
    const bool firstTaken = fs.LockDirectory(out, first);
    const bool secondTaken = fs.LockDirectory(out, second);
    fs.Close(first);
    FileHandle third = kNoHandle;
    const bool thirdTaken = fs.LockDirectory(out, third);  // after the first export ended
    return firstTaken && first != kNoHandle && !secondTaken && thirdTaken && third != kNoHandle;
  });
  EXPECT_EQ(status, 0);
}

TEST(LockDirectory, AReadableDirectoryIsHeldWithoutALockFile) {
  testing::ScratchDir dir;
  NativeFileSystem fs;
  FileHandle first = kNoHandle, second = kNoHandle;
  EXPECT_TRUE(fs.LockDirectory(dir.path(), first));
  EXPECT_NE(first, kNoHandle);
  EXPECT_FALSE(fs.LockDirectory(dir.path(), second));
  fs.Close(first);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(LockDirectory, AnExistingLockFileIsTheLockOfEveryExport) {
  testing::ScratchDir dir;
  NativeFileSystem fs;
  dir.WriteNative(".k19export.lock", "");
  const int held = open((dir.path() + ".k19export.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // an export that could not read the directory
  FileHandle lock = kNoHandle;
  EXPECT_FALSE(fs.LockDirectory(dir.path(), lock));
  close(held);
  EXPECT_TRUE(fs.LockDirectory(dir.path(), lock));
  fs.Close(lock);
}

}  // namespace
}  // namespace k19
