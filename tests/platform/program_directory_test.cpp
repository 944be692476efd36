// Where the program's own files live, and the user's home.
#include "platform/program_directory.h"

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
  // Keeps the old value, if there is one, before setting the new one, or unsetting when value is
  // null. Only the pointer of name is kept, so it must outlive the object; the tests pass
  // literals.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the saved value, or unsets the variable when there was none.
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
  // A trailing slash is added, and the directory is made when missing.
  EXPECT_EQ(ProgramDirectory(), home + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home));

  // Destructors run in reverse order, so this override restores the plain home value, and env then
  // restores the value from before the test.
  EnvOverride withSlash("K19EXPORT_HOME", (home + "/").c_str());
  EXPECT_EQ(ProgramDirectory(), home + "/");
}

TEST(ProgramDirectory, WithoutOverrideTheWritableProgramDirectory) {
  EnvOverride env("K19EXPORT_HOME", nullptr);
  const std::string exeDir =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  // A precondition of the environment, not of the code: the check depends on it.
  ASSERT_EQ(access(exeDir.c_str(), W_OK), 0) << "the test binary's directory must be writable";
  EXPECT_EQ(ProgramDirectory(), exeDir);
}

// Installed from the package and run as root (who may write anywhere), the
// program must not keep its settings among the system's files.
TEST(ProgramDirectory, NeverBesideAProgramInASystemDirectory) {
  // "/usrlocal/bin/" and "/optical/" are not system directories, so a prefix must match a whole
  // path component. "/usr" counts even without its slash.
  const std::pair<const char*, bool> cases[] = {
      {"/usr/bin/", true},   {"/usr/local/bin/", true},
      {"/bin/", true},       {"/sbin/", true},
      {"/lib/k19/", true},   {"/opt/k19export/bin/", true},
      {"/etc/", true},       {"/usr", true},
      {"/", true},           {"/home/op/k19/", false},
      {"/root/k19/", false}, {"/usrlocal/bin/", false},
      {"/optical/", false},  {"/tmp/build/bin/", false},
  };
  for (const auto& [dir, system] : cases) {
    EXPECT_EQ(IsSystemDirectory(dir), system) << dir;
    if (system) {
      EXPECT_FALSE(SettingsBesideProgram(dir)) << dir;
    }
  }
  testing::ScratchDir scratch;
  // An existing writable directory qualifies; a missing one does not.
  EXPECT_TRUE(SettingsBesideProgram(scratch.path()));
  EXPECT_FALSE(SettingsBesideProgram(scratch.path() + "missing/"));
}

TEST(ProgramDirectory, TheUserConfigurationDirectoryOtherwise) {
  testing::ScratchDir scratch;
  EnvOverride home("K19EXPORT_HOME", nullptr);
  EnvOverride config("XDG_CONFIG_HOME", (scratch.path() + "config").c_str());
  EXPECT_EQ(UserSettingsDirectory(), scratch.path() + "config/k19export/");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "config/k19export"));
  // A relative XDG_CONFIG_HOME is ignored, so the directory falls back to HOME followed by
  // ".config/k19export/".
  EnvOverride relative("XDG_CONFIG_HOME", "relative");
  // The scratch path without its trailing slash, to show the slash is inserted.
  const std::string homeDir = scratch.path().substr(0, scratch.path().size() - 1);
  EnvOverride user("HOME", homeDir.c_str());
  EXPECT_EQ(UserSettingsDirectory(), scratch.path() + ".config/k19export/");
}

TEST(HomeDirectory, EndsWithASlash) {
  EnvOverride env("HOME", "/home/operator");
  EXPECT_EQ(HomeDirectory(), "/home/operator/");
}

}  // namespace
}  // namespace k19
