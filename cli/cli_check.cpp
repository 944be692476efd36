// The data check on the command line: the export's selection and date range,
// the rows printed in UTF-8.
#include "cli/cli_check.h"

#include "check/check_text.h"
#include "check/data_check.h"
#include "platform/cp1251.h"
#include "run/date_range.h"
#include "run/run_texts.h"

namespace k19 {

int RunCheckCli(const RunSettings& s, FileSystem& fs, const DeviceTable& table, bool csv,
                std::ostream& out, std::ostream& err) {
  auto refuse = [&](const std::string& reason) {
    err << "k19export-cli: " << Cp1251ToUtf8(reason) << '\n';
    return 2;
  };
  // The same refusals as the export's, but no export directory is needed.
  if (table.DeviceCount == 0) return refuse(texts::BaseNotConnected().substr(1));
  const DateRangeRead range = ReadDateRangeFields(s.SelectDate, s.StartDate, s.EndDate);
  if (!range.refusal.empty()) return refuse(range.refusal);

  const CheckChoice choice{{s.DayExport, s.HoureExport, s.ErrorExport, s.EditExport}};
  const std::vector<CheckRow> rows =
      RunDataCheck(fs, table, choice, DateRange{range.start, range.end});
  for (const std::string& line : csv ? CheckCsvLines(rows) : CheckTableLines(rows)) {
    out << Cp1251ToUtf8(line) << '\n';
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
