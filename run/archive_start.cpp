// Archive export start: names and creates the output file, finds and checks
// the archive file and hands over to the record pump.
#include "archive/csv_files.h"
#include "run/export_run.h"
#include "run/run_texts.h"
#include "values/value_text.h"

namespace k19 {

ExportRun::Next ExportRun::StartArchive(uint32_t kind) {
  kind_ = &KindInfo(kind);
  outputFailed_ = false;
  heldSince_.reset();
  ExportFileName_ = settings_.exportDir + NumberToText(device_.SerialDevice) + device_.ModuleMark +
                    kind_->outputEnding;
  // Without CSV, or with only the new records, the file waits for a record.
  outputDeferred_ = settings_.sinceLast || !settings_.csv;
  CreateLogFilesResult created;
  if (!outputDeferred_) {
    CreateLogFilesInput in{
        kind, ExportFileName_, settings_.exportDir, device_.SerialDevice, settings_.TypeExport,
        Now()};
    created = CreateLogFiles(fs_, in);
    ExportFileName_ = created.ExportFileName;
    Log(created.controlLogLine);
  }
  ArchiveFileName_ = currentDir_ + kind_->archiveFile;
  RecordIndex_ = 0;
  progress_ = 0;
  view_.SetProgressPosition(0);
  if (!created.ok) {
    OutputFailed();
    return NextArchive();
  }
  if (!fs_.PathExists(ArchiveFileName_)) return NextArchive();

  FileHandle h = fs_.OpenRead(ArchiveFileName_);
  if (h != kNoHandle) {
    view_.SetProgressMax(fs_.Seek(h, 0, SeekFrom::End));
    if (kind_->logsOpen) Log(" info: open " + ArchiveFileName_);
    fs_.Close(h);
    ++outcome_.archives;
    BeginArchiveStore();
    return Timer::ReadBase;
  }
  ++outcome_.faults;
  AddFault(texts::OpenError() + ArchiveFileName_);
  if (kind_->logsOpen) Log(" error: open " + ArchiveFileName_);
  return NextArchive();
}

}  // namespace k19
