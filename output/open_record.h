// A record as the open formats show it: the database's column names and
// values (UTF-8 texts, exact numbers, ISO device times), one list per record
// that the UTF-8 CSV and the JSON Lines formatters only spell differently.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_kinds.h"
#include "output/record_sink.h"

namespace k19 {

struct OpenValue {
  enum class Kind { Null, Number, Text };
  Kind kind = Kind::Null;
  std::string text;  // the number as written, or the UTF-8 text
};

// serial, module, record_number, device_time, then the archive's columns.
const std::vector<std::string>& OpenColumns(ArchiveOf archive);

// The values in the order of OpenColumns(archive of the record's kind).
void OpenValues(const RecordFields& record, const SinkArchive& archive,
                std::vector<OpenValue>& values);

// The day or hour record's values as every structured output keeps them (the
// open formats and both databases): a value that is not finite (an infinite
// or NaN factor) is no value, null alike everywhere.
void StructuredValues(const RecordFields& record,
                      std::array<std::optional<double>, kValueFields>& values);

// The shortest text that reads back as exactly `value`, with a decimal point
// and no exponent, whatever the locale.
std::string ExactNumber(double value);

}  // namespace k19
