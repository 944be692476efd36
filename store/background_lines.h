// The record lines of a CSV file formatted and written on a worker thread, so
// that the export uses a second core: the run's thread reads and decodes the
// records and hands them over in blocks; the worker formats them in order and
// appends them to the file. The file is opened on the run's thread, so that a
// file that cannot be opened is known at the record that wanted it.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "archive/record_fields.h"
#include "store/line_format.h"
#include "store/output_file.h"
#include "store/record_sink.h"

namespace k19 {

class BackgroundLines {
 public:
  // `format` outlives this object.
  BackgroundLines(FileSystem& fs, const LineFormat& format);
  ~BackgroundLines();
  BackgroundLines(const BackgroundLines&) = delete;
  BackgroundLines& operator=(const BackgroundLines&) = delete;

  // Opens `path` for appending, unless a file is open. False when it cannot be.
  bool Open(const std::string& path);
  bool IsOpen() const { return open_; }
  // Hands a record over; `archive` stays as it is until Finish returns.
  void Add(const RecordFields& record, const SinkArchive& archive);
  // Waits until every record handed over is written, and closes the file.
  // Returns the number of lines that did not reach the file whole: after a
  // short write nothing more is written (a file with a hole is worse than a
  // short one).
  int Finish();

 private:
  struct Block {
    std::vector<RecordFields> records;
    const SinkArchive* archive = nullptr;
    bool last = false;  // write what is collected and close the file
  };
  static constexpr size_t kBlockRecords = 512;
  static constexpr size_t kBlocksAhead = 2;

  void Submit(Block block);
  void Work();
  void Format(const Block& block);

  const LineFormat& format_;
  OutputFile output_;  // the worker's while a block is in flight
  bool open_ = false;
  Block filling_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> queue_;
  bool busy_ = false;
  bool quit_ = false;
  int lost_ = 0;        // lines lost since the file was opened
  bool failed_ = false;  // a write came back short
  std::string line_;
  std::thread worker_;
};

}  // namespace k19
