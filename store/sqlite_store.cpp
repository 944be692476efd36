// SQLite: WAL so that a reader can query while the exporter loads, one
// prepared INSERT per table reused for every row, one transaction per batch.
#include "store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>

#include "output/device_time_text.h"
#include "store/run_owner.h"
#include "store/schema.h"

namespace k19 {
namespace {

// Another loader may hold the write lock for a batch: wait for it.
constexpr int kBusyTimeoutMs = 10000;
// Several rows per statement: fewer steps of the statement machine per row
// (64 measured faster than 16; the statement has 64 × 18 parameters).
constexpr size_t kRowsPerInsert = 64;

// The StoreBackend over one SQLite connection. It owns the connection and caches the insert
// statements, and it remembers the run it began so that the run can be released when the
// connection closes.
class SqliteStore : public StoreBackend {
 public:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  ~SqliteStore() override {
    // Releases the hold that BeginRun took, so that MarkInterrupted and Running in other
    // connections no longer see this run as held by this process.
    if (runId_) ReleaseRun(Path(), *runId_);
    // Finalizes every cached insert before closing, because sqlite3_close refuses to close a
    // connection that still has unfinalized statements. Slots that were never prepared are null,
    // and finalizing a null statement does nothing.
    for (auto& forTable : inserts_) {
      for (sqlite3_stmt* s : forTable) sqlite3_finalize(s);
    }
    sqlite3_close(db_);
  }

  bool Configure();
  bool Migrate() override;
  std::optional<int64_t> BeginRun(const std::string& started, const std::string& options) override;
  bool EndRun(int64_t id, const std::string& ended, const RowsAdded& rows,
              const std::string& outcome) override;
  bool SaveDevice(const DeviceRow& device) override;
  bool ReadKeys(const ArchiveTarget& target, std::unordered_set<uint64_t>& keys,
                std::unordered_set<uint64_t>* delivered) override;
  std::optional<int64_t> Insert(const ArchiveTarget& target,
                                const std::vector<StoreRow>& rows) override;
  bool MarkInterrupted() override;
  std::optional<int64_t> OpenDelivery(int64_t runId, const std::string& file,
                                      const ArchiveTarget& target) override;
  std::optional<std::vector<bool>> Claim(int64_t delivery, const ArchiveTarget& target,
                                         const std::vector<uint64_t>& keys) override;
  std::optional<std::vector<PendingFile>> PendingFiles() override;
  bool SettleFile(const std::string& file, bool delivered) override;

 private:
  bool Transaction(const std::function<bool()>& body);
  // Tells whether a pending file's run is still going. It reads the row at which PendingFiles'
  // query stands.
  bool Running(int64_t id, sqlite3_stmt* s, const std::string& here);
  // The main database's file name serves as the key under which HoldRun and RunHeldHere record
  // this process's runs.
  std::string Path() const { return sqlite3_db_filename(db_, "main"); }
  bool Exec(const char* sql);
  bool Failed(const char* what);
  sqlite3_stmt* Prepare(const std::string& sql);
  // Returns the cached insert for a table, preparing it on first use; `many` selects the statement
  // of kRowsPerInsert rows.
  sqlite3_stmt* InsertFor(ArchiveOf archive, bool many);
  bool Step(sqlite3_stmt* s, int64_t& added);
  void BindRow(sqlite3_stmt* s, int& i, const ArchiveTarget& target, const StoreRow& row,
               char* time);

  // Owned by this object and closed in the destructor.
  sqlite3* db_;
  // Per table: one row, and kRowsPerInsert rows per statement.
  std::array<std::array<sqlite3_stmt*, 2>, 4> inserts_{};
  // Set by BeginRun. PendingFiles counts this run's files as running without asking the process
  // table.
  std::optional<int64_t> runId_;  // this connection's run, once begun
};

// Keeps the database's own words; they name the fault well ("database is
// locked", "file is not a database", "database or disk is full").
bool SqliteStore::Failed(const char* what) {
  // Always returns false, so that callers can write `step == SQLITE_DONE || Failed(...)` and get
  // both the result and the fault text in one expression.
  fault_ = std::string(what) + ": " + sqlite3_errmsg(db_);
  return false;
}

bool SqliteStore::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Unlike Failed, the fault text carries no label, only SQLite's message.
  fault_ = sqlite3_errmsg(db_);
  return false;
}

sqlite3_stmt* SqliteStore::Prepare(const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    // Returns null with fault_ set. Every caller checks for null before binding.
    Failed("prepare");
    return nullptr;
  }
  return s;
}

bool SqliteStore::Configure() {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A crash loses at most the last batch, never the database.
  // A small page cache (4 MB) keeps memory flat: a load appends at the right
  // edge of the key's b-tree, which a few pages hold; rarer checkpoints.
  return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
         Exec("PRAGMA cache_size=-4096") && Exec("PRAGMA wal_autocheckpoint=16384");
}

bool SqliteStore::Migrate() {
  const std::vector<std::string>& steps = SqliteMigrations();
  // The write lock is taken before the version is read, so two processes starting at once cannot
  // both apply the same migration step.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  sqlite3_stmt* s = Prepare("PRAGMA user_version");
  const bool read = s != nullptr && sqlite3_step(s) == SQLITE_ROW;
  const int version = read ? sqlite3_column_int(s, 0) : 0;
  bool ok = read || Failed("schema version");
  sqlite3_finalize(s);
  if (ok) {
    // A non-empty fault, for example from a database newer than these steps, stops the run before
    // any step is applied.
    fault_ = SchemaVersionFault(version, steps.size());
    ok = fault_.empty();
  }
  // Step i brings the schema to version i + 1. A database at version 2 with 5 steps runs steps 2,
  // 3 and 4 and ends at user_version 5; a database already at 5 runs nothing and just commits.
  for (size_t i = static_cast<size_t>(std::max(version, 0)); ok && i < steps.size(); ++i) {
    ok = Exec(steps[i].c_str()) && Exec(("PRAGMA user_version=" + std::to_string(i + 1)).c_str());
  }
  if (ok) return Exec("COMMIT");
  // Any failed step rolls back the schema changes and the user_version updates together, so the
  // version never claims a step that was not applied.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::optional<int64_t> SqliteStore::BeginRun(const std::string& started,
                                             const std::string& options) {
  sqlite3_stmt* s =
      Prepare("INSERT INTO export_runs (started, options, host, pid) VALUES (?, ?, ?, ?)");
  if (s == nullptr) return std::nullopt;
  const std::string host = HostName();
  sqlite3_bind_text(s, 1, started.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, options.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, host.c_str(), -1, SQLITE_TRANSIENT);
  // The host and the pid are stored so that MarkInterrupted and Running can later tell whether
  // this run's process is still alive.
  sqlite3_bind_int64(s, 4, getpid());
  const bool ok = sqlite3_step(s) == SQLITE_DONE || Failed("export_runs");
  sqlite3_finalize(s);
  if (!ok) return std::nullopt;
  // The run id is kept only after the row is inserted, and the run is held under the database
  // path. The destructor releases that hold.
  runId_ = sqlite3_last_insert_rowid(db_);
  HoldRun(Path(), *runId_);
  return runId_;
}

bool SqliteStore::EndRun(int64_t id, const std::string& ended, const RowsAdded& rows,
                         const std::string& outcome) {
  sqlite3_stmt* s = Prepare(
      "UPDATE export_runs SET ended = ?, day_rows = ?, hour_rows = ?, error_rows = ?, "
      "edit_rows = ?, outcome = ? WHERE id = ?");
  if (s == nullptr) return false;
  sqlite3_bind_text(s, 1, ended.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, rows.day);
  sqlite3_bind_int64(s, 3, rows.hour);
  sqlite3_bind_int64(s, 4, rows.error);
  sqlite3_bind_int64(s, 5, rows.edit);
  sqlite3_bind_text(s, 6, outcome.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 7, id);
  const bool ok = sqlite3_step(s) == SQLITE_DONE || Failed("export_runs");
  sqlite3_finalize(s);
  return ok;
}

bool SqliteStore::SaveDevice(const DeviceRow& d) {
  // This is an upsert keyed on (serial, module). Saving a device again updates its type, layout,
  // name and directory instead of failing on the duplicate.
  sqlite3_stmt* s = Prepare(
      "INSERT INTO devices (serial, module, device_type, layout, name, device_dir) "
      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (serial, module) DO UPDATE SET "
      "device_type = excluded.device_type, layout = excluded.layout, name = excluded.name, "
      "device_dir = excluded.device_dir");
  if (s == nullptr) return false;
  sqlite3_bind_int(s, 1, d.serial);
  sqlite3_bind_text(s, 2, d.module.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 3, d.deviceType);
  sqlite3_bind_text(s, 4, d.layout.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 5, d.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 6, d.deviceDir.c_str(), -1, SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(s) == SQLITE_DONE || Failed("devices");
  sqlite3_finalize(s);
  return ok;
}

bool SqliteStore::ReadKeys(const ArchiveTarget& target, std::unordered_set<uint64_t>& keys,
                           std::unordered_set<uint64_t>* delivered) {
  sqlite3_stmt* s =
      Prepare(std::string("SELECT device_seconds, record_number, delivery IS NOT NULL FROM ") +
              TableName(target.archive) + " WHERE serial = ? AND module = ?");
  // On a failed prepare nothing is added to `keys`. A null `delivered` skips collecting the
  // delivered marks.
  if (s == nullptr) return false;
  sqlite3_bind_int(s, 1, target.serial);
  sqlite3_bind_text(s, 2, target.module.c_str(), -1, SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    // The key packs seconds and record number. Claim reads such a key back with the seconds in the
    // high 32 bits and the record number in the low 32.
    const uint64_t key =
        RecordKey(static_cast<uint32_t>(sqlite3_column_int64(s, 0)), sqlite3_column_int(s, 1));
    keys.insert(key);
    if (delivered != nullptr && sqlite3_column_int(s, 2) != 0) delivered->insert(key);
  }
  // A read that ends on an error returns false, but the keys gathered before the error stay in the
  // caller's sets.
  const bool ok = rc == SQLITE_DONE || Failed(TableName(target.archive));
  sqlite3_finalize(s);
  return ok;
}

sqlite3_stmt* SqliteStore::InsertFor(ArchiveOf archive, bool many) {
  sqlite3_stmt*& s = inserts_[static_cast<size_t>(archive)][many ? 1 : 0];
  // A failed prepare leaves the slot null, so the next call tries again.
  if (s != nullptr) return s;
  std::string names, marks;
  for (const std::string& column : TableColumns(archive)) {
    names += (names.empty() ? "" : ", ") + column;
    // For three columns, marks becomes "(?, ?, ?)". The many-row statement repeats that group
    // kRowsPerInsert times, separated by ", ".
    marks += marks.empty() ? "(?" : ", ?";
  }
  marks += ")";
  std::string values = marks;
  for (size_t i = 1; many && i < kRowsPerInsert; ++i) values += ", " + marks;
  // ON CONFLICT DO NOTHING skips a row whose key is already stored. The skipped row adds nothing
  // to sqlite3_changes, so Insert counts only new rows.
  s = Prepare(std::string("INSERT INTO ") + TableName(archive) + " (" + names + ") VALUES " +
              values + " ON CONFLICT DO NOTHING");
  return s;
}

// Binds the row's columns from parameter i on; `time` holds the device time
// text until the statement is stepped.
void SqliteStore::BindRow(sqlite3_stmt* s, int& i, const ArchiveTarget& target, const StoreRow& row,
                          char* time) {
  // Parameters go in the order serial, module, number, seconds, time text, and then the table's
  // own columns. This order must match TableColumns for the table. SQLITE_STATIC requires every
  // bound string, the time buffer included, to live until the statement is stepped.
  sqlite3_bind_int(s, i++, target.serial);
  sqlite3_bind_text(s, i++, target.module.c_str(), -1, SQLITE_STATIC);
  sqlite3_bind_int(s, i++, row.number);
  sqlite3_bind_int64(s, i++, row.seconds);
  if (DeviceTimeText(row.seconds, time)) {
    // Binding with the explicit length kDeviceTimeTextSize means the buffer needs no terminating
    // zero. When DeviceTimeText fails, the column is bound as NULL.
    sqlite3_bind_text(s, i++, time, kDeviceTimeTextSize, SQLITE_STATIC);
  } else {
    sqlite3_bind_null(s, i++);
  }
  auto text = [&](const std::string& t) {
    sqlite3_bind_text(s, i++, t.c_str(), -1, SQLITE_STATIC);
  };
  switch (target.archive) {
    case ArchiveOf::Day:
    case ArchiveOf::Hour:
      // Day and hour rows bind one real per value in the row's order, with NULL for a value that
      // is absent.
      for (const std::optional<double>& v : row.values) {
        if (v) {
          sqlite3_bind_double(s, i++, *v);
        } else {
          sqlite3_bind_null(s, i++);
        }
      }
      break;
    // The error and edit tables differ in column order: error puts the language before eventClass,
    // while edit puts oldData before the language.
    case ArchiveOf::Error:
      sqlite3_bind_int(s, i++, row.code);
      text(row.message);
      text(row.data);
      text(target.language);
      text(row.eventClass);
      break;
    case ArchiveOf::Edit:
      sqlite3_bind_int(s, i++, row.code);
      text(row.message);
      text(row.data);
      text(row.oldData);
      text(target.language);
      break;
  }
}

bool SqliteStore::Step(sqlite3_stmt* s, int64_t& added) {
  const bool done = sqlite3_step(s) == SQLITE_DONE;
  // Counts the rows actually inserted by this step: 0 when a single row already existed, and up to
  // kRowsPerInsert for the many-row statement. The reset lets the next rows be bound again.
  if (done) added += sqlite3_changes(db_);
  sqlite3_reset(s);
  return done;
}

std::optional<int64_t> SqliteStore::Insert(const ArchiveTarget& target,
                                           const std::vector<StoreRow>& rows) {
  sqlite3_stmt* one = InsertFor(target.archive, false);
  sqlite3_stmt* many = InsertFor(target.archive, true);
  // When either statement cannot be prepared, no transaction is opened at all.
  if (one == nullptr || many == nullptr || !Exec("BEGIN IMMEDIATE")) return std::nullopt;
  int64_t added = 0;
  // Each row of a many-row step needs its own time buffer, since all of them stay bound until the
  // step. The single-row steps reuse times[0].
  char times[kRowsPerInsert][kDeviceTimeTextSize];
  bool ok = true;
  size_t next = 0;
  // For 150 rows, two steps of 64 rows cover 128, and the loop below inserts the other 22 one by
  // one.
  for (; ok && next + kRowsPerInsert <= rows.size(); next += kRowsPerInsert) {
    int i = 1;
    for (size_t r = 0; r < kRowsPerInsert; ++r) BindRow(many, i, target, rows[next + r], times[r]);
    ok = Step(many, added);
  }
  for (; ok && next < rows.size(); ++next) {
    int i = 1;
    BindRow(one, i, target, rows[next], times[0]);
    ok = Step(one, added);
  }
  // The fault is recorded before ROLLBACK, which would otherwise replace SQLite's message.
  if (!ok) Failed(TableName(target.archive));
  // Everything is all or nothing: on failure no row of the batch stays, and nullopt tells the
  // caller that nothing was added.
  if (!ok || !Exec("COMMIT")) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::nullopt;
  }
  return added;
}

// Runs `body` in one write transaction; rolled back when it fails.
bool SqliteStore::Transaction(const std::function<bool()>& body) {
  // BEGIN IMMEDIATE takes the write lock at the start and waits up to the busy timeout for it. A
  // body that returns false, or a COMMIT that fails, rolls back everything the body did.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  if (body() && Exec("COMMIT")) return true;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// Runs without an end whose process is gone; runs of another computer are
// left alone (their process cannot be looked at from here).
bool SqliteStore::MarkInterrupted() {
  sqlite3_stmt* s =
      Prepare("SELECT id, host, pid FROM export_runs WHERE ended IS NULL AND outcome IS NULL");
  if (s == nullptr) return false;
  std::vector<int64_t> gone;
  const std::string host = HostName();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* runHost = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    // A row with no host is taken as this computer's.
    const bool here = runHost == nullptr || host == runHost;
    const bool noPid = sqlite3_column_type(s, 2) == SQLITE_NULL;
    const int64_t id = sqlite3_column_int64(s, 0);
    const int64_t pid = sqlite3_column_int64(s, 2);
    // A run of this process is going on only while the process holds it.
    const bool alive = pid == getpid() ? RunHeldHere(Path(), id) : ProcessAlive(pid);
    if (here && (noPid || !alive)) gone.push_back(id);
  }
  const bool read = rc == SQLITE_DONE || Failed("export_runs");
  sqlite3_finalize(s);
  if (!read) return false;
  if (gone.empty()) return true;
  // All the gone runs are marked 'interrupted' in one transaction, so either every one is marked
  // or none is.
  return Transaction([&] {
    sqlite3_stmt* u = Prepare("UPDATE export_runs SET outcome = 'interrupted' WHERE id = ?");
    bool ok = u != nullptr;
    for (size_t i = 0; ok && i < gone.size(); ++i) {
      sqlite3_bind_int64(u, 1, gone[i]);
      ok = sqlite3_step(u) == SQLITE_DONE || Failed("export_runs");
      sqlite3_reset(u);
    }
    sqlite3_finalize(u);
    return ok;
  });
}

std::optional<int64_t> SqliteStore::OpenDelivery(int64_t runId, const std::string& file,
                                                 const ArchiveTarget& target) {
  sqlite3_stmt* d = Prepare(
      "INSERT INTO deliveries (run_id, file, serial, module, archive, records, state) "
      "VALUES (?, ?, ?, ?, ?, 0, 'pending')");
  if (d == nullptr) return std::nullopt;
  sqlite3_bind_int64(d, 1, runId);
  sqlite3_bind_text(d, 2, file.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(d, 3, target.serial);
  sqlite3_bind_text(d, 4, target.module.c_str(), -1, SQLITE_TRANSIENT);
  // The archive name stored here is what SettleFile matches per table when it clears the records'
  // marks.
  sqlite3_bind_text(d, 5, ArchiveName(target.archive), -1, SQLITE_STATIC);
  const bool inserted = sqlite3_step(d) == SQLITE_DONE || Failed("deliveries");
  sqlite3_finalize(d);
  if (!inserted) return std::nullopt;
  return sqlite3_last_insert_rowid(db_);
}

// The write transaction is the claim's lock: a record that another run
// claimed first keeps its mark and is not this delivery's.
std::optional<std::vector<bool>> SqliteStore::Claim(int64_t delivery, const ArchiveTarget& target,
                                                    const std::vector<uint64_t>& keys) {
  std::vector<bool> claimed(keys.size(), false);
  int64_t count = 0;
  const bool ok = Transaction([&] {
    sqlite3_stmt* u = Prepare(std::string("UPDATE ") + TableName(target.archive) +
                              " SET delivery = ? WHERE serial = ? AND module = ? AND "
                              "device_seconds = ? AND record_number = ? AND delivery IS NULL");
    bool stepped = u != nullptr;
    for (size_t i = 0; stepped && i < keys.size(); ++i) {
      sqlite3_bind_int64(u, 1, delivery);
      sqlite3_bind_int(u, 2, target.serial);
      sqlite3_bind_text(u, 3, target.module.c_str(), -1, SQLITE_STATIC);
      // The key is split back into the device's seconds (high 32 bits) and the record number (low
      // 32 bits).
      sqlite3_bind_int64(u, 4, static_cast<int64_t>(keys[i] >> 32));
      sqlite3_bind_int(u, 5, static_cast<int32_t>(static_cast<uint32_t>(keys[i])));
      stepped = sqlite3_step(u) == SQLITE_DONE || Failed(TableName(target.archive));
      // For keys {a, b, c} where another run already holds b, the result is {true, false, true}
      // and records grows by 2.
      claimed[i] = stepped && sqlite3_changes(db_) == 1;
      count += claimed[i] ? 1 : 0;
      sqlite3_reset(u);
    }
    sqlite3_finalize(u);
    // A failed step ends the loop, and the whole transaction is rolled back. No mark and no count
    // from this call remain, and the caller gets nullopt.
    if (!stepped) return false;
    sqlite3_stmt* d = Prepare("UPDATE deliveries SET records = records + ? WHERE id = ?");
    if (d == nullptr) return false;
    sqlite3_bind_int64(d, 1, count);
    sqlite3_bind_int64(d, 2, delivery);
    const bool counted = sqlite3_step(d) == SQLITE_DONE || Failed("deliveries");
    sqlite3_finalize(d);
    return counted;
  });
  if (!ok) return std::nullopt;
  return claimed;
}

// A run of this computer is judged by its process; of this process, by the
// runs it holds. A run with an end is gone whatever its process does now; a
// run of another computer cannot be looked at from here (the caller says so).
// `s` is at a row of (file, run_id, host, pid, ended).
bool SqliteStore::Running(int64_t id, sqlite3_stmt* s, const std::string& here) {
  // A host that is missing counts as this computer.
  const char* host = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
  if (host != nullptr && here != host) return false;
  // Column 4 is true when the run has either an end or an outcome. Such a run, like a run without
  // a pid, is not running.
  if (sqlite3_column_int(s, 4) != 0 || sqlite3_column_type(s, 3) == SQLITE_NULL) return false;
  const int64_t pid = sqlite3_column_int64(s, 3);
  if (pid == getpid()) return RunHeldHere(Path(), id);
  return ProcessAlive(pid);
}

std::optional<std::vector<PendingFile>> SqliteStore::PendingFiles() {
  sqlite3_stmt* s = Prepare(
      "SELECT DISTINCT d.file, d.run_id, r.host, r.pid, r.ended IS NOT NULL OR "
      "r.outcome IS NOT NULL FROM deliveries d LEFT JOIN export_runs r ON r.id = d.run_id "
      "WHERE d.state = 'pending'");
  if (s == nullptr) return std::nullopt;
  std::vector<PendingFile> files;
  const std::string here = HostName();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const int64_t run = sqlite3_column_int64(s, 1);
    const char* host = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    PendingFile& f = files.emplace_back();
    f.file = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // This connection's own run is running by definition, without a look at any process.
    f.running = run == runId_ || Running(run, s, here);
    f.elsewhere = host != nullptr && here != host;
  }
  const bool ok = rc == SQLITE_DONE || Failed("deliveries");
  sqlite3_finalize(s);
  if (!ok) return std::nullopt;
  return files;
}

bool SqliteStore::SettleFile(const std::string& file, bool delivered) {
  return Transaction([&] {
    // An abandoned file frees its records for a later run: every table drops the marks of the
    // file's pending entries for that table's archive.
    if (!delivered) {
      // The records of each part lose their mark, found by the part's module.
      for (ArchiveOf a : {ArchiveOf::Day, ArchiveOf::Hour, ArchiveOf::Error, ArchiveOf::Edit}) {
        sqlite3_stmt* u = Prepare(
            std::string("UPDATE ") + TableName(a) +
            " SET delivery = NULL WHERE (serial, module, delivery) IN (SELECT serial, module, id "
            "FROM deliveries WHERE file = ? AND state = 'pending' AND archive = ?)");
        if (u == nullptr) return false;
        sqlite3_bind_text(u, 1, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(u, 2, ArchiveName(a), -1, SQLITE_STATIC);
        const bool ok = sqlite3_step(u) == SQLITE_DONE || Failed(TableName(a));
        sqlite3_finalize(u);
        if (!ok) return false;
      }
    }
    // An entry that never claimed a record (another run took them all) is
    // no delivery: it goes.
    sqlite3_stmt* d = Prepare(
        "DELETE FROM deliveries WHERE file = ? AND state = 'pending' AND records = 0");
    if (d == nullptr) return false;
    sqlite3_bind_text(d, 1, file.c_str(), -1, SQLITE_TRANSIENT);
    const bool dropped = sqlite3_step(d) == SQLITE_DONE || Failed("deliveries");
    sqlite3_finalize(d);
    if (!dropped) return false;
    sqlite3_stmt* s =
        Prepare("UPDATE deliveries SET state = ? WHERE file = ? AND state = 'pending'");
    if (s == nullptr) return false;
    // Only the entries still pending are settled, and all three statements run in one transaction.
    // A failure therefore leaves the file's entries pending and its records claimed, as before the
    // call.
    sqlite3_bind_text(s, 1, delivered ? "delivered" : "abandoned", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, file.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(s) == SQLITE_DONE || Failed("deliveries");
    sqlite3_finalize(s);
    return ok;
  });
}

}  // namespace

std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& path, std::string& fault) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db,
                      // One connection per run, used by the run's thread alone: no mutex.
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still hand back a connection that holds the message. sqlite3_close on it,
    // or on null, releases it.
    fault = path + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return nullptr;
  }
  auto store = std::make_unique<SqliteStore>(db);
  if (!store->Configure() || !store->Migrate()) {
    // The fault is the text set by Exec or Failed. Returning null destroys the store, whose
    // destructor closes the connection; no run was begun, so there is nothing to release.
    fault = path + ": " + store->Fault();
    return nullptr;
  }
  return store;
}

}  // namespace k19
