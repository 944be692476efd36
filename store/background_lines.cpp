// One worker, a short queue of blocks: the run's thread waits only when the
// worker is two blocks behind, so memory stays flat whatever the archive.
#include "store/background_lines.h"


namespace k19 {

BackgroundLines::BackgroundLines(FileSystem& fs, const LineFormat& format)
    : format_(format), output_(fs), worker_([this] { Work(); }) {
  filling_.records.reserve(kBlockRecords);
}

BackgroundLines::~BackgroundLines() {
  if (open_) Finish();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

bool BackgroundLines::Open(const std::string& path) {
  if (open_) return true;
  // The worker is idle between Finish and the next Open.
  open_ = output_.Open(path);
  lost_ = 0;
  failed_ = false;
  return open_;
}

void BackgroundLines::Add(const RecordFields& record, const SinkArchive& archive) {
  if (!filling_.records.empty() && filling_.archive != &archive) Submit(std::move(filling_));
  filling_.archive = &archive;
  filling_.records.push_back(record);
  if (filling_.records.size() >= kBlockRecords) Submit(std::move(filling_));
}

void BackgroundLines::Submit(Block block) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kBlocksAhead; });
    queue_.push_back(std::move(block));
  }
  changed_.notify_all();
  filling_ = Block{};
  filling_.records.reserve(kBlockRecords);
}

int BackgroundLines::Finish() {
  if (!open_) return 0;
  Block last = std::move(filling_);
  last.last = true;
  Submit(std::move(last));
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
  open_ = false;
  return lost_;
}

void BackgroundLines::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || !queue_.empty(); });
    if (queue_.empty()) return;  // quit
    Block block = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    changed_.notify_all();  // room in the queue
    Format(block);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

// Runs on the worker; lost_ and failed_ are read by the run's thread only
// after Finish has seen the worker idle.
void BackgroundLines::Format(const Block& block) {
  for (const RecordFields& record : block.records) {
    if (failed_) {
      ++lost_;
      continue;
    }
    format_.Line(record, *block.archive, line_);
    output_.Append(std::string(), line_);
    if (output_.Full()) {
      const int lost = output_.Write();
      lost_ += lost;
      failed_ = lost > 0;
    }
  }
  if (!block.last) return;
  lost_ += output_.Flush();
}

}  // namespace k19
