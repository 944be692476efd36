// Settings, device table and the run loop of k19export-cli.
#include "cli/cli_run.h"

#include <memory>
#include <sstream>

#include "cli/cli_check.h"
#include "cli/cli_language.h"
#include "cli/run_summary.h"
#include "cli/save_settings.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "platform/cp1251.h"
#include "platform/usable_cores.h"
#include "run/export_run.h"
#include "run/run_loop.h"
#include "run/run_settings.h"
#include "settings/database_settings.h"
#include "settings/export_settings.h"
#include "settings/output_settings.h"
#include "values/iso_date.h"
#include "store/store_target.h"

namespace k19 {
namespace {

// Prints message lines as they are added; fault lines reach standard error
// too, also with --quiet, so that a timer's failed run is heard.
class ConsoleView : public RunView {
 public:
  ConsoleView(std::ostream& out, std::ostream& err, bool quiet, bool progress)
      : out_(out), err_(err), quiet_(quiet), progress_(progress) {}
  // Calls that only make sense for the window do nothing here.
  void ShowPanelLog() override {}
  void ClearMessages() override {}
  void AddMessage(const std::string& line) override {
    // --quiet drops the message lines; AddFault still writes faults to err.
    if (quiet_) return;
    // Erases a progress line on err first, so that a message does not land behind a percentage.
    ClearProgress();
    out_ << Cp1251ToUtf8(line) << '\n' << std::flush;
  }
  void AddFault(const std::string& line) override {
    // A fault goes to out through AddMessage unless --quiet is given, then always to err; on one
    // terminal without --quiet it shows twice.
    AddMessage(line);
    ClearProgress();
    err_ << Cp1251ToUtf8(line) << '\n' << std::flush;
  }
  void ClearControlLog() override {}
  void AppendControlLog(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void SetProgressMax(int64_t max) override { max_ = max; }
  void SetProgressPosition(int64_t position) override {
    // No progress when err is not a terminal or the maximum is not positive, which also avoids
    // dividing by zero. Example: position 250 of 1000 prints "\r25% ".
    if (!progress_ || max_ <= 0) return;
    err_ << "\r" << (position * 100 / max_) << "% " << std::flush;
    shown_ = true;
  }
  void SetEnabled(Control, bool) override {}
  void SelectDevice(int) override {}
  void ClearProgress() {
    // Carriage return, five spaces covering the widest "100% ", then a carriage return again.
    if (shown_) err_ << "\r     \r" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool quiet_, progress_, shown_ = false;
  int64_t max_ = 0;
};

// nullopt when the UTF-8 text has no Windows-1251 form. A directory gets a trailing '/', so "out"
// becomes "out/"; an empty text stays empty.
std::optional<std::string> Cp1251Path(const std::string& utf8, bool directory) {
  auto path = Utf8ToCp1251(utf8);
  if (path && directory && !path->empty() && path->back() != '/') *path += '/';
  return path;
}

// Applies the archive list and the single-file rule; returns a reason when refused.
std::string ApplyArchives(const CliOptions& o, ExportSettings& s) {
  if (o.archives) {
    // --archives replaces Export.ini's four ticks; it does not add to them.
    s.DayExport = s.HoureExport = s.ErrorExport = s.EditExport = false;
    std::stringstream list(*o.archives);
    // An empty item, as in "day,,hour", is refused as unknown archive ''.
    for (std::string name; std::getline(list, name, ',');) {
      if (name == "day")
        s.DayExport = true;
      else if (name == "hour")
        s.HoureExport = true;
      else if (name == "error")
        s.ErrorExport = true;
      else if (name == "edit")
        s.EditExport = true;
      else
        return "unknown archive '" + name + "' (day, hour, error, edit)";
    }
  }
  // The checks below apply only when the export type is SingleFile.
  if (ExportTypeOf(s.TypeExport) != ExportType::SingleFile) return "";
  if (!o.archives) {
    // Without --archives, the stored ticks are adjusted to fit the single file instead of being
    // refused.
    ApplySingleFileArchives(s);
    return "";
  }
  switch (CheckSingleFileArchives(s)) {
    case SingleFileArchives::OtherArchive:
      return "the single file takes the day or the hour archive only";
    case SingleFileArchives::NotExactlyOne:
      return "the single file takes exactly one of day or hour";
    case SingleFileArchives::Fine:
      break;
  }
  return "";
}

// The database options; returns a reason when refused.
std::string ApplyDatabase(const CliOptions& o, const std::string& settingsDir, RunSettings& s) {
  s.csv = !o.noCsv;
  s.sinceLast = o.sinceLast;
  if (o.db) {
    // A bad --db target refuses the run before anything is opened.
    if (std::string fault = TargetFault(*o.db); !fault.empty()) return fault;
    s.database = *o.db;
  } else if (auto stored = StoredDatabase(settingsDir)) {
    s.database = *stored;  // [Database] of Export.ini, as the window takes it
  } else if (o.sinceLast) {
    // --since-last with no target anywhere takes the default target in the settings directory.
    s.database = DatabaseTargetOrDefault("", settingsDir);
  }
  return "";
}

// The date range of the options, as texts the run reads.
void ApplyDates(const CliOptions& o, Clock& clock, ExportSettings& s) {
  std::optional<std::string> from = o.from, to = o.to;
  // The month's text becomes both ends of the range, and the run reads each end as a range bound.
  if (o.month) from = to = *o.month;
  if (o.yesterday) {
    const LocalTime now = clock.Now();
    // The day before the clock's local date is used for both ends, which spans 00:00:00 to
    // 23:59:59 as the --from/--to forms describe.
    from = to = IsoDayBefore(now.year, now.month, now.day);
  }
  // With no range given, Export.ini's SelectDate and its dates stay as stored.
  if (!from) return;
  s.SelectDate = true;
  s.StartDate = *from;
  // to is always set here: CheckTogether requires --to with --from, and --month and --yesterday
  // set both ends.
  s.EndDate = *to;
}

// The files' format: the option's, else the window's choice in Export.ini. A
// reason when --separator meets a format without one.
std::string ApplyFormat(const CliOptions& o, const std::string& settingsDir, RunSettings& s) {
  const OutputSettings stored = ReadOutputSettings(ExportIniPath(settingsDir));
  const std::string name = o.format.value_or(stored.Format);
  // A stored format name that is not known falls back to Cp1251.
  s.format = FormatNamed(name).value_or(OutputFormat::Cp1251);
  if (o.separator && s.format != OutputFormat::Utf8) {
    return "--separator goes with the utf8 format; this run's is " +
           std::string(FormatName(s.format));
  }
  // The explicit --separator comes first; otherwise ',' when --format was given on the command
  // line, else the separator kept in Export.ini.
  s.fieldSeparator = o.separator.value_or(o.format ? ',' : stored.Separator);
  return "";
}

// The reason of a refused start as one line: the message without its leading blank.
std::string RefusalReason(const StartResult& started) {
  const std::string& reason = started.reason;
  // Drops one leading blank, if there is one, and converts the reason to UTF-8 for err.
  return Cp1251ToUtf8(reason.substr(!reason.empty() && reason.front() == ' ' ? 1 : 0));
}

}  // namespace

int RunCli(const CliOptions& o, FileSystem& fs, Clock& clock, char separator, std::ostream& out,
           std::ostream& err, bool progress, std::chrono::steady_clock::duration batch) {
  auto fail = [&](const std::string& reason) {
    err << "k19export-cli: " << reason << '\n';
    return 2;
  };
  // Without --settings-dir, the settings are read from the program's directory.
  std::optional<std::string> settingsDir =
      o.settingsDir ? Cp1251Path(*o.settingsDir, true) : ProgramDirectory();
  if (!settingsDir) return fail("the settings directory has no Windows-1251 name");

  ExportSettings stored = ReadExportSettings(ExportIniPath(*settingsDir));
  stored.LogSave = stored.LogSave || o.log;
  if (o.singleFile) stored.TypeExport = 1;
  if (o.out) {
    auto dir = Cp1251Path(*o.out, true);
    if (!dir) return fail("the export directory has no Windows-1251 name");
    stored.EXPORT_DIR = *dir;
  }
  // Dates and archives are applied before SaveSettings, so that --save-settings writes them as
  // well.
  ApplyDates(o, clock, stored);
  if (std::string reason = ApplyArchives(o, stored); !reason.empty()) return fail(reason);
  // --save-settings ends here with SaveSettings' status; nothing is exported.
  if (o.saveSettings) return SaveSettings(o, fs, *settingsDir, stored, out, err);
  RunSettings s = ToRunSettings(stored, CliLanguage(o, *settingsDir), separator);
  if (std::string reason = ApplyDatabase(o, *settingsDir, s); !reason.empty()) return fail(reason);
  // Rows go into the database in the background only when more than one core is usable.
  s.background = o.background && UsableCores() > 1;
  if (std::string reason = ApplyFormat(o, *settingsDir, s); !reason.empty()) return fail(reason);

  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  ConsoleView view(out, err, o.quiet, progress);
  // The check's rows alone go to standard output; a module left out is a fault.
  auto note = [&](const std::string& message) {
    if (o.check)
      err << Cp1251ToUtf8(message) << '\n';
    else
      view.AddFault(message);
  };
  // Modules of the bases, or entries of select.dat, that will not be exported.
  int leftOut = 0;
  if (o.netqv) {
    auto netqv = Cp1251Path(*o.netqv, false);
    if (!netqv || !fs.FileExists(*netqv)) return fail("no such file: " + *o.netqv);
    ScanResult scan = RebuildDeviceTable(fs, *netqv, s.TypeExport, *table, device, s.language);
    for (const std::string& message : scan.messages) note(message);
    // Every device found in the bases is ticked, whatever select.dat holds.
    for (int i = 0; i < table->DeviceCount; ++i) table->Entry(i).Ticked = 1;
    leftOut = scan.leftOut;
  } else {
    std::vector<std::string> refused;
    // The read dates are refreshed only when select.dat loaded; the refused entries are reported
    // either way.
    if (LoadSelectDat(fs, *settingsDir + "select.dat", *table, &refused, s.language)) {
      RefreshReadDates(fs, s.TypeExport, *table, device, s.language);
    }
    for (const std::string& message : refused) note(message);
    leftOut = static_cast<int>(refused.size());
  }

  // The check takes the same settings and device table but returns before any ExportRun is built.
  if (o.check) return RunCheckCli(s, fs, clock, *table, CheckOutputOf(o), out, err);

  SilentTone tone;
  LoopScheduler scheduler;
  ExportRun run(fs, clock, tone, view, scheduler, *table, device);
  const StartResult started = run.StartExportClick(s, BuildSinks(SinkSettingsOf(s), fs));
  if (!started.Started()) return fail(RefusalReason(started));
  // Drives the run's steps in batches of about `batch` until it ends.
  RunToEnd(run, scheduler, batch);
  // Erases the last percentage before the closing lines.
  view.ClearProgress();
  if (!run.DatabaseFault().empty())
    err << "k19export-cli: database: " << run.DatabaseFault() << '\n';
  if (leftOut > 0) {
    err << "k19export-cli: " << leftOut
        << (o.netqv ? " device modules of the bases did not fit the device table"
                    : " entries of select.dat were refused")
        << " and were not exported\n";
  }
  const bool whole = SummaryFaults(run.Outcome(), leftOut) == 0;
  // A whole run prints its summary to out unless --quiet; a run that is not whole prints it to err
  // even with --quiet.
  if (!whole || !o.quiet) (whole ? out : err) << SummaryLine(run.Outcome(), leftOut);
  return run.AllArchivesWhole() && leftOut == 0 ? 0 : 1;
}

}  // namespace k19
