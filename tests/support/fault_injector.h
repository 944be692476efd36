// A file layer for tests that wraps a real one (the native file system or a
// MemoryFileSystem) and makes its faults from a list of rules: the 3rd read
// fails, an archive is held, a disk fills up, a listing changes. Whatever no
// rule touches goes to the wrapped layer as it is.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace k19::testing {

// The calls a rule watches. Read, Write and Seek are matched by the path their
// handle was opened with, Rename by its source, List by the directory.
enum class Op {
  OpenRead,
  OpenWrite,
  Open /* either open */,
  Create,
  Read,
  Write,
  Seek,
  Rename,
  Delete,
  List
};

// Times(kEvery): the rule acts on every matching call from its nth on.
constexpr int kEvery = INT_MAX;

// One fault. Its pattern is matched against the whole path: '*' stands for any
// run of characters (none too), '?' for one; other characters match themselves.
// A rule counts the calls it matches and acts on the nth to the
// (nth + times - 1)th of them; the factories below set what each rule does.
struct Rule {
  enum class Effect { Fail, Hold, Short, Full, Relist, Before };

  Rule& Nth(int n) {
    nth = n;
    return *this;
  }
  Rule& Times(int n) {
    times = n;
    return *this;
  }
  Rule& Always() {
    times = kEvery;
    return *this;
  }

  Effect effect = Effect::Fail;
  Op op = Op::Read;
  std::string pattern = "*";
  int nth = 1;
  int times = 1;
  int64_t bytes = 0;                // Short: the most a call moves; Full: the room left
  std::vector<std::string> remove;  // Relist: names taken out
  std::vector<DirEntry> add;        // Relist: entries put in
  std::function<void()> run;        // Before: what happens first
};

// The call fails as such a call fails on its own: an open or create gives
// kNoHandle, a read, write or seek -1, a rename or delete false, a listing
// nothing. Held is left to the wrapped layer (a refused open, not a holder).
// Acts once on the first match unless Nth/Times/Always say otherwise.
Rule Fail(Op op, std::string pattern);

// Another program holds the file: opening it either way, creating, deleting or
// renaming it fails, and Held says true after each such refusal. Every call
// refused is one try; held on every try until Release unless Times says how
// many tries it lasts.
Rule Hold(std::string pattern);

// A read or write (op) of a matching file moves at most `most` bytes at a
// call, as a pipe or a network file may. Every call unless Nth/Times say.
Rule Short(Op op, std::string pattern, int64_t most);

// A disk that fills up: the writes to all matching files together take `room`
// bytes, the last one cut short, and every write after that fails (-1).
// Nth and Times do not apply.
Rule Full(std::string pattern, int64_t room);

// The listing of a matching directory with the entries named in `remove`
// taken out and those of `add` put in: one that bears the name of an entry
// there replaces it where it stands, another goes where the listing's order
// (case-insensitive) puts it. Every listing unless Nth/Times say.
Rule Relist(std::string pattern, std::vector<std::string> remove, std::vector<DirEntry> add = {});

// Runs `run` just before the call reaches the wrapped layer (and before the
// other rules act on it), so that a test can change the real files in the
// middle of a run. Once, on the first match, unless Nth/Times say. The rule
// has counted the call before `run` starts, so calls made by `run` through
// the injector do not set it off again.
Rule Before(Op op, std::string pattern, std::function<void()> run);

class FaultInjector : public FileSystem {
 public:
  // Over the native file system, which the injector keeps.
  explicit FaultInjector(std::vector<Rule> rules = {});
  // Over a layer that the test keeps (to set it up and look inside).
  explicit FaultInjector(FileSystem& inner, std::vector<Rule> rules = {});

  // A rule more, from now on (its count starts at the next call).
  void Add(Rule rule);
  // Ends every hold whose pattern matches path: the holder lets go.
  void Release(const std::string& path);

  // The calls on names made so far, faulted or not, that match op and pattern
  // (Open counts both opens). Read, Write and Seek are not kept.
  int Count(Op op, const std::string& pattern = "*") const;
  // Those calls of the given ops, oldest first, as "open-read P",
  // "open-write P", "create P", "delete P", "rename FROM TO", "list DIR".
  std::vector<std::string> Journal(const std::vector<Op>& ops) const;

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  std::vector<DirEntry> ListDirectory(const std::string& dir) override;
  std::vector<std::string> PassedOverNames(const std::string& dir) override;
  std::optional<std::string> ReadWhole(const std::string& path) override;
  FileHandle Create(const std::string& path) override;
  FileHandle OpenRead(const std::string& path) override;
  FileHandle OpenWrite(const std::string& path) override;
  int64_t Seek(FileHandle h, int64_t offset, SeekFrom from) override;
  int64_t Read(FileHandle h, void* buffer, size_t count) override;
  int64_t Write(FileHandle h, const void* buffer, size_t count) override;
  void Close(FileHandle h) override;
  bool Sync(FileHandle h) override;
  bool SyncDirectory(const std::string& dir) override;
  bool Delete(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  DirectoryLock LockDirectory(const std::string& dir) override;
  bool Held(const std::string& path) override;
  // The wrapped layer's own: a worker thread reads without the faults, as it
  // did before the injector (which is meant for one thread).
  std::unique_ptr<FileSystem> ForAnotherThread() const override;

 private:
  struct Active {
    Rule rule;
    int seen = 0;           // matching calls so far
    bool refused = false;   // Hold: the last matching call was refused
    bool released = false;  // Hold: let go
  };
  struct Call {
    Op op;
    std::string path, to;
  };
  // What the rules do to one call, once each has counted it.
  struct Verdict {
    bool fail = false;
    bool held = false;
    int64_t most = -1;  // -1: no cap
  };
  Verdict Decide(Op op, const std::string& path);
  FileHandle Opened(const std::string& path, FileHandle h);
  std::string PathOf(FileHandle h) const;

  std::unique_ptr<FileSystem> owned_;
  FileSystem& inner_;
  std::vector<Active> rules_;
  std::vector<Call> calls_;
  std::vector<std::pair<FileHandle, std::string>> open_;  // handle, the path it was opened with
};

// True when path matches the pattern ('*' any run, '?' one character).
bool PathMatches(const std::string& pattern, const std::string& path);

}  // namespace k19::testing
