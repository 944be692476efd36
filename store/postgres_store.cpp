// PostgreSQL: each batch is one COPY; where another loader added some of its
// records meanwhile, it is COPYed into a temporary table and moved with one
// INSERT … SELECT … ON CONFLICT DO NOTHING, safe when loaders overlap. The
// schema is migrated under an advisory lock for the same reason.
#include "store/postgres_store.h"

#include <libpq-fe.h>

#include <algorithm>

#include <unistd.h>

#include <unordered_map>

#include "store/copy_binary.h"
#include "store/run_owner.h"
#include "store/schema.h"

namespace k19 {
namespace {

// Any constant will do, as long as every loader takes the same.
constexpr char kMigrationLock[] = "SELECT pg_advisory_xact_lock(1911190019)";
// A running run holds this advisory lock (with its id as the second key).
constexpr char kRunLockClass[] = "1911190020";
// Claims of records take this lock for their transaction: two runs that
// claim overlapping batches row by row in different orders could deadlock.
constexpr char kClaimLock[] = "SELECT pg_advisory_xact_lock(1911190021)";
constexpr char kVersionTable[] =
    "CREATE TABLE IF NOT EXISTS k19_schema_version (version integer NOT NULL)";

// libpq's messages span lines ("…failed: …\n\tIs the server running…"); a
// message-list line holds one.
std::string OneLine(const char* message) {
  std::string line;
  for (const char* c = message; *c != '\0'; ++c) {
    const bool blank = *c == '\n' || *c == '\t' || *c == ' ';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : *c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

class PostgresStore : public StoreBackend {
 public:
  explicit PostgresStore(PGconn* conn) : conn_(conn) {}
  ~PostgresStore() override { PQfinish(conn_); }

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
  std::optional<bool> Gone(const std::string& id);
  bool ClaimRows(int64_t delivery, const ArchiveTarget& target, const std::vector<uint64_t>& keys,
                 std::vector<bool>& claimed);
  // Runs `sql` with parameters for its status alone.
  bool Command(const std::string& sql, const std::vector<std::string>& params) {
    PGresult* r = Run(sql, params, PGRES_COMMAND_OK);
    PQclear(r);
    return r != nullptr;
  }
  // Runs `sql` with text parameters; the result when its status is `expected`.
  PGresult* Run(const std::string& sql, const std::vector<std::string>& params,
                ExecStatusType expected);
  bool Exec(const std::string& sql) {
    PGresult* r = Run(sql, {}, PGRES_COMMAND_OK);
    PQclear(r);
    return r != nullptr;
  }
  void Rollback() { PQclear(PQexec(conn_, "ROLLBACK")); }
  std::optional<int64_t> Copy(const std::string& table, const std::string& columns,
                              const std::string& data, std::string& state);

  PGconn* conn_;
  std::string runId_;  // this connection's run, once begun
};

PGresult* PostgresStore::Run(const std::string& sql, const std::vector<std::string>& params,
                             ExecStatusType expected) {
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  // Without parameters a text may hold several statements (the migrations).
  PGresult* r = values.empty() ? PQexec(conn_, sql.c_str())
                               : PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()),
                                              nullptr, values.data(), nullptr, nullptr, 0);
  if (PQresultStatus(r) == expected) return r;
  fault_ = OneLine(PQerrorMessage(conn_));
  PQclear(r);
  return nullptr;
}

bool PostgresStore::Migrate() {
  const std::vector<std::string>& steps = PostgresMigrations();
  if (!Exec("BEGIN")) return false;
  PGresult* lock = Run(kMigrationLock, {}, PGRES_TUPLES_OK);
  PQclear(lock);
  bool ok = lock != nullptr && Exec(kVersionTable);
  int version = -1;
  if (ok) {
    PGresult* r =
        Run("SELECT coalesce(max(version), 0) FROM k19_schema_version", {}, PGRES_TUPLES_OK);
    ok = r != nullptr;
    if (ok) version = std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
  }
  if (ok) fault_ = SchemaVersionFault(version, steps.size());
  ok = ok && fault_.empty();
  for (size_t i = static_cast<size_t>(std::max(version, 0)); ok && i < steps.size(); ++i) {
    ok = Exec(steps[i]) &&
         Exec("INSERT INTO k19_schema_version VALUES (" + std::to_string(i + 1) + ")");
  }
  if (!ok || !Exec("COMMIT")) {
    Rollback();
    return false;
  }
  // The batches pass through these; their rows go at every commit.
  for (ArchiveOf a : {ArchiveOf::Day, ArchiveOf::Hour, ArchiveOf::Error, ArchiveOf::Edit}) {
    const std::string table = TableName(a);
    if (!Exec("CREATE TEMP TABLE load_" + table + " (LIKE " + table + ") ON COMMIT DELETE ROWS"))
      return false;
  }
  return true;
}

std::optional<int64_t> PostgresStore::BeginRun(const std::string& started,
                                               const std::string& options) {
  PGresult* r = Run(
      "INSERT INTO export_runs (started, options, host, pid) VALUES ($1, $2, $3, $4) RETURNING id",
      {started, options, HostName(), std::to_string(getpid())}, PGRES_TUPLES_OK);
  if (r == nullptr) return std::nullopt;
  const int64_t id = std::atoll(PQgetvalue(r, 0, 0));
  PQclear(r);
  // Held while this connection lives: a later run takes it only once this run is gone.
  PGresult* lock = Run(std::string("SELECT pg_advisory_lock(") + kRunLockClass + ", $1::int)",
                       {std::to_string(id)}, PGRES_TUPLES_OK);
  PQclear(lock);
  if (lock == nullptr) return std::nullopt;
  runId_ = std::to_string(id);
  return id;
}

bool PostgresStore::MarkInterrupted() {
  PGresult* r = Run("SELECT id FROM export_runs WHERE ended IS NULL AND outcome IS NULL", {},
                    PGRES_TUPLES_OK);
  if (r == nullptr) return false;
  std::vector<std::string> open;
  for (int i = 0, n = PQntuples(r); i < n; ++i) open.emplace_back(PQgetvalue(r, i, 0));
  PQclear(r);
  for (const std::string& id : open) {
    // The session holds its own lock, and taking it again would succeed.
    if (id == runId_) continue;
    const std::optional<bool> gone = Gone(id);
    if (!gone) return false;
    if (*gone && !Command("UPDATE export_runs SET outcome = 'interrupted' WHERE id = $1", {id}))
      return false;
  }
  return true;
}

// A running run holds its lock: the run whose lock can be taken is gone.
// The lock is let go again at once.
std::optional<bool> PostgresStore::Gone(const std::string& id) {
  PGresult* t = Run(std::string("SELECT pg_try_advisory_lock(") + kRunLockClass + ", $1::int)",
                    {id}, PGRES_TUPLES_OK);
  if (t == nullptr) return std::nullopt;
  const bool gone = std::string(PQgetvalue(t, 0, 0)) == "t";
  PQclear(t);
  if (!gone) return false;
  PGresult* u = Run(std::string("SELECT pg_advisory_unlock(") + kRunLockClass + ", $1::int)",
                    {id}, PGRES_TUPLES_OK);
  PQclear(u);
  if (u == nullptr) return std::nullopt;
  return true;
}

// A PostgreSQL array literal of the keys' halves: "{1,2,3}".
std::string ArrayText(const std::vector<uint64_t>& keys, bool seconds) {
  std::string text = "{";
  for (uint64_t key : keys) {
    if (text.size() > 1) text += ',';
    text += seconds ? std::to_string(key >> 32)
                    : std::to_string(static_cast<int32_t>(static_cast<uint32_t>(key)));
  }
  return text + "}";
}

std::optional<int64_t> PostgresStore::OpenDelivery(int64_t runId, const std::string& file,
                                                   const ArchiveTarget& target) {
  PGresult* r = Run(
      "INSERT INTO deliveries (run_id, file, serial, module, archive, records, state) "
      "VALUES ($1, $2, $3, $4, $5, 0, 'pending') RETURNING id",
      {std::to_string(runId), file, std::to_string(target.serial), target.module,
       ArchiveName(target.archive)},
      PGRES_TUPLES_OK);
  if (r == nullptr) return std::nullopt;
  const int64_t id = std::atoll(PQgetvalue(r, 0, 0));
  PQclear(r);
  return id;
}

// Under READ COMMITTED a row another run claimed meanwhile is looked at again
// once that run commits, and then no longer matches `delivery IS NULL`.
bool PostgresStore::ClaimRows(int64_t delivery, const ArchiveTarget& target,
                              const std::vector<uint64_t>& keys, std::vector<bool>& claimed) {
  const std::string id = std::to_string(delivery);
  PGresult* r = Run(std::string("UPDATE ") + TableName(target.archive) +
                        " AS t SET delivery = $1 FROM unnest($4::bigint[], $5::integer[]) "
                        "AS k(s, n) WHERE t.serial = $2 AND t.module = $3 AND "
                        "t.device_seconds = k.s AND t.record_number = k.n AND t.delivery IS NULL "
                        "RETURNING t.device_seconds, t.record_number",
                    {id, std::to_string(target.serial), target.module, ArrayText(keys, true),
                     ArrayText(keys, false)},
                    PGRES_TUPLES_OK);
  if (r == nullptr) return false;
  std::unordered_map<uint64_t, size_t> at;
  for (size_t i = 0; i < keys.size(); ++i) at.emplace(keys[i], i);
  const int n = PQntuples(r);
  for (int row = 0; row < n; ++row) {
    const uint64_t key = RecordKey(static_cast<uint32_t>(std::atoll(PQgetvalue(r, row, 0))),
                                   std::atoi(PQgetvalue(r, row, 1)));
    auto found = at.find(key);
    if (found != at.end()) claimed[found->second] = true;
  }
  PQclear(r);
  return Command("UPDATE deliveries SET records = records + $1 WHERE id = $2",
                 {std::to_string(n), id});
}

std::optional<std::vector<bool>> PostgresStore::Claim(int64_t delivery,
                                                      const ArchiveTarget& target,
                                                      const std::vector<uint64_t>& keys) {
  std::vector<bool> claimed(keys.size(), false);
  if (!Exec("BEGIN")) return std::nullopt;
  PGresult* lock = Run(kClaimLock, {}, PGRES_TUPLES_OK);
  PQclear(lock);
  if (lock == nullptr || !ClaimRows(delivery, target, keys, claimed) || !Exec("COMMIT")) {
    Rollback();
    return std::nullopt;
  }
  return claimed;
}

// Whether a run is going on, its lock says, wherever it runs; a gone run's
// file can be judged only on its own computer.
std::optional<std::vector<PendingFile>> PostgresStore::PendingFiles() {
  PGresult* r = Run(
      "SELECT DISTINCT d.file, d.run_id, r.host, r.ended IS NOT NULL OR r.outcome IS NOT NULL "
      "FROM deliveries d LEFT JOIN export_runs r ON r.id = d.run_id WHERE d.state = 'pending'",
      {}, PGRES_TUPLES_OK);
  if (r == nullptr) return std::nullopt;
  std::vector<PendingFile> files;
  std::vector<std::string> runs;
  std::vector<bool> ended;
  const std::string here = HostName();
  for (int i = 0, n = PQntuples(r); i < n; ++i) {
    PendingFile& f = files.emplace_back();
    f.file = PQgetvalue(r, i, 0);
    f.elsewhere = !PQgetisnull(r, i, 2) && here != PQgetvalue(r, i, 2);
    runs.emplace_back(PQgetvalue(r, i, 1));
    ended.push_back(std::string(PQgetvalue(r, i, 3)) == "t");
  }
  PQclear(r);
  for (size_t i = 0; i < files.size(); ++i) {
    if (runs[i] == runId_) {
      files[i].running = true;
      continue;
    }
    if (ended[i]) continue;
    const std::optional<bool> gone = Gone(runs[i]);
    if (!gone) return std::nullopt;
    files[i].running = !*gone;
  }
  return files;
}

bool PostgresStore::SettleFile(const std::string& file, bool delivered) {
  if (!Exec("BEGIN")) return false;
  bool ok = true;
  for (ArchiveOf a : {ArchiveOf::Day, ArchiveOf::Hour, ArchiveOf::Error, ArchiveOf::Edit}) {
    if (delivered || !ok) break;
    ok = Command(std::string("UPDATE ") + TableName(a) +
                     " AS t SET delivery = NULL FROM deliveries d WHERE d.file = $1 AND "
                     "d.state = 'pending' AND d.archive = $2 AND t.serial = d.serial AND "
                     "t.module = d.module AND t.delivery = d.id",
                 {file, ArchiveName(a)});
  }
  // An entry that never claimed a record (another run took them all) is no
  // delivery: it goes.
  ok = ok && Command("DELETE FROM deliveries WHERE file = $1 AND state = 'pending' AND records = 0",
                     {file});
  ok = ok && Command("UPDATE deliveries SET state = $1 WHERE file = $2 AND state = 'pending'",
                     {delivered ? "delivered" : "abandoned", file});
  if (!ok || !Exec("COMMIT")) return Rollback(), false;
  return true;
}

bool PostgresStore::EndRun(int64_t id, const std::string& ended, const RowsAdded& rows,
                           const std::string& outcome) {
  PGresult* r =
      Run("UPDATE export_runs SET ended = $1, day_rows = $2, hour_rows = $3, error_rows = $4, "
          "edit_rows = $5, outcome = $6 WHERE id = $7",
          {ended, std::to_string(rows.day), std::to_string(rows.hour), std::to_string(rows.error),
           std::to_string(rows.edit), outcome, std::to_string(id)},
          PGRES_COMMAND_OK);
  PQclear(r);
  return r != nullptr;
}

bool PostgresStore::SaveDevice(const DeviceRow& d) {
  PGresult* r =
      Run("INSERT INTO devices (serial, module, device_type, layout, name, device_dir) "
          "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (serial, module) DO UPDATE SET "
          "device_type = excluded.device_type, layout = excluded.layout, name = excluded.name, "
          "device_dir = excluded.device_dir",
          {std::to_string(d.serial), d.module, std::to_string(d.deviceType), d.layout, d.name,
           d.deviceDir},
          PGRES_COMMAND_OK);
  PQclear(r);
  return r != nullptr;
}

bool PostgresStore::ReadKeys(const ArchiveTarget& target, std::unordered_set<uint64_t>& keys,
                             std::unordered_set<uint64_t>* delivered) {
  PGresult* r = Run(std::string("SELECT device_seconds, record_number, delivery IS NOT NULL FROM ") +
                        TableName(target.archive) + " WHERE serial = $1 AND module = $2",
                    {std::to_string(target.serial), target.module}, PGRES_TUPLES_OK);
  if (r == nullptr) return false;
  for (int i = 0, n = PQntuples(r); i < n; ++i) {
    const uint64_t key = RecordKey(static_cast<uint32_t>(std::atoll(PQgetvalue(r, i, 0))),
                                   std::atoi(PQgetvalue(r, i, 1)));
    keys.insert(key);
    if (delivered != nullptr && PQgetvalue(r, i, 2)[0] == 't') delivered->insert(key);
  }
  PQclear(r);
  return true;
}

// COPYs `data` into `table`; the rows copied, or none with the error's
// SQLSTATE in `state`.
std::optional<int64_t> PostgresStore::Copy(const std::string& table, const std::string& columns,
                                           const std::string& data, std::string& state) {
  state.clear();
  PGresult* r =
      Run("COPY " + table + " (" + columns + ") FROM STDIN WITH (FORMAT binary)", {}, PGRES_COPY_IN);
  if (r == nullptr) return std::nullopt;
  PQclear(r);
  bool sent = PQputCopyData(conn_, data.data(), static_cast<int>(data.size())) == 1;
  sent = PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent") == 1 && sent;
  std::optional<int64_t> copied;
  while ((r = PQgetResult(conn_)) != nullptr) {
    if (PQresultStatus(r) == PGRES_COMMAND_OK) {
      copied = std::atoll(PQcmdTuples(r));
    } else if (const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE)) {
      state = code;
    }
    PQclear(r);
  }
  if (!sent || !state.empty() || !copied) {
    fault_ = OneLine(PQerrorMessage(conn_));
    return std::nullopt;
  }
  return copied;
}

// The rows go straight into the table when none of them is there yet, the
// common case, since the keys the table held are known; when another loader
// added some meanwhile (a unique violation), through the temporary table and
// ON CONFLICT DO NOTHING.
std::optional<int64_t> PostgresStore::Insert(const ArchiveTarget& target,
                                             const std::vector<StoreRow>& rows) {
  constexpr char kUniqueViolation[] = "23505";
  if (!Exec("BEGIN") || !Exec("SAVEPOINT direct")) return Rollback(), std::nullopt;
  const std::string table = TableName(target.archive);
  const std::string data = CopyBinaryRows(target, rows);
  const std::string columns = ColumnList(target.archive);
  std::string state;
  std::optional<int64_t> added = Copy(table, columns, data, state);
  if (!added && state == kUniqueViolation && Exec("ROLLBACK TO SAVEPOINT direct") &&
      Copy("load_" + table, columns, data, state)) {
    PGresult* r =
        Run("INSERT INTO " + table + " SELECT * FROM load_" + table + " ON CONFLICT DO NOTHING", {},
            PGRES_COMMAND_OK);
    if (r != nullptr) added = std::atoll(PQcmdTuples(r));
    PQclear(r);
  }
  if (!added || !Exec("COMMIT")) {
    Rollback();
    return std::nullopt;
  }
  return added;
}

}  // namespace

std::unique_ptr<StoreBackend> OpenPostgresStore(const std::string& conninfo, std::string& fault) {
  // The window waits for the connection: a server that does not answer is a
  // fault after ten seconds, unless the target sets its own connect_timeout
  // (the target, expanded from dbname, comes later and overrides it).
  const char* keywords[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {"10", conninfo.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (PQstatus(conn) != CONNECTION_OK) {
    fault = OneLine(PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  PQsetClientEncoding(conn, "UTF8");
  // Server notices ("relation already exists, skipping") are not the operator's concern.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  auto store = std::make_unique<PostgresStore>(conn);
  if (!store->Migrate()) {
    fault = store->Fault();
    return nullptr;
  }
  return store;
}

}  // namespace k19
