// The database load as a sink: every record in the range goes to its table,
// a record the table holds already adds nothing, one transaction per batch of
// the run's steps.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "output/record_sink.h"
#include "store/store_session.h"
#include "store/task_thread.h"

namespace k19 {

class DatabaseSink : public RecordSink {
 public:
  // `countsLines`: the run writes no CSV, so the archive's line counts the
  // records that went to the database.
  // `background`: a batch's rows are inserted on a worker thread while the
  // run reads the next batch; the archive's end waits for them.
  DatabaseSink(std::shared_ptr<StoreSession> session, bool countsLines, bool background)
      : session_(std::move(session)),
        countsLines_(countsLines),
        worker_(background ? std::make_unique<TaskThread>() : nullptr) {
    session_->commitRows = [this] { Commit(); };
  }
  ~DatabaseSink() override { session_->commitRows = nullptr; }
  DatabaseSink(const DatabaseSink&) = delete;
  DatabaseSink& operator=(const DatabaseSink&) = delete;

  bool BeginRun(const SinkRun& run, SinkReport& report) override;
  void BeginArchive(const SinkArchive& archive) override;
  bool Add(const RecordFields& record) override;
  bool EndBatch() override;
  void EndArchive(bool whole) override;
  void ReportArchive() override;
  void EndRun(const std::string& outcome) override;

  bool CountsLines() const override { return countsLines_; }
  int32_t LinesWritten() const override { return lines_; }
  int64_t RowsAdded() const override { return rowsTotal_; }

 private:
  void Hand();
  bool Drain();
  bool Commit();
  void Counted(int64_t added);
  void Failed();
  void SayNotANumber(const SinkDevice& device);

  static constexpr size_t kRowsPerHand = 4096;

  std::shared_ptr<StoreSession> session_;
  bool countsLines_;
  SinkReport* report_ = nullptr;
  DecodeContext context_;
  k19::RowsAdded rows_;
  int64_t rowsTotal_ = 0;
  ArchiveTarget target_;
  std::unordered_set<uint64_t> known_;
  std::vector<StoreRow> pending_;
  bool active_ = false;  // the current archive is loaded
  int64_t archiveRows_ = 0;
  int32_t lines_ = 0;
  std::string lastRefusedDir_;  // a device's serial fault is said once

  // The batch being inserted by the worker, and what came of it.
  std::vector<StoreRow> inflight_;
  ArchiveTarget inflightTarget_;
  std::optional<int64_t> inflightAdded_;
  bool inflightBusy_ = false;
  std::unique_ptr<TaskThread> worker_;  // last: joined before the rest goes
};

}  // namespace k19
