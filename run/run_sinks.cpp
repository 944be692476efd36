// The run's side of its sinks: it begins them when the run starts, hands each
// record in range to every sink in list order, and ends them with the
// archive and the run; what they say reaches the message list and the
// control log through the Reporter.
#include <cstdio>

#include "platform/cp1251.h"
#include "run/date_input.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "run/sink_reporter.h"
#include "values/device_time.h"

namespace k19 {

// "YYYY-MM-DD HH:MM:SS" of the computer's clock, for export_runs.
std::string ExportRun::IsoNow() {
  const LocalTime t = clock_.Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::string ExportRun::RunOptions() const {
  const RunSettings& s = settings_;
  std::string archives;
  for (auto [on, name] : {std::pair{s.DayExport, "day"}, std::pair{s.HoureExport, "hour"},
                          std::pair{s.ErrorExport, "error"}, std::pair{s.EditExport, "edit"}}) {
    if (!on) continue;
    if (!archives.empty()) archives += ',';
    archives += name;
  }
  std::string options = "archives=" + archives;
  if (s.TypeExport == ExportType::SingleFile) options += " single-file";
  if (s.SelectDate) {
    options += " from=" + Cp1251ToUtf8(TimeNormal_adv(range_.start));
    options += " to=" + Cp1251ToUtf8(TimeNormal_adv(range_.end));
  }
  options += " language=";
  options += LanguageName(s.language);
  if (!s.csv) options += " no-csv";
  if (s.sinceLast) options += " since-last";
  return options;
}

// A sink that cannot work in this run has said why; the run goes on without it.
void ExportRun::BeginSinks() {
  reporter_ = std::make_unique<Reporter>(*this);
  const SinkRun run{IsoNow(), RunOptions(), runStamp_};
  SinkList working;
  for (auto& sink : sinks_) {
    if (sink->BeginRun(run, *reporter_)) working.push_back(std::move(sink));
  }
  sinks_ = std::move(working);
}

SinkArchive ExportRun::CurrentArchive() const {
  SinkDevice d{device_.SerialDevice, device_.ModuleMark, device_.TypeDevice,
               v3x_,                 device_.DeviceName, device_.DeviceDir,
               device_.SerialIsNumber, device_.SerialText};
  return SinkArchive{std::move(d), kind_, context_, ArchiveFileName_};
}

// False when a sink's output failed: the archive ends there.
bool ExportRun::SendRecord() {
  for (auto& sink : sinks_) {
    if (!sink->Add(decoded_)) return false;
  }
  return true;
}

// The lines of the current archive, as the sink that counts them says.
int32_t ExportRun::SinkLines() const {
  for (const auto& sink : sinks_) {
    if (sink->CountsLines()) return sink->LinesWritten();
  }
  return 0;
}

// In reverse order: a file is delivered before the database's entry of the
// run is closed, and the entry tells the faults of both.
void ExportRun::EndSinks(bool stopped) {
  for (auto sink = sinks_.rbegin(); sink != sinks_.rend(); ++sink) {
    const char* outcome = stopped ? "stopped" : outcome_.faults == 0 ? "done" : "faults";
    (*sink)->EndRun(outcome);
  }
  for (const auto& sink : sinks_) {
    outcome_.filesWritten += sink->FilesWritten();
    outcome_.rowsNew += sink->RowsAdded();
  }
  sinks_.clear();
}

}  // namespace k19
