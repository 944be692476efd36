// The command line on two cores (the database's rows inserted by a worker, or
// without a database the CSV lines formatted ahead by one) writes what it
// writes on one: the same files byte for byte, the same message lines,
// control log and exit status, for every archive of both layouts, both export
// types, a date range, and formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "demo/demo_base.h"
#include "platform/scratch_dir.h"

namespace k19 {
namespace {

class PinnedClock : public Clock {
 public:
  LocalTime Now() override { return {2026, 12, 6, 18, 3, 0}; }
};

struct Outcome {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;
  bool operator==(const Outcome&) const = default;
};

class TwoCores : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override {
    root = scratch.path();
    DemoBaseOptions o;
    o.networkDevices = 4;
    o.days = 40;
    netqv = WriteDemoBase(root + "base/", o).netqv;
  }
  // One run into a fresh export directory; its files are then moved aside so
  // that both runs name the same directory in their lines.
  Outcome Run(bool background) {
    const std::string out = root + "out/";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    std::vector<std::string> args = {"--settings-dir", root,  "--netqv", netqv, "--out",
                                     out,              "--log"};
    for (const std::string& arg : GetParam()) {
      // Each run loads a database of its own.
      if (arg == "DB") {
        args.insert(args.end(), {"--db", root + (background ? "two.db" : "one.db")});
      } else {
        args.push_back(arg);
      }
    }
    CliParse p = ParseCommandLine(args);
    EXPECT_EQ(p.error, "");
    p.options.background = background;
    std::ostringstream stdout_, stderr_;
    Outcome outcome;
    outcome.status = RunCli(p.options, fs, clock, '.', stdout_, stderr_, false);
    outcome.out = stdout_.str();
    outcome.err = stderr_.str();
    for (const auto& e : std::filesystem::directory_iterator(out)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      outcome.files[e.path().filename().string()] = bytes.str();
    }
    return outcome;
  }

  testing::ScratchDir scratch;
  std::string root, netqv;
  NativeFileSystem fs;
  PinnedClock clock;
};

TEST_P(TwoCores, WriteWhatOneCoreWrites) {
  const Outcome one = Run(false);
  const Outcome two = Run(true);
  EXPECT_EQ(one.status, 0);
  EXPECT_GE(one.files.size(), 1u);  // the control log at least; the summary line counts the rows
  EXPECT_EQ(two.status, one.status);
  EXPECT_EQ(two.out, one.out);
  EXPECT_EQ(two.err, one.err);
  ASSERT_EQ(two.files.size(), one.files.size());
  for (const auto& [name, bytes] : one.files) {
    ASSERT_EQ(two.files.count(name), 1u) << name;
    EXPECT_TRUE(two.files.at(name) == bytes) << name << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, TwoCores,
    ::testing::Values(std::vector<std::string>{"--archives", "day,hour,error,edit"},
                      std::vector<std::string>{"--archives", "hour", "--single-file"},
                      std::vector<std::string>{"--archives", "day,hour,error,edit", "--from",
                                               "11.07.26:05", "--to", "30.07.26:17"},
                      std::vector<std::string>{"--archives", "day,hour,error,edit", "--format",
                                               "utf8", "--separator", ";"},
                      std::vector<std::string>{"--archives", "day,hour,error,edit", "DB"},
                      std::vector<std::string>{"--archives", "hour", "--single-file", "DB"},
                      std::vector<std::string>{"--archives", "day,hour,error,edit", "--no-csv",
                                               "DB"},
                      std::vector<std::string>{"--archives", "day,hour,error,edit", "--format",
                                               "jsonl", "DB"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace k19
