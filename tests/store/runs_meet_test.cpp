// Two --since-last runs into one database, each with its own settings and
// export directory, as k19export-cli processes: one held at a pause point
// while the other runs, or killed while the other comes after it. Every
// record must end up in exactly one ".csv" of the two directories.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "cli_process.h"
#include "day_hour_base.h"
#include "store_fixture.h"

namespace k19::testing {
namespace {

constexpr int kDevices = 3;
constexpr int kHours = 9000;  // per device: several claims per archive
constexpr int kDays = 300;

using Lines = std::vector<std::string>;
using Delivered = std::map<std::string, Lines>;

class RunsMeet : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(WriteDayHourBase(root, kDevices, 5000, kHours, kDays));
    for (const char* dir : {"s1/", "s2/", "out1/", "out2/", "plain/"})
      std::filesystem::create_directories(root + dir);
    ASSERT_EQ(RunCli(Args("plain", false)).status, 0);
    plain = Csv({root + "plain/"});
    ASSERT_EQ(plain.size(), 2u * kDevices);
  }

  // The run of settings directory s<n> into out<n>; "plain": no database.
  std::vector<std::string> Args(const std::string& n, bool sinceLast = true) {
    std::vector<std::string> args = {"--settings-dir", root + (sinceLast ? "s" + n : n) + "/",
                                     "--netqv",        root + "NetQV.ini",
                                     "--out",          root + (sinceLast ? "out" + n : n) + "/",
                                     "--archives",     "day,hour",
                                     "--language",     "en"};
    if (sinceLast) args.insert(args.end(), {"--db", settings.database, "--since-last"});
    return args;
  }

  // The record lines of every ".csv" of `dirs` together.
  Delivered Csv(const Lines& dirs) {
    std::map<std::string, std::string> files;
    for (const std::string& dir : dirs) {
      for (const auto& [name, bytes] : FilesWithBytes(dir)) {
        if (name.size() >= 4 && name.substr(name.size() - 4) == ".csv") files[dir + name] = bytes;
      }
    }
    Delivered lines;
    for (auto& [stem, list] : RecordLines(files)) {
      Lines& into = lines[stem.substr(stem.rfind('/') + 1)];
      into.insert(into.end(), list.begin(), list.end());
      std::sort(into.begin(), into.end());
    }
    return lines;
  }

  Lines Unfinished(const std::string& dir) {
    Lines tmp;
    for (const std::string& name : FilesIn(dir)) {
      if (name.find(".tmp") != std::string::npos) tmp.push_back(name);
    }
    return tmp;
  }

  // The ledger agrees with the tables: nothing pending, every row delivered
  // by a delivered file, and each file's count is of the rows it claimed.
  void ExpectLedgerWhole() {
    EXPECT_EQ(Rows("SELECT count(*) FROM deliveries WHERE state = 'pending'"),
              (std::vector<Row>{{"0"}}));
    EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM hour_records WHERE delivery IS NULL) + "
                   "(SELECT count(*) FROM day_records WHERE delivery IS NULL)"),
              (std::vector<Row>{{"0"}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM deliveries d WHERE d.state = 'delivered' AND d.records <> "
                   "(SELECT count(*) FROM hour_records h WHERE h.delivery = d.id) + "
                   "(SELECT count(*) FROM day_records x WHERE x.delivery = d.id)"),
              (std::vector<Row>{{"0"}}));
    EXPECT_EQ(Rows("SELECT sum(records) FROM deliveries WHERE state = 'delivered'"),
              (std::vector<Row>{{"27900"}}));
  }

  Delivered plain;
};

// The first run is held half-way through an hour archive, with records of
// it claimed; the second delivers the rest meanwhile, and the first, going
// on, leaves out what the second took. Where the pause lands depends on the
// batches, so the first pause point that holds such a claim is looked for.
TEST_P(RunsMeet, TwoRunsAtOnceDeliverEveryRecordOnce) {
  std::unique_ptr<CliProcess> first;
  for (int at = 1; at <= 60 && !first; ++at) {
    settings.database = NewTarget();
    for (const char* dir : {"out1/", "out2/"}) {
      std::filesystem::remove_all(root + dir);
      std::filesystem::create_directories(root + dir);
    }
    auto held = std::make_unique<CliProcess>(Args("1"), Lines{"K19_PAUSE_AT=" + std::to_string(at)},
                                             root + "first.txt");
    if (!held->Wait().stopped) continue;
    const auto claimed = Rows(
        "SELECT count(*) FROM deliveries WHERE state = 'pending' AND archive = 'hour' AND "
        "records > 0 AND records < " + std::to_string(kHours));
    if (claimed == std::vector<Row>{{"1"}}) first = std::move(held);
  }
  ASSERT_TRUE(first) << "no pause point holds a claim half-way through an hour archive";

  EXPECT_EQ(RunCli(Args("2"), {}, root + "second.txt").status, 0);
  first->Continue();
  EXPECT_EQ(first->Wait().status, 0);

  EXPECT_EQ(Csv({root + "out1/", root + "out2/"}), plain);
  EXPECT_FALSE(Csv({root + "out1/"}).empty());
  EXPECT_FALSE(Csv({root + "out2/"}).empty());
  EXPECT_EQ(Unfinished(root + "out1/"), Lines{});
  EXPECT_NE(ReadFile(root + "first.txt").find(" records already delivered by another run, left out: "),
            std::string::npos);
  ExpectLedgerWhole();
  // A file entered for records that the other run took first is no delivery.
  EXPECT_EQ(Rows("SELECT count(*) FROM deliveries WHERE records = 0"), (std::vector<Row>{{"0"}}));
}

// A run killed at any step of its first files, then a run into the other
// directory: the killed run's pending file is settled by what is in its own
// directory, and its ".tmp" removed.
TEST_P(RunsMeet, ARunKilledInOneDirectoryIsSettledByARunInAnother) {
  for (int at : {1, 2, 3, 4, 6, 9}) {
    SCOPED_TRACE("killed at point " + std::to_string(at));
    settings.database = NewTarget();
    for (const char* dir : {"out1/", "out2/"}) {
      std::filesystem::remove_all(root + dir);
      std::filesystem::create_directories(root + dir);
    }
    ASSERT_TRUE(RunCli(Args("1"), {"K19_CRASH_AT=" + std::to_string(at)}, root + "first.txt").killed);
    EXPECT_EQ(RunCli(Args("2"), {}, root + "second.txt").status, 0);
    EXPECT_EQ(Csv({root + "out1/", root + "out2/"}), plain);
    EXPECT_EQ(Unfinished(root + "out1/"), Lines{});
    ExpectLedgerWhole();
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, RunsMeet,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace k19::testing
