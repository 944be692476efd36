// Where the program's own files live, and the user's home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramDirectory, K19ExportHomeWinsAndIsCreated) {
  testing::ScratchDir scratch;
  const std::string home = scratch.path() + "settings";
  EnvOverride env("K19EXPORT_HOME", home.c_str());
  EXPECT_EQ(ProgramDirectory(), home + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home));

  EnvOverride withSlash("K19EXPORT_HOME", (home + "/").c_str());
  EXPECT_EQ(ProgramDirectory(), home + "/");
}

TEST(ProgramDirectory, WithoutOverrideTheWritableProgramDirectory) {
  EnvOverride env("K19EXPORT_HOME", nullptr);
  const std::string exeDir =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  ASSERT_EQ(access(exeDir.c_str(), W_OK), 0) << "the test binary's directory must be writable";
  EXPECT_EQ(ProgramDirectory(), exeDir);
}

TEST(HomeDirectory, EndsWithASlash) {
  EnvOverride env("HOME", "/home/operator");
  EXPECT_EQ(HomeDirectory(), "/home/operator/");
}

}  // namespace
}  // namespace k19
