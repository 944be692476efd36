// The database schema: table and column names shared by both databases, and
// each database's migrations as numbered steps (step i brings version i to i+1).
#pragma once

#include <string>
#include <vector>

#include "archive/archive_kinds.h"
#include "archive/record_fields.h"
#include "output/value_columns.h"

namespace k19 {

const char* TableName(ArchiveOf archive);
// The columns a loader writes, "serial, module, …", for INSERT and COPY.
std::string ColumnList(ArchiveOf archive);
// The columns of an archive's table in the order of its rows.
std::vector<std::string> TableColumns(ArchiveOf archive);

const std::vector<std::string>& SqliteMigrations();
const std::vector<std::string>& PostgresMigrations();

// Why a database whose schema has `version` cannot be migrated by `steps`
// (a newer schema, or a version no step wrote); empty when it can.
std::string SchemaVersionFault(int version, size_t steps);

}  // namespace k19
