// A fresh directory under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace k19::testing {

// The bytes of a file by its native (UTF-8) path; empty when there is none.
inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "k19test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    path_ += '/';
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory, ending with '/' (ASCII, so the same text in both encodings).
  const std::string& path() const { return path_; }

  // Writes raw bytes to a native (UTF-8) name below the directory.
  void WriteNative(const std::string& relative, const std::string& bytes) const {
    std::ofstream(path_ + relative, std::ios::binary) << bytes;
  }
  void MakeNativeDir(const std::string& relative) const {
    std::filesystem::create_directories(path_ + relative);
  }
  std::string ReadNative(const std::string& relative) const { return ReadWhole(path_ + relative); }

 private:
  std::string path_;
};

}  // namespace k19::testing
