// Where a benchmark puts its generated base and its output: in memory
// (/dev/shm) when there is one, so that the disk's write-back does not slow
// whichever export happens to run later.
#pragma once

#include <filesystem>
#include <string>

inline std::string BenchRoot(const std::string& name) {
  std::filesystem::path shm("/dev/shm");
  std::filesystem::path dir =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  return (dir / name).string();
}
