// The database test fixture's plumbing: SQLite through libsqlite3, the test
// server through libpq.
#include "store_fixture.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace k19::testing {
namespace {

// The target's kind decides whether libsqlite3 or libpq runs the SQL.
bool IsSqlite(const std::string& target) { return KindOfTarget(target) == StoreKind::Sqlite; }

// A target may be given as "sqlite:" followed by the path; the 7-character prefix is dropped.
std::string SqlitePath(const std::string& target) {
  return target.rfind("sqlite:", 0) == 0 ? target.substr(7) : target;
}

// Opens the file, creating it if absent, then runs each statement of `sql` in turn. Rows of all
// statements are gathered, with NULL columns as nullopt.
std::vector<Row> SqliteQuery(const std::string& target, const std::string& sql) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(SqlitePath(target).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << target;
    // The handle is closed even on a failed open, since sqlite3_open_v2 can return one alongside
    // the error.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  const char* tail = sql.c_str();
  // `tail` moves to the next statement after each prepare. A null statement, from trailing
  // whitespace or a comment, ends the loop, as does a failed prepare.
  while (*tail != '\0' && sqlite3_prepare_v2(db, tail, -1, &s, &tail) == SQLITE_OK && s) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const auto* text = sqlite3_column_text(s, i);
        row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                           : std::nullopt);
      }
    }
    sqlite3_finalize(s);
    s = nullptr;
  }
  // After a failed prepare or step, the error code stays set and the test fails. The rows read
  // before the failure are still returned.
  if (sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE &&
      sqlite3_errcode(db) != SQLITE_ROW)
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
  return rows;
}

// Opens a fresh connection per call. With several statements in `sql`, PQexec returns only the
// last one's result.
std::vector<Row> PostgresQuery(const std::string& target, const std::string& sql) {
  std::vector<Row> rows;
  PGconn* conn = PQconnectdb(target.c_str());
  PGresult* r = PQexec(conn, sql.c_str());
  const ExecStatusType status = PQresultStatus(r);
  // A failed connection also lands here. PQexec then gives no usable result, and PQerrorMessage
  // carries the connection's error.
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    ADD_FAILURE() << sql << ": " << PQerrorMessage(conn);
  } else {
    for (int i = 0; i < PQntuples(r); ++i) {
      Row& row = rows.emplace_back();
      for (int j = 0; j < PQnfields(r); ++j) {
        row.push_back(PQgetisnull(r, i, j) ? std::nullopt
                                           : std::optional<std::string>(PQgetvalue(r, i, j)));
      }
    }
  }
  PQclear(r);
  PQfinish(conn);
  return rows;
}

}  // namespace

std::vector<Row> Query(const std::string& target, const std::string& sql) {
  return IsSqlite(target) ? SqliteQuery(target, sql) : PostgresQuery(target, sql);
}

// Rows are thrown away, but a failing statement still fails the test through Query.
void Execute(const std::string& target, const std::string& sql) { Query(target, sql); }

// Only the first line of the conninfo file is read. Without K19_PG_DIR, or with no readable file,
// the string is empty, and the PostgreSQL tests then skip or fail.
std::string PostgresServer() {
  const char* dir = std::getenv("K19_PG_DIR");
  if (dir == nullptr) return "";
  std::ifstream in(std::string(dir) + "/conninfo");
  std::string conninfo;
  std::getline(in, conninfo);
  return conninfo;
}

std::string NewPostgresDatabase() {
  // The process id and this counter keep the names distinct across parallel test processes and
  // across calls in one process.
  static std::atomic<int> counter{0};
  const std::string name =
      "k19_" + std::to_string(getpid()) + "_" + std::to_string(counter.fetch_add(1));
  const std::string server = PostgresServer();
  Execute(server, "CREATE DATABASE " + name);
  // Cuts the admin string at its last "dbname=" and points at the new database instead. Without
  // "dbname=", the whole string is kept and the new dbname appended.
  return server.substr(0, server.rfind("dbname=")) + "dbname=" + name;
}

const char* Name(StoreKind kind) { return kind == StoreKind::Postgres ? "Postgres" : "Sqlite"; }

// The database target is made only after the skip check, so a skipped test never asks the absent
// server for a database.
void StoreTest::SetUp() {
  RunTest::SetUp();
  // Derived SetUps must check IsSkipped, since GTEST_SKIP only returns from this function.
  if (postgres() && PostgresServer().empty()) {
    // Under CI a missing server is a failure, never a silent pass.
    if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true")
      FAIL() << "no PostgreSQL test server ($K19_PG_DIR/conninfo)";
    GTEST_SKIP() << "no PostgreSQL test server ($K19_PG_DIR/conninfo)";
  }
  settings.database = NewTarget();
}

std::string StoreTest::NewTarget() {
  if (postgres()) return NewPostgresDatabase();
  // Each call gives a new file name in the test's root (archive0.db, archive1.db, ...), so a test
  // can start over with an empty database.
  return root + "archive" + std::to_string(targets_++) + ".db";
}

int64_t StoreTest::Count(const std::string& table) {
  std::vector<Row> rows = Rows("SELECT count(*) FROM " + table);
  // -1 marks a query with no rows or a NULL count, which no real table gives.
  return rows.empty() || !rows[0][0] ? -1 : std::stoll(*rows[0][0]);
}

}  // namespace k19::testing
