// The worker of the line prefetch: one archive at a time, read in blocks that
// are each opened and closed again (the acquisition program is never kept
// waiting on the worker), at most a ring of chunks ahead of the sink. The
// ring passes chunks from one thread to the other without a lock; the lock is
// for the job and for the worker's sleep while the ring is full.
#include "output/line_prefetch.h"

#include <chrono>

#include "archive/archive_stream.h"
#include "archive/records.h"

namespace k19 {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

LinePrefetch::LinePrefetch(std::unique_ptr<FileSystem> fs,
                           std::shared_ptr<const LineFormat> format)
    : fs_(std::move(fs)), format_(std::move(format)), worker_([this] { Work(); }) {}

LinePrefetch::~LinePrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    generation_.value.fetch_add(1);
  }
  changed_.notify_all();
  worker_.join();
}

void LinePrefetch::Start(const SinkArchive& archive) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = archive;
    hasJob_ = true;
    archive_ = generation_.value.fetch_add(1) + 1;
    asked_.value.store(0);
  }
  DropReady();
  changed_.notify_all();
}

void LinePrefetch::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hasJob_ = false;
    archive_ = generation_.value.fetch_add(1) + 1;
  }
  DropReady();
  changed_.notify_all();
}

// What the worker handed over for an earlier archive is never used.
void LinePrefetch::DropReady() {
  used_.value.store(filled_.value.load(std::memory_order_acquire), std::memory_order_release);
  current_ = nullptr;
  next_ = 0;
  ordinal_ = 0;
}

std::optional<std::string_view> LinePrefetch::Take(const RecordFields& record) {
  const int64_t ordinal = ordinal_++;
  if (SinkFormats(ordinal)) return std::nullopt;
  const Entry* entry = nullptr;
  if (!NextEntry(ordinal, entry)) {
    asked_.value.store(static_cast<uint64_t>(ordinal_), std::memory_order_relaxed);
    return std::nullopt;
  }
  // Equal words of the same archive make the same line, whatever the file
  // held when the worker read it.
  if (entry->ordinal != ordinal || !(entry->words == WordsOf(record))) return std::nullopt;
  for (const auto& value : record.values) {
    if (value) return std::nullopt;
  }
  return std::string_view(current_->text).substr(entry->begin, entry->end - entry->begin);
}

// The first entry at or after `ordinal`, taking chunks from the ring as they
// are needed; false when the worker has none ready (it is behind).
bool LinePrefetch::NextEntry(int64_t ordinal, const Entry*& entry) {
  for (;;) {
    if (current_ != nullptr) {
      for (; next_ < current_->entries.size(); ++next_) {
        const Entry& e = current_->entries[next_];
        if (e.ordinal < ordinal) continue;
        entry = &e;
        if (e.ordinal == ordinal) ++next_;
        return true;
      }
      current_ = nullptr;
      Release(used_.value.load(std::memory_order_relaxed) + 1);
    }
    const uint64_t used = used_.value.load(std::memory_order_relaxed);
    if (used == filled_.value.load(std::memory_order_acquire)) return false;
    const Chunk& chunk = ring_[used % kRing];
    if (chunk.generation != archive_) {
      Release(used + 1);
      continue;
    }
    current_ = &chunk;
    next_ = 0;
  }
}

// The chunks before `used` are free again; the worker, asleep for want of
// room, is woken once half the ring is.
void LinePrefetch::Release(uint64_t used) {
  used_.value.store(used, std::memory_order_seq_cst);
  if (!sleeping_.load(std::memory_order_seq_cst)) return;
  if (filled_.value.load(std::memory_order_acquire) - used > kRing / 2) return;
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

void LinePrefetch::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || hasJob_; });
    if (quit_) return;
    hasJob_ = false;
    const SinkArchive archive = job_;
    const uint64_t generation = generation_.value.load();
    lock.unlock();
    Prefetch(archive, generation);
    lock.lock();
    done_ = generation;
    changed_.notify_all();
  }
}

void LinePrefetch::AwaitAhead() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return done_ == archive_ || asleepFor_ == archive_; });
}

// The worker's next chunk to fill, once there is room for it; nullptr when the
// archive was stopped or another one started meanwhile.
LinePrefetch::Chunk* LinePrefetch::Room(uint64_t generation) {
  const uint64_t filled = filled_.value.load(std::memory_order_relaxed);
  for (;;) {
    if (generation_.value.load() != generation) return nullptr;
    if (filled - used_.value.load(std::memory_order_acquire) < kRing) {
      return &ring_[filled % kRing];
    }
    std::unique_lock<std::mutex> lock(mutex_);
    sleeping_.store(true, std::memory_order_seq_cst);
    asleepFor_ = generation;
    changed_.notify_all();  // for AwaitAhead
    // The timeout only guards against a wake-up missed in between.
    changed_.wait_for(lock, std::chrono::milliseconds(1), [&] {
      return generation_.value.load() != generation ||
             filled - used_.value.load(std::memory_order_seq_cst) <= kRing / 2;
    });
    sleeping_.store(false);
    asleepFor_ = 0;
  }
}

void LinePrefetch::Prefetch(const SinkArchive& archive, uint64_t generation) {
  const ArchiveKindInfo& kind = *archive.kind;
  const auto serial = static_cast<uint32_t>(archive.device.serial);
  // The file is let go after each block: the acquisition program is never
  // kept waiting on the worker.
  ArchiveStream stream(*fs_, kBlockBytes, true);
  stream.Begin(archive.archivePath, kind.kind, serial);
  std::string line;
  Chunk* chunk = nullptr;
  int64_t ordinal = 0;
  const auto publish = [&] {
    chunk->generation = generation;
    filled_.value.fetch_add(1, std::memory_order_release);
    chunk = nullptr;
  };
  RecordFields fields;
  for (int64_t i = 0; stream.Read(i, fields) == ArchiveRead::Record; ++i) {
    if (!InRange(fields.deviceSeconds, archive.context)) continue;
    const int64_t place = ordinal++;
    // The sink formats this one itself, or went past the worker doing so.
    if (SinkFormats(place)) continue;
    if (static_cast<uint64_t>(place) < asked_.value.load(std::memory_order_relaxed)) continue;
    if (chunk == nullptr) {
      if ((chunk = Room(generation)) == nullptr) return;
      chunk->entries.clear();
      chunk->text.clear();
    }
    format_->Line(fields, archive, line);
    const auto begin = static_cast<uint32_t>(chunk->text.size());
    chunk->text += line;
    chunk->entries.push_back(
        {place, WordsOf(fields), begin, static_cast<uint32_t>(chunk->text.size())});
    if (chunk->entries.size() == kChunkRecords) publish();
  }
  if (chunk != nullptr) publish();
}

}  // namespace k19
