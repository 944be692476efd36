// The crash test of --since-last: k19export-cli runs over a base of 100,000
// day and hour records and is killed with SIGKILL at fixed points (the
// K19_CRASH_AT switch: batch ends, claims and every step of a file's delivery), run
// after run, then run until it exits 0. Every record must then be in exactly
// one ".csv" of those runs, the database must hold each once, no ".csv" may
// have changed after it got its name, and every killed run is "interrupted".
#include <filesystem>
#include <map>

#include "cli_process.h"
#include "day_hour_base.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

constexpr int kDevices = 8;
constexpr int kHours = 12000;  // per device
constexpr int kDays = 500;     // per device

// Kill points of a first run into an empty database: small ones land in the
// first batches and deliveries, larger ones in later files. A run of this
// base passes at least 64 points (four per delivered file), so each lands.
constexpr int kCrashPoints[] = {1, 2, 3, 5, 8, 13, 19, 26, 34, 43, 52, 61};

class CrashTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(WriteDayHourBase(root, kDevices, 3000, kHours, kDays));
  }

  // k19export-cli over the base into `out`; `crashAt` 0: no kill switch.
  CliExit Cli(const std::string& out, bool sinceLast, int crashAt) {
    std::vector<std::string> args = {"--settings-dir", root, "--netqv", root + "NetQV.ini",
                                     "--out", out, "--archives", "day,hour", "--quiet"};
    if (sinceLast) args.insert(args.end(), {"--db", settings.database, "--since-last"});
    std::vector<std::string> env;
    if (crashAt > 0) env.push_back("K19_CRASH_AT=" + std::to_string(crashAt));
    return RunCli(args, env);
  }
};

TEST_P(CrashTest, EveryRecordIsDeliveredExactlyOnceWhereverARunIsKilled) {
  // What every record looks like, from a plain export of the base.
  const std::string plain = root + "plain/";
  std::filesystem::create_directories(plain);
  ASSERT_EQ(Cli(plain, false, 0).status, 0);
  const auto expected = RecordLines(FilesWithBytes(plain));
  ASSERT_EQ(expected.size(), 2u * kDevices);
  size_t records = 0;
  for (const auto& [stem, lines] : expected) records += lines.size();
  ASSERT_EQ(records, 100000u);

  for (int at : kCrashPoints) {
    SCOPED_TRACE("killed at point " + std::to_string(at));
    settings.database = NewTarget();
    const std::string out = root + "out" + std::to_string(at) + "/";
    std::filesystem::create_directories(out);
    std::map<std::string, std::string> delivered;  // every ".csv" as it was first seen
    auto check = [&](const std::string& when) {
      for (const auto& [name, bytes] : FilesWithBytes(out)) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".csv") continue;
        auto [seen, fresh] = delivered.emplace(name, bytes);
        EXPECT_TRUE(fresh || seen->second == bytes) << name << " changed " << when;
      }
    };
    // Killed, killed again early in the run that recovers, then to the end.
    int killed = 0;
    for (int point : {at, 2}) {
      const CliExit exit = Cli(out, true, point);
      ASSERT_TRUE(exit.killed || exit.status == 0);
      killed += exit.killed ? 1 : 0;
      check("after a kill");
    }
    ASSERT_GE(killed, 1);
    ASSERT_EQ(Cli(out, true, 0).status, 0);
    check("after the last run");

    for (const auto& [name, bytes] : FilesWithBytes(out)) {
      EXPECT_EQ(name.substr(name.size() - 4), ".csv") << name << " was left behind";
    }
    const auto actual = RecordLines(delivered);
    for (const auto& [stem, lines] : expected) {
      ASSERT_EQ(actual.count(stem), 1u) << stem;
      EXPECT_TRUE(actual.at(stem) == lines)
          << stem << ": " << actual.at(stem).size() << " lines of " << lines.size();
    }
    EXPECT_EQ(Count("hour_records") + Count("day_records"), 100000);
    EXPECT_EQ(Rows("SELECT count(*) FROM export_runs WHERE outcome = 'interrupted'"),
              (std::vector<Row>{{std::to_string(killed)}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM deliveries WHERE state = 'pending'"),
              (std::vector<Row>{{"0"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, CrashTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
