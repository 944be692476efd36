// The --db target: an SQLite file by its name, a PostgreSQL server by a URI or
// a connection string.
#include "store/store_target.h"

#include "store/postgres_store.h"
#include "store/sqlite_store.h"

namespace k19 {
namespace {

constexpr char kSqlitePrefix[] = "sqlite:";

// The text must be strictly longer than the ending, so a bare ".db" names no SQLite file while
// "a.db" does.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

}  // namespace

StoreKind KindOfTarget(const std::string& target) {
  // sizeof counts the terminating NUL, hence the minus one; a bare "sqlite:" with no path is not
  // taken as SQLite here.
  if (StartsWith(target, kSqlitePrefix) && target.size() > sizeof kSqlitePrefix - 1)
    return StoreKind::Sqlite;
  if (StartsWith(target, "postgresql://") || StartsWith(target, "postgres://"))
    return StoreKind::Postgres;
  for (const char* end : {".db", ".sqlite", ".sqlite3"}) {
    if (EndsWith(target, end)) return StoreKind::Sqlite;
  }
  // "host=/run/pg dbname=k19": the first word names a libpq key.
  const size_t equals = target.find('=');
  // "host=/run/pg dbname=k19" has '=' at 4 and its first blank or slash at 5, so it counts as
  // PostgreSQL; "a/b=c" has a slash before the '=', and a leading '=' fails too. With no blank or
  // slash at all, find_first_of gives npos, which is past any '='.
  if (equals != std::string::npos && equals > 0 && target.find_first_of(" /") > equals)
    return StoreKind::Postgres;
  return StoreKind::None;
}

std::string TargetFault(const std::string& target) {
  if (KindOfTarget(target) != StoreKind::None) return "";
  return "'" + target +
         "' is neither an SQLite file (.db, .sqlite, .sqlite3, sqlite:PATH) nor a "
         "PostgreSQL server (postgresql://…, key=value)";
}

OpenedStore OpenStore(const std::string& target) {
  OpenedStore opened;
  std::unique_ptr<StoreBackend>& backend = opened.backend;
  switch (KindOfTarget(target)) {
    case StoreKind::Sqlite: {
      const bool prefixed = StartsWith(target, kSqlitePrefix);
      // "sqlite:data/k19.db" opens "data/k19.db"; a target known by its ending goes through whole.
      backend = OpenSqliteStore(prefixed ? target.substr(sizeof kSqlitePrefix - 1) : target,
                                opened.fault);
      break;
    }
    case StoreKind::Postgres:
      backend = OpenPostgresStore(target, opened.fault);
      break;
    case StoreKind::None:
      // No backend is opened, and the fault quotes the target.
      opened.fault = TargetFault(target);
      break;
  }
  return opened;
}

}  // namespace k19
