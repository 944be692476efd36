// The archive database on a PostgreSQL server, through libpq.
#pragma once

#include <memory>
#include <string>

#include "store/store_backend.h"

namespace k19 {

// Connects (a "postgresql://…" URI or a "key=value" connection string) and
// brings the schema up to date; on a fault returns nullptr and says why in
// `fault` (UTF-8).
std::unique_ptr<StoreBackend> OpenPostgresStore(const std::string& conninfo, std::string& fault);

}  // namespace k19
