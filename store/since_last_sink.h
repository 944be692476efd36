// --since-last: CSV files of the records that the delivery ledger does not
// hold as delivered, under names stamped with the run's start. A file counts
// as delivered once it is whole, on the disk and renamed to ".csv", and the
// ledger says so; a run that dies or loses its database leaves everything it
// had not delivered for the next run, and a delivered file never changes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "store/line_format.h"
#include "store/output_file.h"
#include "store/record_sink.h"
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
  void EndRun(const std::string& outcome) override;

  bool CountsLines() const override { return true; }
  int32_t LinesWritten() const override { return lines_; }
  int FilesWritten() const override { return files_; }

 private:
  using TargetKey = std::tuple<int32_t, std::string, int>;

  bool SingleFile() const { return type_ == ExportType::SingleFile; }
  void Recover();
  void RemoveLeftovers();
  bool CreateFile();
  std::string UniqueStem(const std::string& stem);
  bool Flush();
  void OutputFailed();
  bool Deliver(const std::vector<DeliveryPart>& parts);
  void Discard();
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

  // The file being written: the archive's, or the run's combined file.
  std::string tmpPath_;  // empty until the first new record
  std::string finalPath_;
  bool fileFailed_ = false;

  SinkArchive archive_;
  bool active_ = false;  // the current archive is exported
  std::unordered_set<uint64_t> delivered_;
  std::vector<uint64_t> keys_;  // the current archive's records in the file
  int32_t lines_ = 0;
  int files_ = 0;

  // The combined file's parts, and the keys it holds per device module and
  // archive (the ledger learns them only when the run ends).
  std::vector<DeliveryPart> parts_;
  std::map<TargetKey, std::vector<uint64_t>> inFile_;
};

}  // namespace k19
