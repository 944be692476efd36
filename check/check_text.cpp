// Texts of the data check's rows.
#include "check/check_text.h"

#include <algorithm>
#include <cstdio>

#include "values/device_time.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// Columns whose fields are texts rather than counts: aligned to the left.
constexpr bool kLeftAligned[] = {false, true,  true,  false, true,  true,  false,
                                 false, false, false, false, false, false, false};

// An empty count gives an empty field, so a column that does not apply stays blank in both the CSV
// and the table.
std::string Count(const std::optional<uint64_t>& n) {
  return n ? std::to_string(*n) : std::string();
}

std::string Time(const std::optional<uint32_t>& t) { return t ? IsoDeviceTime(*t) : std::string(); }

// The ';' goes only between fields, so three fields give two separators and the line has no
// trailing one.
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ';';
    line += fields[i];
  }
  return line;
}

}  // namespace

// The order here must match the order of CheckFields and the 14 entries of kLeftAligned, which are
// indexed by column.
const std::vector<std::string>& CheckColumns() {
  static const std::vector<std::string> kColumns = {
      "serial",  "module",     "archive",   "records",      "first",        "last",   "gaps",
      "missing", "duplicates", "backwards", "counter_down", "placeholders", "partial", "future"};
  return kColumns;
}

std::vector<std::string> CheckFields(const CheckRow& row) {
  std::optional<uint64_t> partial;
  // The partial flag becomes the count 1 or 0; when the archive could not be read, it stays empty
  // like the other counts.
  if (row.partial) partial = *row.partial ? 1 : 0;
  return {NumberToText(row.source.SerialDevice),
          row.source.ModuleMark,
          ArchiveName(row.source.archive),
          Count(row.records),
          Time(row.first),
          Time(row.last),
          Count(row.gaps),
          Count(row.missing),
          Count(row.duplicates),
          Count(row.backwards),
          Count(row.counterDown),
          Count(row.placeholders),
          Count(partial),
          Count(row.future)};
}

std::vector<std::string> CheckCsvLines(const std::vector<CheckRow>& rows) {
  std::vector<std::string> lines{Join(CheckColumns())};
  for (const CheckRow& row : rows) lines.push_back(Join(CheckFields(row)));
  return lines;
}

std::vector<std::string> CheckTableLines(const std::vector<CheckRow>& rows) {
  std::vector<std::vector<std::string>> cells{CheckColumns()};
  for (const CheckRow& row : rows) cells.push_back(CheckFields(row));
  // Each column is as wide as its longest cell, header included. For example, "serial" (6) next to
  // a serial number of 8 digits gives a width of 8.
  std::vector<size_t> width(CheckColumns().size(), 0);
  for (const auto& line : cells) {
    for (size_t c = 0; c < line.size(); ++c) width[c] = std::max(width[c], line[c].size());
  }
  std::vector<std::string> lines;
  for (const auto& line : cells) {
    std::string text;
    for (size_t c = 0; c < line.size(); ++c) {
      if (c > 0) text += "  ";
      // The loop above makes the width at least the cell's size, so the subtraction cannot wrap.
      const std::string pad(width[c] - line[c].size(), ' ');
      text += kLeftAligned[c] ? line[c] + pad : pad + line[c];
    }
    // If a line has only blanks, find_last_not_of returns npos, npos + 1 wraps to 0, and the line
    // is left empty.
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

}  // namespace k19
