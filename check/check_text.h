// The data check's rows as text: the fields of a row, the semicolon-separated
// lines for other programs and the aligned table for people. Texts are
// Windows-1251 like every text of the core (module markers come from the base).
#pragma once

#include <string>
#include <vector>

#include "check/data_check.h"

namespace k19 {

// "serial", "module", "archive", "records", "first", "last", "gaps", "missing",
// "duplicates", "backwards", "counter_down", "placeholders", "partial", "future".
const std::vector<std::string>& CheckColumns();

// The row's fields in the order of CheckColumns(); empty where a column does
// not apply or the archive could not be read.
std::vector<std::string> CheckFields(const CheckRow& row);

// The header line and one line per row, fields joined by ';', no line ends.
std::vector<std::string> CheckCsvLines(const std::vector<CheckRow>& rows);

// The header and the rows as a table: columns two blanks apart, counts
// right-aligned, texts left-aligned, no blanks at the line ends.
std::vector<std::string> CheckTableLines(const std::vector<CheckRow>& rows);

}  // namespace k19
