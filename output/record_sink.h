// Where the run sends every record it exports: a list of sinks (the CSV files,
// the since-last CSV files, a database), each owning its file or connection
// and its lifecycle. The run calls them in list order at fixed points of the
// road of an archive and knows nothing of what they write.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_kinds.h"
#include "archive/record_fields.h"
#include "archive/records.h"
#include "values/language.h"

namespace k19 {

// The device module whose archive is exported; texts Windows-1251.
struct SinkDevice {
  int32_t serial = 0;
  std::string module;  // "#0" / "#1"
  int32_t deviceType = 0;
  bool v3x = false;
  std::string name;
  std::string deviceDir;
  // False when the registry's "SerialDevice" is not a number: the serial then
  // reads as 0 and would take another device's key in a database.
  bool serialIsNumber = true;
  std::string serialText;  // the registry's text, as found
};

// One archive of one device module, as the run starts it.
struct SinkArchive {
  SinkDevice device;
  const ArchiveKindInfo* kind = nullptr;
  DecodeContext context;  // serial, name, type, range, separator, language
  std::string archivePath;  // the archive file the records are read from
};

// The run's start, for the sinks that keep a record of runs or stamp names.
struct SinkRun {
  std::string started;  // "YYYY-MM-DD HH:MM:SS" of the computer's clock
  std::string options;  // the run's options as export_runs keeps them
  std::string stamp;    // "20YYMMDD-HHMMSS", the file stamp of the start
};

// What a sink tells the operator, through the run: the run adds the
// timestamp to message-list lines and counts the faults.
class SinkReport {
 public:
  virtual ~SinkReport() = default;
  virtual std::string Now() = 0;     // the timestamp text of this moment
  virtual std::string IsoNow() = 0;  // the same as "YYYY-MM-DD HH:MM:SS"
  // The run's language, which the sink's message-list lines are said in.
  virtual Language MessageLanguage() const = 0;
  virtual void Message(const std::string& text) = 0;
  virtual void Log(const std::string& line) = 0;
  // A fault: its message-list line and its control-log line; `counted` false
  // when it repeats a fault already counted.
  virtual void Fault(const std::string& message, const std::string& logLine, bool counted) = 0;
  // A database fault (UTF-8, one line): reported as a fault and kept as the
  // run's first database fault.
  virtual void DatabaseFault(const std::string& fault) = 0;
};

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Once the run holds the export directory, before its dates are read: what
  // the run's output replaces is cleared away.
  virtual void ClaimOutput() {}
  // At the start of the run, after its settings were checked. False: the sink
  // cannot work in this run (it said why); the run goes on without it.
  virtual bool BeginRun(const SinkRun& /*run*/, SinkReport& /*report*/) { return true; }
  // Before the archive file is looked for: the output of the archive is
  // prepared. False: the archive is not exported (the sink said why).
  virtual bool PrepareArchive(const SinkArchive& /*archive*/) { return true; }
  // The archive file is open and its records follow.
  virtual void BeginArchive(const SinkArchive& /*archive*/) {}
  // One record in the date range. False: the sink's output failed (it said
  // so) and the archive ends here.
  virtual bool Add(const RecordFields& record) = 0;
  // The end of a batch of steps: nothing stays open or uncommitted. False as
  // for Add.
  virtual bool EndBatch() { return true; }
  // The archive is read (`whole`: to its end, without a fault); its output is
  // completed before the run reports the archive's counts.
  virtual void EndArchive(bool /*whole*/) {}
  // After the run reported the archive's counts: the sink's own line.
  virtual void ReportArchive() {}
  // The end of the run: `outcome` "done", "stopped" or "faults".
  virtual void EndRun(const std::string& /*outcome*/) {}

  // The sink whose count the archive's "записано" line shows: the lines of
  // the current archive that reached the output whole.
  virtual bool CountsLines() const { return false; }
  virtual int32_t LinesWritten() const { return 0; }
  // Files completed under their final name during the run.
  virtual int FilesWritten() const { return 0; }
  // Rows the database gained during the run.
  virtual int64_t RowsAdded() const { return 0; }
};

}  // namespace k19
