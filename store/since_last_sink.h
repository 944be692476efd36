// --since-last: CSV files of the records that the delivery ledger does not
// hold as delivered, under names stamped with the run's start. A record is
// claimed by one file only, before its line is written, so two runs at once
// into one database never write it twice. A file counts as delivered once it
// is whole, on the disk and renamed to ".csv", and the ledger says so; a run
// that dies or loses its database leaves everything it had not delivered for
// a later run, and a delivered file never changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "output/line_format.h"
#include "output/output_file.h"
#include "output/record_sink.h"
#include "store/store_session.h"
#include "values/export_type.h"

namespace k19 {

class SinceLastSink : public RecordSink {
 public:
  SinceLastSink(FileSystem& fs, std::string exportDir, ExportType type,
                std::shared_ptr<StoreSession> session,
                std::shared_ptr<const LineFormat> format = DescribedFormat())
      : fs_(fs),
        exportDir_(std::move(exportDir)),
        type_(type),
        session_(std::move(session)),
        format_(std::move(format)),
        output_(fs) {}

  bool BeginRun(const SinkRun& run, SinkReport& report) override;
  bool PrepareArchive(const SinkArchive& archive) override;
  void BeginArchive(const SinkArchive& archive) override;
  bool Add(const RecordFields& record) override;
  bool EndBatch() override;
  void EndArchive(bool whole) override;
  void ReportArchive() override;
  void EndRun(const std::string& outcome) override;

  bool CountsLines() const override { return true; }
  int32_t LinesWritten() const override { return lines_; }
  int FilesWritten() const override { return files_; }

 private:
  using TargetKey = std::tuple<int32_t, std::string, int>;

  // Records are claimed in the ledger this many at a time at most, and at
  // every batch end: a run writes only the lines of what it claimed.
  static constexpr size_t kClaimAt = 4096;

  bool SingleFile() const { return type_ == ExportType::SingleFile; }
  TargetKey KeyOf(const SinkArchive& archive) const;
  StoreBackend* Ledger();
  bool Recover();
  void RemoveLeftover(const std::string& tmp);
  bool ClaimBatch();
  std::optional<int64_t> DeliveryOfArchive();
  void NameFile();
  bool WriteClaimed(const std::vector<bool>& claimed);
  bool CreateFile();
  std::string UniqueStem(const std::string& stem);
  bool Flush();
  void OutputFailed();
  void SayNoFile(const SinkDevice& device);
  bool Deliver();
  void Abandon();
  void Discard();
  void ResetFile();
  void ClearBatch();
  void Stop();

  FileSystem& fs_;
  std::string exportDir_;  // ends with '/'
  ExportType type_;
  std::shared_ptr<StoreSession> session_;
  std::shared_ptr<const LineFormat> format_;
  OutputFile output_;
  SinkReport* report_ = nullptr;
  std::string stamp_;
  std::set<std::string> usedStems_;  // the run's file names, never reused in it
  bool stopped_ = false;             // the database was lost: no further file

  // The file being written: the archive's, or the run's combined file. It is
  // in the ledger once named, on the disk once a record of it is claimed.
  std::string finalPath_;  // empty until the first batch of new records
  std::string tmpPath_;    // empty until the file is created
  std::map<TargetKey, int64_t> deliveries_;  // the file's ledger entries
  bool fileFailed_ = false;

  SinkArchive archive_;
  bool active_ = false;  // the current archive is exported
  std::unordered_set<uint64_t> delivered_;
  int32_t lines_ = 0;
  int64_t leftOut_ = 0;  // the archive's records another run claimed first
  int files_ = 0;
  std::string lastRefusedDir_;  // a device's serial fault is said once

  // The batch not yet claimed: its keys and its lines, one after another.
  std::vector<uint64_t> batchKeys_;
  std::string batchText_;
  std::string line_;  // the record's line, before it joins the batch
  std::vector<size_t> batchEnds_;

  // The keys the combined file holds per device module and archive: devices
  // that share serial and module do not write a record twice.
  std::map<TargetKey, std::unordered_set<uint64_t>> inFile_;
};

}  // namespace k19
