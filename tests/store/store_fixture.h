// Exports of small bases into a real database: a fresh SQLite file or a fresh
// database on the throwaway PostgreSQL server that CTest starts (its
// connection string in $K19_PG_DIR/conninfo), and rows read back as text.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/run_fixture.h"
#include "store/store_target.h"

namespace k19::testing {

using Row = std::vector<std::optional<std::string>>;  // nullopt: NULL

// Rows of `sql` on `target`; on a failure the test fails and the rows are empty.
std::vector<Row> Query(const std::string& target, const std::string& sql);
// Runs statements without rows (a trigger, a lock).
void Execute(const std::string& target, const std::string& sql);

// The admin connection string of the test server; empty when there is none.
std::string PostgresServer();
// A new empty database on the test server (dropped with the server).
std::string NewPostgresDatabase();

const char* Name(StoreKind kind);

class StoreTest : public RunTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override;
  // A new empty database of the test's kind.
  std::string NewTarget();
  std::vector<Row> Rows(const std::string& sql) { return Query(settings.database, sql); }
  int64_t Count(const std::string& table);

  bool postgres() const { return GetParam() == StoreKind::Postgres; }
  int targets_ = 0;
};

}  // namespace k19::testing
