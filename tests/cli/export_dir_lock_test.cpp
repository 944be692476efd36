// The export directory's lock at the command line, for a user who may write
// into the directory but not read it (mode 0333), so that the lock file is the
// only lock: a lock file that cannot be taken refuses the run with status 2
// and one line that says why, as a busy directory does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/base_writer.h"
#include "demo/record_writer.h"
#include "platform/ordinary_user.h"
#include "platform/scratch_dir.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

struct LockCase {
  const char* name;
  void (*make)(const std::string& lockFile, const std::string& elsewhere);  // nullptr: none
  const char* language;                                                     // "": the default
  std::string errors;  // UTF-8: status and standard error of the run, then of a second one
  std::vector<std::string> files;  // the export directory after the run
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

void MakeForeignFile(const std::string& lockFile, const std::string&) {
  std::ofstream(lockFile) << "";
  // Root's own file in mode 600; a test not run by root makes its own file unopenable.
  ASSERT_EQ(chmod(lockFile.c_str(), getuid() == 0 ? 0600 : 0), 0);
}

const LockCase kCases[] = {
    {"none yet: taken, and a second export is refused as busy",
     nullptr,
     "",
     "status 0\n"
     "second run: status 2\n"
     "k19export-cli: каталог для экспорта занят другим экспортом - {out}\n",
     {".k19export.lock", "1234#0_DayLog.csv"}},
    {"another user's file in mode 600",
     MakeForeignFile,
     "",
     "status 2\n"
     "k19export-cli: файл блокировки каталога для экспорта недоступен - {out}.k19export.lock: "
     "нет доступа\n",
     {".k19export.lock"}},
    {"a directory",
     [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); },
     "en",
     "status 2\n"
     "k19export-cli: lock file of the export directory cannot be used - {out}.k19export.lock: "
     "not a regular file\n",
     {".k19export.lock"}},
    {"a dangling symlink",
     [](const std::string& p, const std::string& elsewhere) {
       std::filesystem::create_symlink(elsewhere, p);
     },
     "uk",
     "status 2\n"
     "k19export-cli: файл блокування каталогу для експорту недоступний - {out}.k19export.lock: "
     "не звичайний файл\n",
     {".k19export.lock"}},
    {"a FIFO",
     [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
     "",
     "status 2\n"
     "k19export-cli: файл блокировки каталога для экспорта недоступен - {out}.k19export.lock: "
     "не обычный файл\n",
     {".k19export.lock"}},
};

class LockFile : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockFile, OfADirectoryThatCannotBeRead) {
  const LockCase& c = GetParam();
  testing::ScratchDir scratch;
  const std::string root = scratch.path(), out = root + "out/";
  // Where a link would lead a run that follows it: a directory it may write.
  const std::string elsewhere = root + "elsewhere/lock";
  std::filesystem::create_directory(root + "elsewhere");
  ASSERT_EQ(chmod((root + "elsewhere").c_str(), 0777), 0);
  const std::string dev = MakeDeviceDirectory(root + "net/", "Dev1");
  WriteDeviceReestr(dev, 1234, 5, "01.12.26 10:00:00", 1, "Gas");
  std::vector<uint8_t> day;
  AppendRecord(day, DayRecordV4x{1, 836221500, 10, 20, 30}, 1234);
  ASSERT_TRUE(WriteArchiveFile(dev + "#0/Day.XBB", day));
  WriteNetQV(root + "NetQV.ini", root + "net", root + "loger");
  std::filesystem::create_directory(out);
  if (c.make) c.make(out + kDirectoryLockName, elsewhere);
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);  // the base and the settings, readable by all
  ASSERT_EQ(chmod(out.c_str(), 0333), 0);   // write and search, no read

  std::vector<std::string> args = {"--settings-dir",   root,    "--netqv",
                                   root + "NetQV.ini", "--out", out,
                                   "--archives",       "day",   "--quiet"};
  if (*c.language) args.insert(args.end(), {"--language", c.language});
  const testing::ChildOutcome run = testing::AsOrdinaryUser([&](std::ostream& report) {
    CliParse p = ParseCommandLine(args);
    PinnedClock clock;
    std::ostringstream printed, errors, secondPrinted, secondErrors;
    int second = -1;
    // A second export started just before the first reads the archive, in the
    // middle of its export.
    testing::FaultInjector fs({testing::Before(testing::Op::OpenRead, dev + "#0/Day.XBB", [&] {
      NativeFileSystem otherFs;
      second = RunCli(p.options, otherFs, clock, '.', secondPrinted, secondErrors, false);
    })});
    report << "status " << RunCli(p.options, fs, clock, '.', printed, errors, false) << '\n'
           << errors.str();
    if (second >= 0) report << "second run: status " << second << '\n' << secondErrors.str();
    return 0;
  });

  std::string expected = c.errors;
  for (size_t at; (at = expected.find("{out}")) != std::string::npos;) expected.replace(at, 5, out);
  EXPECT_EQ(run.status, 0);  // -1: the run hung and was killed
  EXPECT_EQ(run.output, expected);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, c.files);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));  // nothing made through a link
}

INSTANTIATE_TEST_SUITE_P(ExportDirectory, LockFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* ch = info.param.name; *ch && *ch != ':'; ++ch) {
                             name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace k19
