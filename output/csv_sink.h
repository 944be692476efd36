// The CSV files as the acquisition program's peers read them: one file per
// device and archive, or the run's one combined file. The sink owns their
// lifecycle: the earlier ".csv" set aside as ".OLD", the lines written to
// ".tmp", the final ".csv" name once the archive (or the run) is complete.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "output/line_format.h"
#include "output/line_prefetch.h"
#include "output/output_file.h"
#include "output/record_sink.h"
#include "values/export_type.h"

namespace k19 {

class CsvSink : public RecordSink {
 public:
  // `prefetch`, when given, formats the lines ahead on another thread.
  CsvSink(FileSystem& fs, std::string exportDir, ExportType type,
          std::shared_ptr<const LineFormat> format = DescribedFormat(),
          std::unique_ptr<LinePrefetch> prefetch = nullptr)
      : fs_(fs),
        exportDir_(std::move(exportDir)),
        type_(type),
        format_(std::move(format)),
        prefetch_(std::move(prefetch)),
        output_(fs) {}

  void ClaimOutput() override;
  bool BeginRun(const SinkRun& run, SinkReport& report) override;
  bool PrepareArchive(const SinkArchive& archive) override;
  bool Add(const RecordFields& record) override;
  bool EndBatch() override;
  void EndArchive(bool whole) override;
  void EndRun(const std::string& outcome) override;

  bool CountsLines() const override { return true; }
  int32_t LinesWritten() const override { return lines_; }
  int FilesWritten() const override { return files_; }

 private:
  bool SingleFile() const { return type_ == ExportType::SingleFile; }
  bool Pending() const { return output_.Pending(); }
  bool Flush();
  void Incomplete();
  void OutputFailed();
  void CloseExportFile(const std::string& path);

  FileSystem& fs_;
  std::string exportDir_;  // ends with '/'
  ExportType type_;
  std::shared_ptr<const LineFormat> format_;
  std::unique_ptr<LinePrefetch> prefetch_;
  OutputFile output_;
  SinkReport* report_ = nullptr;
  SinkArchive archive_;
  std::string ExportFileName_;  // the ".tmp" the lines go to
  std::string line_;
  int32_t lines_ = 0;
  int files_ = 0;
  bool outputFailed_ = false;       // the current archive's output is incomplete
  bool combinedFailed_ = false;     // the single file of this run is incomplete
  bool combinedLostLines_ = false;  // … because lines did not reach it
};

}  // namespace k19
