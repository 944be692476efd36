// The loader behind RecordSink: keeps the keys a table holds, collects the
// rows of a batch and hands them to the database in one transaction.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "store/record_sink.h"
#include "store/store_backend.h"

namespace k19 {

class StoreLoader : public RecordSink {
 public:
  explicit StoreLoader(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {}

  bool BeginRun(const std::string& started, const std::string& options) override;
  bool BeginArchive(const SinkDevice& device, ArchiveOf archive, int language) override;
  bool IsNew(const RecordFields& fields) const override;
  void Add(const RecordFields& fields, const SinkEvent& event) override;
  bool EndBatch() override;
  std::optional<int64_t> EndArchive() override;
  bool EndRun(const std::string& ended, const std::string& outcome) override;
  const std::string& Fault() const override { return backend_->Fault(); }

 private:
  std::unique_ptr<StoreBackend> backend_;
  std::optional<int64_t> runId_;
  RowsAdded rows_;
  ArchiveTarget target_;
  std::unordered_set<uint64_t> known_;
  std::vector<StoreRow> pending_;
  int64_t archiveRows_ = 0;
  bool archiveFailed_ = false;
};

}  // namespace k19
