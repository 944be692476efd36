// Archive export start: the sinks prepare their output, the archive file is
// found and checked, and the record pump takes over.
#include "run/export_run.h"
#include "run/run_texts.h"

namespace k19 {

ExportRun::Next ExportRun::StartArchive(uint32_t kind) {
  kind_ = &KindInfo(kind);
  heldSince_.reset();
  ArchiveFileName_ = ArchivePath(device_.DeviceDir, device_.ModuleMark, kind);
  archive_.Begin(ArchiveFileName_, kind, static_cast<uint32_t>(device_.SerialDevice));
  RecordIndex_ = 0;
  progress_ = 0;
  view_.SetProgressPosition(0);
  const SinkArchive archive = CurrentArchive();
  for (auto& sink : sinks_) {
    if (!sink->PrepareArchive(archive)) return NextArchive();
  }
  if (!fs_.PathExists(ArchiveFileName_)) return NextArchive();
  return OpenArchive();
}

// The archive is opened once to learn its size. The acquisition program holds
// it only while it appends a record: a held open is tried again on later
// ticks, for the time a held read waits.
ExportRun::Next ExportRun::OpenArchive() {
  FileHandle h = fs_.OpenRead(ArchiveFileName_);
  opening_ = h == kNoHandle && fs_.Held(ArchiveFileName_) && HolderGivenTime();
  if (opening_) return Timer::ReadBase;
  heldSince_.reset();
  if (h != kNoHandle) {
    view_.SetProgressMax(fs_.Seek(h, 0, SeekFrom::End));
    if (kind_->logsOpen) Log(" info: open " + ArchiveFileName_);
    fs_.Close(h);
    ++outcome_.archives;
    for (auto& sink : sinks_) sink->BeginArchive(CurrentArchive());
    return Timer::ReadBase;
  }
  ++outcome_.faults;
  AddFault(texts::OpenError(settings_.language) + ArchiveFileName_);
  if (kind_->logsOpen) Log(" error: open " + ArchiveFileName_);
  return NextArchive();
}

}  // namespace k19
