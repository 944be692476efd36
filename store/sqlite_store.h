// The archive database in an SQLite file, through libsqlite3.
#pragma once

#include <memory>
#include <string>

#include "store/store_backend.h"

namespace k19 {

// Opens (or creates) the file and brings its schema up to date; on a fault
// returns nullptr and says why in `fault` (UTF-8). `path` is UTF-8.
std::unique_ptr<StoreBackend> OpenSqliteStore(const std::string& path, std::string& fault);

}  // namespace k19
