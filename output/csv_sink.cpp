// The described CSV files: created with their header when an archive starts,
// appended to in batches, renamed to ".csv" when complete; a file that is not
// whole keeps its ".tmp" name.
#include "output/csv_sink.h"

#include "archive/csv_files.h"
#include "output/sink_texts.h"
#include "values/value_text.h"

namespace k19 {

// The run's combined file starts empty.
void CsvSink::ClaimOutput() {
  if (!SingleFile()) return;
  for (const char* extension : {".tmp", format_->Extension()}) {
    const std::string path = exportDir_ + kCombinedStem + extension;
    if (fs_.FileExists(path)) fs_.Delete(path);
  }
}

bool CsvSink::BeginRun(const SinkRun&, SinkReport& report) {
  report_ = &report;
  files_ = 0;
  combinedFailed_ = combinedLostLines_ = false;
  return true;
}

bool CsvSink::PrepareArchive(const SinkArchive& archive) {
  archive_ = archive;
  if (prefetch_) prefetch_->Start(archive);
  outputFailed_ = false;
  lines_ = 0;
  const SinkDevice& d = archive.device;
  CreateLogFilesInput in{archive.kind->kind,
                         exportDir_ + NumberToText(d.serial) + d.module + archive.kind->outputEnding,
                         exportDir_,
                         d.serial,
                         type_,
                         report_->Now()};
  const CreateLogFilesResult created = CreateFormatFile(fs_, in, *format_);
  ExportFileName_ = created.ExportFileName;
  report_->Log(created.controlLogLine);
  if (created.ok) return true;
  OutputFailed();
  return false;
}

bool CsvSink::Add(const RecordFields& record) {
  std::optional<std::string_view> line = prefetch_ ? prefetch_->Take(record) : std::nullopt;
  if (!line) {
    format_->Line(record, archive_, line_);
    line = line_;
  }
  if (!output_.Append(ExportFileName_, *line)) {
    OutputFailed();
    return false;
  }
  ++lines_;
  return !output_.Full() || Flush();
}

bool CsvSink::EndBatch() { return !Pending() || Flush(); }

// Writes the collected lines; false when some did not reach the file whole.
bool CsvSink::Flush() {
  const int lost = output_.Flush();
  if (lost == 0) return true;
  lines_ -= lost;
  OutputFailed();
  return false;
}

void CsvSink::EndArchive(bool whole) {
  if (prefetch_) prefetch_->Stop();
  // What was not read is not exported: the output keeps its ".tmp" name.
  if (!whole) Incomplete();
  if (Pending()) Flush();
  const bool close = archive_.kind->closeAlways || !SingleFile();
  if (close && !outputFailed_) CloseExportFile(ExportFileName_);
}

void CsvSink::EndRun(const std::string& outcome) {
  if (!SingleFile() || outcome == "stopped") return;
  const std::string combined = exportDir_ + kCombinedStem + ".tmp";
  if (combinedLostLines_) {
    report_->Fault(texts::WriteError(report_->MessageLanguage()) + combined,
                   " error: write " + combined, false);
  }
  // Lines lost or an archive not read whole: it keeps its ".tmp" name.
  if (!combinedFailed_) CloseExportFile(combined);
}

// The output of the current archive is not whole: it keeps its ".tmp" name (in
// the single-file type the combined file keeps it too).
void CsvSink::Incomplete() {
  outputFailed_ = true;
  if (SingleFile() && !archive_.kind->closeAlways) combinedFailed_ = true;
}

// Lines did not reach the output file.
void CsvSink::OutputFailed() {
  if (outputFailed_) return;
  Incomplete();
  if (SingleFile() && !archive_.kind->closeAlways) combinedLostLines_ = true;
  report_->Fault(texts::WriteError(report_->MessageLanguage()) + ExportFileName_,
                 " error: write " + ExportFileName_, true);
}

void CsvSink::CloseExportFile(const std::string& path) {
  if (!fs_.FileExists(path)) return;
  const std::string final = exportDir_ + FileStem(path) + format_->Extension();
  if (fs_.FileExists(final)) fs_.Delete(final);
  if (fs_.Rename(path, final)) {
    ++files_;
    report_->Log(" info: rename " + path + "  to " + format_->Extension() + " ");
    return;
  }
  report_->Fault(texts::RenameError(report_->MessageLanguage()) + path,
                 " error: rename " + path + "  to " + format_->Extension() + " ", true);
}

}  // namespace k19
