// The record line of the CSV files, formatted from a decoded record.
#pragma once

#include <string>

#include "archive/record_fields.h"
#include "archive/records.h"

namespace k19 {

// Replaces `line` by the record line of `record` (without CR LF): the columns
// of its kind, or the single file's columns for a day or hour record of the
// single-file type.
void RecordLine(const RecordFields& record, const DecodeContext& ctx, std::string& line);

// The parts of RecordLine, by archive.
void DayHourLine(const RecordFields& record, const DecodeContext& ctx, std::string& line);
void ErrorLine(const RecordFields& record, const DecodeContext& ctx, std::string& line);
void EditLine(const RecordFields& record, const DecodeContext& ctx, std::string& line);

}  // namespace k19
