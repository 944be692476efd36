// The registry: one row per sink, each with the settings that ask for it.
#include "store/sink_registry.h"

#include "output/csv_sink.h"
#include "store/database_sink.h"
#include "output/line_prefetch.h"
#include "store/since_last_sink.h"

namespace k19 {
namespace {

// The run's database connection, shared by the load and the ledger.
struct Shared {
  std::shared_ptr<StoreSession> session;
};

struct SinkRow {
  bool (*wanted)(const SinkSettings&);
  std::unique_ptr<RecordSink> (*make)(const SinkSettings&, FileSystem&, Shared&);
};

const SinkRow kSinks[] = {
    {[](const SinkSettings& s) { return !s.database.empty(); },
     [](const SinkSettings& s, FileSystem&, Shared& shared) -> std::unique_ptr<RecordSink> {
       return std::make_unique<DatabaseSink>(shared.session, !s.csv, s.background);
     }},
    {[](const SinkSettings& s) { return s.csv && !s.sinceLast; },
     [](const SinkSettings& s, FileSystem& fs, Shared&) -> std::unique_ptr<RecordSink> {
       auto format = FormatOf(s.format, s.fieldSeparator);
       // The second core formats lines ahead unless the database has it.
       std::unique_ptr<LinePrefetch> prefetch;
       auto own = s.background && s.database.empty() ? fs.ForAnotherThread() : nullptr;
       if (own) prefetch = std::make_unique<LinePrefetch>(std::move(own), format);
       return std::make_unique<CsvSink>(fs, s.exportDir, s.type, format, std::move(prefetch));
     }},
    {[](const SinkSettings& s) { return s.csv && s.sinceLast && !s.database.empty(); },
     [](const SinkSettings& s, FileSystem& fs, Shared& shared) -> std::unique_ptr<RecordSink> {
       return std::make_unique<SinceLastSink>(fs, s.exportDir, s.type, shared.session,
                                              FormatOf(s.format, s.fieldSeparator));
     }},
};

}  // namespace

SinkList BuildSinks(const SinkSettings& settings, FileSystem& fs) {
  Shared shared{std::make_shared<StoreSession>()};
  shared.session->target = settings.database;
  SinkList sinks;
  for (const SinkRow& row : kSinks) {
    if (row.wanted(settings)) sinks.push_back(row.make(settings, fs, shared));
  }
  return sinks;
}

}  // namespace k19
