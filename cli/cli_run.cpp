// Settings, device table and the run loop of k19export-cli.
#include "cli/cli_run.h"

#include <memory>
#include <sstream>

#include "cli/cli_check.h"
#include "devices/device_base.h"
#include "devices/select_dat.h"
#include "platform/cp1251.h"
#include "run/export_run.h"
#include "run/run_loop.h"
#include "settings/export_settings.h"

namespace k19 {
namespace {

// Prints message lines as they are added; remembers the last for a refusal.
class ConsoleView : public RunView {
 public:
  ConsoleView(std::ostream& out, std::ostream& err, bool quiet, bool progress)
      : out_(out), err_(err), quiet_(quiet), progress_(progress) {}
  void ShowPanelLog() override {}
  void ClearMessages() override {}
  void AddMessage(const std::string& line) override {
    messages_.push_back(line);
    if (quiet_) return;
    ClearProgress();
    out_ << Cp1251ToUtf8(line) << '\n' << std::flush;
  }
  void ClearControlLog() override {}
  void AppendControlLog(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void SetProgressMax(int64_t max) override { max_ = max; }
  void SetProgressPosition(int64_t position) override {
    if (!progress_ || max_ <= 0) return;
    err_ << "\r" << (position * 100 / max_) << "% " << std::flush;
    shown_ = true;
  }
  void SetEnabled(Control control, bool enabled) override {
    if (control == Control::StartExport) startEnabled_ = enabled;
  }
  void SelectDevice(int) override {}
  void ClearProgress() {
    if (shown_) err_ << "\r     \r" << std::flush;
    shown_ = false;
  }
  // Why the start was refused: a refusal that leaves StartExport disabled
  // explains itself in its first line, a refused date range in its last.
  std::string RefusalReason() const {
    if (messages_.empty()) return "the run was refused";
    const std::string& line = startEnabled_ ? messages_.back() : messages_.front();
    return Cp1251ToUtf8(line.substr(std::min<size_t>(line.size(), 18)));
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool quiet_, progress_, shown_ = false, startEnabled_ = true;
  int64_t max_ = 0;
  std::vector<std::string> messages_;
};

std::optional<std::string> Cp1251Path(const std::string& utf8, bool directory) {
  auto path = Utf8ToCp1251(utf8);
  if (path && directory && !path->empty() && path->back() != '/') *path += '/';
  return path;
}

// Applies the archive list and the single-file rule; returns a reason when refused.
std::string ApplyArchives(const CliOptions& o, RunSettings& s) {
  if (o.archives) {
    s.DayExport = s.HoureExport = s.ErrorExport = s.EditExport = false;
    std::stringstream list(*o.archives);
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
  if (s.TypeExport != 1) return "";
  if (!o.archives) {
    // As the window does when it opens in the single-file type.
    s.HoureExport = true;
    s.DayExport = s.ErrorExport = s.EditExport = false;
    return "";
  }
  if (s.ErrorExport || s.EditExport)
    return "the single file takes the day or the hour archive only";
  if (s.DayExport == s.HoureExport) return "the single file takes exactly one of day or hour";
  return "";
}

}  // namespace

int RunCli(const CliOptions& o, FileSystem& fs, Clock& clock, char separator, std::ostream& out,
           std::ostream& err, bool progress) {
  auto fail = [&](const std::string& reason) {
    err << "k19export-cli: " << reason << '\n';
    return 2;
  };
  std::optional<std::string> settingsDir =
      o.settingsDir ? Cp1251Path(*o.settingsDir, true) : ProgramDirectory();
  if (!settingsDir) return fail("the settings directory has no Windows-1251 name");

  ExportSettings stored = ReadExportSettings(ExportIniPath(*settingsDir));
  RunSettings s;
  s.exportDir = stored.EXPORT_DIR;
  s.DayExport = stored.DayExport;
  s.HoureExport = stored.HoureExport;
  s.ErrorExport = stored.ErrorExport;
  s.EditExport = stored.EditExport;
  s.LogSave = stored.LogSave || o.log;
  s.TypeExport = o.singleFile ? 1 : stored.TypeExport;
  s.SelectDate = stored.SelectDate;
  s.StartDate = stored.StartDate;
  s.EndDate = stored.EndDate;
  s.language = o.language;
  s.separator = separator;
  if (o.out) {
    auto dir = Cp1251Path(*o.out, true);
    if (!dir) return fail("the export directory has no Windows-1251 name");
    s.exportDir = *dir;
  }
  if (o.from) {
    s.SelectDate = true;
    s.StartDate = *o.from;
    s.EndDate = *o.to;
  }
  if (std::string reason = ApplyArchives(o, s); !reason.empty()) return fail(reason);

  auto table = std::make_unique<DeviceTable>();
  CurrentDevice device;
  ConsoleView view(out, err, o.quiet, progress);
  if (o.netqv) {
    auto netqv = Cp1251Path(*o.netqv, false);
    if (!netqv || !fs.FileExists(*netqv)) return fail("no such file: " + *o.netqv);
    ScanResult scan = RebuildDeviceTable(fs, *netqv, s.TypeExport, *table, device);
    for (const std::string& message : scan.messages) {
      // The check's rows alone go to standard output.
      if (o.check)
        err << Cp1251ToUtf8(message) << '\n';
      else
        view.AddMessage(message);
    }
    for (int i = 0; i < table->DeviceCount; ++i) table->Devices[i].Ticked = 1;
  } else if (LoadSelectDat(fs, *settingsDir + "select.dat", *table)) {
    RefreshReadDates(fs, s.TypeExport, *table, device);
  }

  if (o.check) return RunCheckCli(s, fs, *table, o.checkFormat == "csv", out, err);

  SilentTone tone;
  LoopScheduler scheduler;
  ExportRun run(fs, clock, tone, view, scheduler, *table, device);
  try {
    run.StartExportClick(s);
  } catch (const DateFieldError& e) {
    return fail(Cp1251ToUtf8(e.message));
  }
  if (!scheduler.next) return fail(view.RefusalReason());
  RunToEnd(run, scheduler);
  view.ClearProgress();
  return run.AllArchivesWhole() ? 0 : 1;
}

}  // namespace k19
