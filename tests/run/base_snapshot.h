// Every file of a directory tree with its bytes and modification time, so that
// a test can show that an export left the device base as it found it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace k19::testing {

struct FileState {
  std::string bytes;
  timespec modified;
};

using BaseSnapshot = std::map<std::string, FileState>;

inline BaseSnapshot Snapshot(const std::string& dir) {
  BaseSnapshot files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st {};
    if (stat(e.path().c_str(), &st) != 0) ADD_FAILURE() << e.path();
    std::stringstream bytes;
    if (e.is_regular_file()) bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
    files[e.path().string()] = {bytes.str(), st.st_mtim};
  }
  return files;
}

// Every file of `before` is still there with the same bytes and time, and no
// file was added.
inline void ExpectUnchanged(const BaseSnapshot& before, const BaseSnapshot& after) {
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [path, state] : before) {
    auto now = after.find(path);
    ASSERT_NE(now, after.end()) << path;
    EXPECT_EQ(now->second.bytes, state.bytes) << path;
    EXPECT_EQ(now->second.modified.tv_sec, state.modified.tv_sec) << path;
    EXPECT_EQ(now->second.modified.tv_nsec, state.modified.tv_nsec) << path;
  }
}

}  // namespace k19::testing
