// The database of one run, shared by the sinks that use it: the load of the
// rows and the delivery ledger of --since-last go through one connection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "output/record_sink.h"
#include "store/store_backend.h"

namespace k19 {

struct StoreSession {
  std::string target;  // UTF-8, as --db names it
  std::unique_ptr<StoreBackend> backend;
  std::optional<int64_t> runId;  // the run's entry in export_runs
  // The delivery ledger's keys of the archive begun last, read with the keys
  // the load needs (one read of the table): only when `wantDelivered`.
  bool wantDelivered = false;
  std::unordered_set<uint64_t> delivered;
  // Puts the rows the load was given so far into the database (set by the
  // load): a record is claimed for a file only once its row is there.
  std::function<void()> commitRows;

  // Connected and the run's entry open; false once a fault ended the load.
  bool Alive() const { return backend != nullptr && runId.has_value(); }

  // A fault ends the database's part in the run: it is said, the run's entry
  // is closed as "faults" where it still can be, and the connection is let go.
  void Fail(SinkReport& report, const RowsAdded& rows = {}) {
    if (!backend) return;
    report.DatabaseFault(backend->Fault());
    if (runId) backend->EndRun(*runId, report.IsoNow(), rows, "faults");
    backend.reset();
    runId.reset();
  }
};

}  // namespace k19
