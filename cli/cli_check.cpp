// The data check on the command line: the export's selection and date range,
// the rows printed in UTF-8, or each finding as it is found.
#include "cli/cli_check.h"

#include "check/check_text.h"
#include "check/data_check.h"
#include "platform/cp1251.h"
#include "archive/date_range.h"
#include "run/date_range.h"
#include "run/run_texts.h"

namespace k19 {
namespace {

// The findings go out as they are found: a long archive with many of them
// keeps nothing in memory.
std::vector<CheckRow> CheckWithDetails(FileSystem& fs, const DeviceTable& table,
                                       const CheckChoice& choice, CheckRequest request,
                                       std::ostream& out) {
  out << FindingHeader() << '\n';
  std::vector<CheckRow> rows;
  for (const CheckTarget& target : CheckTargets(fs, table, choice)) {
    request.findings = [&](const CheckFinding& f) {
      out << Cp1251ToUtf8(FindingLine(target.source, f)) << '\n';
    };
    rows.push_back(CheckArchive(fs, target, request));
  }
  return rows;
}

}  // namespace

CheckOutput CheckOutputOf(const CliOptions& options) {
  if (options.checkDetails) return CheckOutput::Details;
  return options.checkFormat == "csv" ? CheckOutput::Csv : CheckOutput::Table;
}

int RunCheckCli(const RunSettings& s, FileSystem& fs, Clock& clock, const DeviceTable& table,
                CheckOutput output, std::ostream& out, std::ostream& err) {
  auto refuse = [&](const std::string& reason) {
    err << "k19export-cli: " << Cp1251ToUtf8(reason) << '\n';
    return 2;
  };
  // The same refusals as the export's, but no export directory is needed.
  if (table.DeviceCount == 0) return refuse(texts::BaseNotConnected(s.language).substr(1));
  const DateRangeRead range = ReadDateRangeFields(s.SelectDate, s.StartDate, s.EndDate, s.language);
  if (!range.refusal.empty()) return refuse(range.refusal);

  const CheckChoice choice{{s.DayExport, s.HoureExport, s.ErrorExport, s.EditExport}};
  const CheckRequest request{CheckedRange(range.range), FutureAfter(clock.Now()), {}};
  std::vector<CheckRow> rows;
  if (output == CheckOutput::Details) {
    rows = CheckWithDetails(fs, table, choice, request, out);
  } else {
    rows = RunDataCheck(fs, table, choice, request);
    const bool csv = output == CheckOutput::Csv;
    for (const std::string& line : csv ? CheckCsvLines(rows) : CheckTableLines(rows)) {
      out << Cp1251ToUtf8(line) << '\n';
    }
  }
  out << std::flush;
  bool clean = true;
  for (const CheckRow& row : rows) {
    if (row.readEnd == ReadEnd::OpenFailed || row.readEnd == ReadEnd::ReadFailed) {
      err << "k19export-cli: could not read " << Cp1251ToUtf8(row.source.path) << '\n';
    }
    clean = clean && row.Clean();
  }
  return clean ? 0 : 1;
}

}  // namespace k19
