// Record lines formatted ahead on a second core. While the run reads an
// archive and hands its records to the CSV sink, a worker reads the same file
// on its own, decodes it and formats the lines of the records in range. The
// sink takes a line from it only when the worker formatted it from the very
// same decoded record of the same archive; otherwise it formats the line
// itself. The files are therefore the same bytes whether the worker keeps up,
// falls behind, or reads another version of a file that changed in between,
// and the run's reading, writing, faults and messages stay on its own thread
// as they are without the worker.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "archive/record_fields.h"
#include "platform/file_system.h"
#include "output/line_format.h"
#include "output/record_sink.h"

namespace k19 {

class LinePrefetch {
 public:
  // The worker reads through `fs`, which it uses alone (a file system of its
  // own, so that nothing is shared with the run's thread).
  LinePrefetch(std::unique_ptr<FileSystem> fs, std::shared_ptr<const LineFormat> format);
  ~LinePrefetch();
  LinePrefetch(const LinePrefetch&) = delete;
  LinePrefetch& operator=(const LinePrefetch&) = delete;

  // A new archive (read from archive.archivePath): what was formatted for the
  // one before is dropped.
  void Start(const SinkArchive& archive);
  // The line of the archive's next record in range, when the worker has it
  // ready for a record equal to `record` (valid until the next call). Empty:
  // format it yourself.
  std::optional<std::string_view> Take(const RecordFields& record);
  // The archive is done: the worker stops reading it.
  void Stop();
  // Waits until the worker has read the current archive to its end or is a
  // ring ahead of the sink: for tests that must see its lines taken.
  void AwaitAhead();

 private:
  // What a record line is made of, but for the values, which the run's
  // records do not carry (a record with values never matches).
  struct Words {
    uint32_t kind;
    int32_t number;
    uint32_t deviceSeconds;
    std::array<uint32_t, kValueFields> words;
    std::optional<uint32_t> runningTotalWord;
    uint8_t code;
    uint32_t newWord, oldWord;
    bool operator==(const Words&) const = default;
  };
  static Words WordsOf(const RecordFields& r) {
    return {r.kind, r.number, r.deviceSeconds, r.words, r.runningTotalWord,
            r.code, r.newWord,  r.oldWord};
  }
  struct Entry {
    int64_t ordinal;  // the record's place among the archive's records in range
    Words words;
    uint32_t begin, end;  // its line within the chunk's text
  };
  struct Chunk {
    uint64_t generation = 0;  // the archive it belongs to
    std::vector<Entry> entries;
    std::string text;
  };
  static constexpr size_t kChunkRecords = 64;
  static constexpr size_t kRing = 16;  // chunks the worker may be ahead
  static constexpr int64_t kShare = 4;  // 3, 4, 6 and 8 measured alike (±3 %)

  // A counter on a cache line of its own: the two threads write and read
  // these often.
  struct alignas(64) Counter {
    std::atomic<uint64_t> value{0};
  };

  // Every kShare-th chunk's lines the sink formats itself: the run's thread
  // has more to do per record than the worker, but not that much more.
  static bool SinkFormats(int64_t ordinal) {
    return (ordinal / static_cast<int64_t>(kChunkRecords)) % kShare == kShare - 1;
  }
  void Work();
  void Prefetch(const SinkArchive& archive, uint64_t generation);
  Chunk* Room(uint64_t generation);
  bool NextEntry(int64_t ordinal, const Entry*& entry);
  void Release(uint64_t used);
  void DropReady();

  std::unique_ptr<FileSystem> fs_;  // the worker's
  std::shared_ptr<const LineFormat> format_;

  // The ring of chunks: the worker fills ring_[filled % kRing] and counts it
  // in filled_; the sink uses ring_[used % kRing] up and counts it in used_.
  std::array<Chunk, kRing> ring_;
  Counter filled_;
  Counter used_;
  Counter generation_;  // counts Start and Stop calls
  // The records the sink has formatted itself in this archive, told when the
  // worker is behind: it skips those it is too late for.
  Counter asked_;

  std::mutex mutex_;  // the job, and the worker's sleep
  std::condition_variable changed_;
  SinkArchive job_;
  bool hasJob_ = false;
  uint64_t done_ = 0;  // the generation of the archive read to its end last
  uint64_t asleepFor_ = 0;  // … of the archive the worker waits for room in
  std::atomic<bool> quit_{false};
  std::atomic<bool> sleeping_{false};  // the worker waits for room

  uint64_t archive_ = 0;  // the run's thread's: the generation of its archive
  int64_t ordinal_ = 0;   // … the next record's place
  const Chunk* current_ = nullptr;  // … the chunk being used up
  size_t next_ = 0;                 // … and its next entry
  std::thread worker_;
};

}  // namespace k19
