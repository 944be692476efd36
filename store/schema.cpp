// The schema of the archive database. A later version appends a step; a step
// once released is never edited, so every database migrates the same way.
#include "store/schema.h"

#include <array>
#include <map>

#include "catalogue/catalogue.h"

namespace k19 {
namespace {

constexpr std::array<const char*, 4> kTables = {"day_records", "hour_records", "error_events",
                                                "edit_events"};

// Version 1, SQLite: device times as "YYYY-MM-DD HH:MM:SS" text.
constexpr char kSqliteV1[] = R"(
CREATE TABLE devices (
  serial INTEGER NOT NULL, module TEXT NOT NULL, device_type INTEGER, layout TEXT,
  name TEXT, device_dir TEXT, PRIMARY KEY (serial, module));
CREATE TABLE day_records (
  serial INTEGER NOT NULL, module TEXT NOT NULL, record_number INTEGER NOT NULL,
  device_seconds INTEGER NOT NULL, device_time TEXT,
  vk_global REAL, vw_global REAL, vc_global REAL, aw_global REAL, ac_global REAL,
  vk_delta REAL, vw_delta REAL, vc_delta REAL, aw_delta REAL, ac_delta REAL,
  temp REAL, press REAL, k REAL,
  PRIMARY KEY (serial, module, device_seconds, record_number)) WITHOUT ROWID;
CREATE TABLE hour_records (
  serial INTEGER NOT NULL, module TEXT NOT NULL, record_number INTEGER NOT NULL,
  device_seconds INTEGER NOT NULL, device_time TEXT,
  vk_global REAL, vw_global REAL, vc_global REAL, aw_global REAL, ac_global REAL,
  vk_delta REAL, vw_delta REAL, vc_delta REAL, aw_delta REAL, ac_delta REAL,
  temp REAL, press REAL, k REAL,
  PRIMARY KEY (serial, module, device_seconds, record_number)) WITHOUT ROWID;
CREATE TABLE error_events (
  serial INTEGER NOT NULL, module TEXT NOT NULL, record_number INTEGER NOT NULL,
  device_seconds INTEGER NOT NULL, device_time TEXT,
  code INTEGER NOT NULL, message TEXT, data TEXT, language TEXT,
  PRIMARY KEY (serial, module, device_seconds, record_number)) WITHOUT ROWID;
CREATE TABLE edit_events (
  serial INTEGER NOT NULL, module TEXT NOT NULL, record_number INTEGER NOT NULL,
  device_seconds INTEGER NOT NULL, device_time TEXT,
  code INTEGER NOT NULL, message TEXT, new_data TEXT, old_data TEXT, language TEXT,
  PRIMARY KEY (serial, module, device_seconds, record_number)) WITHOUT ROWID;
CREATE TABLE export_runs (
  id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT, options TEXT,
  day_rows INTEGER NOT NULL DEFAULT 0, hour_rows INTEGER NOT NULL DEFAULT 0,
  error_rows INTEGER NOT NULL DEFAULT 0, edit_rows INTEGER NOT NULL DEFAULT 0,
  outcome TEXT);
)";

// Version 1, PostgreSQL: device times as timestamps without a zone (the device
// clock has none).
constexpr char kPostgresV1[] = R"(
CREATE TABLE devices (
  serial integer NOT NULL, module text NOT NULL, device_type integer, layout text,
  name text, device_dir text, PRIMARY KEY (serial, module));
CREATE TABLE day_records (
  serial integer NOT NULL, module text NOT NULL, record_number integer NOT NULL,
  device_seconds bigint NOT NULL, device_time timestamp,
  vk_global double precision, vw_global double precision, vc_global double precision,
  aw_global double precision, ac_global double precision,
  vk_delta double precision, vw_delta double precision, vc_delta double precision,
  aw_delta double precision, ac_delta double precision,
  temp double precision, press double precision, k double precision,
  UNIQUE (serial, module, device_seconds, record_number));
CREATE TABLE hour_records (LIKE day_records INCLUDING ALL);
CREATE TABLE error_events (
  serial integer NOT NULL, module text NOT NULL, record_number integer NOT NULL,
  device_seconds bigint NOT NULL, device_time timestamp,
  code smallint NOT NULL, message text, data text, language text,
  UNIQUE (serial, module, device_seconds, record_number));
CREATE TABLE edit_events (
  serial integer NOT NULL, module text NOT NULL, record_number integer NOT NULL,
  device_seconds bigint NOT NULL, device_time timestamp,
  code smallint NOT NULL, message text, new_data text, old_data text, language text,
  UNIQUE (serial, module, device_seconds, record_number));
CREATE TABLE export_runs (
  id bigserial PRIMARY KEY, started timestamp NOT NULL, ended timestamp, options text,
  day_rows bigint NOT NULL DEFAULT 0, hour_rows bigint NOT NULL DEFAULT 0,
  error_rows bigint NOT NULL DEFAULT 0, edit_rows bigint NOT NULL DEFAULT 0,
  outcome text);
)";

// Version 2: the delivery ledger of --since-last. Each delivered file has a
// row per device module and archive in `deliveries`; a record's `delivery`
// names the row of the file that delivered it. `host` and `pid` let a later
// run tell a killed run from one still going on.
constexpr char kSqliteV2[] = R"(
CREATE TABLE deliveries (
  id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL, file TEXT NOT NULL,
  serial INTEGER NOT NULL, module TEXT NOT NULL, archive TEXT NOT NULL,
  records INTEGER NOT NULL, state TEXT NOT NULL);
CREATE INDEX deliveries_by_state ON deliveries (state, file);
ALTER TABLE day_records ADD COLUMN delivery INTEGER;
ALTER TABLE hour_records ADD COLUMN delivery INTEGER;
ALTER TABLE error_events ADD COLUMN delivery INTEGER;
ALTER TABLE edit_events ADD COLUMN delivery INTEGER;
ALTER TABLE export_runs ADD COLUMN host TEXT;
ALTER TABLE export_runs ADD COLUMN pid INTEGER;
)";

// Version 2, PostgreSQL: a running run holds an advisory lock on its id, so
// the entry of a killed run is the one whose lock can be taken.
constexpr char kPostgresV2[] = R"(
CREATE TABLE deliveries (
  id bigserial PRIMARY KEY, run_id bigint NOT NULL, file text NOT NULL,
  serial integer NOT NULL, module text NOT NULL, archive text NOT NULL,
  records bigint NOT NULL, state text NOT NULL);
CREATE INDEX deliveries_by_state ON deliveries (state, file);
ALTER TABLE day_records ADD COLUMN delivery bigint;
ALTER TABLE hour_records ADD COLUMN delivery bigint;
ALTER TABLE error_events ADD COLUMN delivery bigint;
ALTER TABLE edit_events ADD COLUMN delivery bigint;
)";

// Version 3: the class of each error event (alarm, warning, restore,
// information), so that a query can ask for alarms. Rows loaded before get it
// from their code, by the catalogue's table; the same text suits both databases.
std::string ClassStep() {
  const EventClass fallback = ErrorEventClass(255);
  std::map<EventClass, std::string> codes;
  for (int code = 0; code < 256; ++code) {
    const EventClass c = ErrorEventClass(static_cast<uint8_t>(code));
    if (c == fallback) continue;
    std::string& list = codes[c];
    list += (list.empty() ? "" : ", ") + std::to_string(code);
  }
  std::string sql =
      "ALTER TABLE error_events ADD COLUMN class TEXT;\nUPDATE error_events SET class = CASE";
  for (const auto& [c, list] : codes) {
    sql += "\n  WHEN code IN (" + list + ") THEN '" + EventClassName(c) + "'";
  }
  return sql + "\n  ELSE '" + EventClassName(fallback) + "' END;\n";
}

// Version 4: the computer and process of a PostgreSQL run, as SQLite keeps
// them since version 2. A run's lock tells whether it goes on wherever it
// runs, but only the computer that wrote a file can look for it on its disk.
constexpr char kPostgresV4[] = R"(
ALTER TABLE export_runs ADD COLUMN host text;
ALTER TABLE export_runs ADD COLUMN pid bigint;
)";
// SQLite has them already: the step keeps both databases at one version number.
constexpr char kSqliteV4[] = "-- export_runs has host and pid since version 2\n";

}  // namespace

const char* TableName(ArchiveOf archive) { return kTables[static_cast<size_t>(archive)]; }

std::string ColumnList(ArchiveOf archive) {
  std::string list;
  for (const std::string& column : TableColumns(archive)) list += (list.empty() ? "" : ", ") + column;
  return list;
}


std::vector<std::string> TableColumns(ArchiveOf archive) {
  std::vector<std::string> columns = {"serial", "module", "record_number", "device_seconds",
                                      "device_time"};
  switch (archive) {
    case ArchiveOf::Day:
    case ArchiveOf::Hour:
      for (size_t f = 0; f < kValueFields; ++f) columns.emplace_back(ValueColumn(f));
      break;
    case ArchiveOf::Error:
      columns.insert(columns.end(), {"code", "message", "data", "language", "class"});
      break;
    case ArchiveOf::Edit:
      columns.insert(columns.end(), {"code", "message", "new_data", "old_data", "language"});
      break;
  }
  return columns;
}

const std::vector<std::string>& SqliteMigrations() {
  static const std::vector<std::string> steps = {kSqliteV1, kSqliteV2, ClassStep(),
                                                        kSqliteV4};
  return steps;
}

const std::vector<std::string>& PostgresMigrations() {
  static const std::vector<std::string> steps = {kPostgresV1, kPostgresV2, ClassStep(),
                                                        kPostgresV4};
  return steps;
}

std::string SchemaVersionFault(int version, size_t steps) {
  if (version < 0) return "the database has schema version " + std::to_string(version);
  if (static_cast<size_t>(version) > steps) {
    return "the database has schema version " + std::to_string(version) +
           ", newer than this program's " + std::to_string(steps);
  }
  return "";
}

}  // namespace k19
