// Which database a --db target names, and opening it.
#pragma once

#include <memory>
#include <string>

#include "store/store_backend.h"

namespace k19 {

enum class StoreKind { None, Sqlite, Postgres };

// A path ending in ".db", ".sqlite" or ".sqlite3", or "sqlite:" + path, is an
// SQLite file; a "postgresql://…" or "postgres://…" URI or a libpq
// "key=value" string is a PostgreSQL server; anything else is neither.
StoreKind KindOfTarget(const std::string& target);

struct OpenedStore {
  std::unique_ptr<StoreBackend> backend;  // null on a fault
  std::string fault;                      // UTF-8, one line
};

// Connects and brings the schema up to date. `target` is UTF-8.
OpenedStore OpenStore(const std::string& target);
// Why `target` names no database; empty when it names one.
std::string TargetFault(const std::string& target);

}  // namespace k19
