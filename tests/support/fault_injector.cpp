// The fault injector: each call is counted by the rules that match it, then
// failed, cut short or passed on to the wrapped layer as they decide.
#include "support/fault_injector.h"

#include <algorithm>

#include "platform/native_dir.h"

namespace k19::testing {
namespace {

// Open stands for both opens; every other op only for itself.
bool Covers(Op watched, Op op) {
  // Lets one Open rule or query cover both OpenRead and OpenWrite; Decide, Count and Journal all
  // match through here. For example, Count(Op::Open, "*") counts both kinds of opens.
  return watched == op || (watched == Op::Open && (op == Op::OpenRead || op == Op::OpenWrite));
}

// The calls another program's hold refuses: all that need the file itself.
bool NeedsTheFile(Op op) {
  // Hold rules match these five calls whatever their own op is; Read, Write, Seek and List are not
  // refused, so a handle opened before the hold keeps working.
  return op == Op::OpenRead || op == Op::OpenWrite || op == Op::Create || op == Op::Rename ||
         op == Op::Delete;
}

// Labels for Journal lines; a value outside the switch gives "".
const char* NameOf(Op op) {
  switch (op) {
    case Op::OpenRead:
      return "open-read";
    case Op::OpenWrite:
      return "open-write";
    case Op::Open:
      return "open";
    case Op::Create:
      return "create";
    case Op::Read:
      return "read";
    case Op::Write:
      return "write";
    case Op::Seek:
      return "seek";
    case Op::Rename:
      return "rename";
    case Op::Delete:
      return "delete";
    case Op::List:
      return "list";
  }
  return "";
}

// Case-insensitive first, then by bytes: the order of a listing after its dots.
bool ListedBefore(const DirEntry& a, const DirEntry& b) {
  // Keys from native::LowerKey are compared first; only names whose keys are equal fall back to
  // their raw bytes.
  const std::string ka = native::LowerKey(a.name), kb = native::LowerKey(b.name);
  const auto less = [](char x, char y) {
    // Bytes are compared unsigned, so bytes of 0x80 and above sort after ASCII.
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  };
  if (ka != kb)
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(), less);
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      less);
}

// "." and ".." are skipped when looking for an insertion point, so added entries never go in front
// of them.
bool IsDot(const DirEntry& e) { return e.name == "." || e.name == ".."; }

}  // namespace

// '?' matches one character and '*' matches any run of characters, including none. Tracing "*.csv"
// on "a.csv": '*' is noted at 0, 'a' against '.' fails, the star then takes 'a', and the rest
// matches, giving true.
bool PathMatches(const std::string& pattern, const std::string& path) {
  // The classic two-pointer match: on a mismatch, let the last '*' take one
  // character more.
  size_t p = 0, s = 0, star = std::string::npos, starAt = 0;
  while (s < path.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == path[s])) {
      ++p;
      ++s;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and where it began in the path; at first it takes nothing.
      star = p++;
      starAt = s;
    } else if (star != std::string::npos) {
      p = star + 1;
      // Backtracks: the last star swallows one more path character and matching restarts just
      // after it.
      s = ++starAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// nth and times keep Rule's defaults, unlike the builders below, which set times to kEvery.
Rule Fail(Op op, std::string pattern) {
  Rule r;
  r.effect = Rule::Effect::Fail;
  r.op = op;
  r.pattern = std::move(pattern);
  return r;
}

// Acts on every matching call until Release.
Rule Hold(std::string pattern) {
  Rule r;
  r.effect = Rule::Effect::Hold;
  r.op = Op::Open;  // widened to every call that needs the file
  r.pattern = std::move(pattern);
  r.times = kEvery;
  return r;
}

// Caps each matching read or write at most bytes; when several Short rules act, Decide keeps the
// smallest cap.
Rule Short(Op op, std::string pattern, int64_t most) {
  Rule r;
  r.effect = Rule::Effect::Short;
  r.op = op;
  r.pattern = std::move(pattern);
  r.times = kEvery;
  r.bytes = most;
  return r;
}

// room is one budget for all writes under pattern; Write spends it, so it runs down across calls
// and files.
Rule Full(std::string pattern, int64_t room) {
  Rule r;
  r.effect = Rule::Effect::Full;
  r.op = Op::Write;
  r.pattern = std::move(pattern);
  r.times = kEvery;
  r.bytes = room;
  return r;
}

// Edits what ListDirectory returns for matching directories: removes names, then adds or replaces
// entries.
Rule Relist(std::string pattern, std::vector<std::string> remove, std::vector<DirEntry> add) {
  Rule r;
  r.effect = Rule::Effect::Relist;
  r.op = Op::List;
  r.pattern = std::move(pattern);
  r.times = kEvery;
  r.remove = std::move(remove);
  r.add = std::move(add);
  return r;
}

// Runs a callback when a matching call arrives, before that call reaches the wrapped layer.
Rule Before(Op op, std::string pattern, std::function<void()> run) {
  Rule r;
  r.effect = Rule::Effect::Before;
  r.op = op;
  r.pattern = std::move(pattern);
  r.run = std::move(run);
  return r;
}

FaultInjector::FaultInjector(std::vector<Rule> rules)
    : owned_(std::make_unique<NativeFileSystem>()), inner_(*owned_) {
  for (Rule& r : rules) Add(std::move(r));
}

FaultInjector::FaultInjector(FileSystem& inner, std::vector<Rule> rules) : inner_(inner) {
  for (Rule& r : rules) Add(std::move(r));
}

// Rules apply in the order they were added; each keeps its own count of matching calls.
void FaultInjector::Add(Rule rule) { rules_.push_back(Active{std::move(rule)}); }

// Ends every hold whose pattern covers path; released is never cleared, so the hold stays ended.
void FaultInjector::Release(const std::string& path) {
  for (Active& a : rules_) {
    if (a.rule.effect == Rule::Effect::Hold && PathMatches(a.rule.pattern, path)) {
      a.released = true;
      a.refused = false;
    }
  }
}

// Only calls pushed to calls_ are counted (list, create, both opens, delete, rename), so reads,
// writes and seeks always count 0.
int FaultInjector::Count(Op op, const std::string& pattern) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return Covers(op, c.op) && PathMatches(pattern, c.path);
  }));
}

std::vector<std::string> FaultInjector::Journal(const std::vector<Op>& ops) const {
  std::vector<std::string> lines;
  for (const Call& c : calls_) {
    if (std::none_of(ops.begin(), ops.end(), [&](Op op) { return Covers(op, c.op); })) continue;
    // A rename line also names its target.
    lines.push_back(std::string(NameOf(c.op)) + " " + c.path + (c.to.empty() ? "" : " " + c.to));
  }
  return lines;
}

// Every matching rule counts the call in seen, even when it does not act this time; a rule acts on
// its nth through nth+times-1 matching calls. With nth 2 and times 1, for example, only the second
// matching call is affected.
FaultInjector::Verdict FaultInjector::Decide(Op op, const std::string& path) {
  Verdict verdict;
  // By index: a Before rule's run may call back in and add rules.
  for (size_t i = 0; i < rules_.size(); ++i) {
    Active& a = rules_[i];
    const bool hold = a.rule.effect == Rule::Effect::Hold;
    // A hold matches by NeedsTheFile instead of by its own op.
    if (!(hold ? NeedsTheFile(op) : Covers(a.rule.op, op)) || !PathMatches(a.rule.pattern, path))
      continue;
    const int n = ++a.seen;
    const bool acts = n >= a.rule.nth && static_cast<int64_t>(n) - a.rule.nth < a.rule.times;
    switch (a.rule.effect) {
      case Rule::Effect::Fail:
        verdict.fail = verdict.fail || acts;
        break;
      case Rule::Effect::Hold:
        // Recomputed on each matching call; Held reports it.
        a.refused = acts && !a.released;
        verdict.held = verdict.held || a.refused;
        break;
      case Rule::Effect::Short:
        // A negative most means no cap so far; otherwise the smaller cap wins.
        if (acts && (verdict.most < 0 || a.rule.bytes < verdict.most)) verdict.most = a.rule.bytes;
        break;
      case Rule::Effect::Before:
        if (acts && a.rule.run) {
          // Copied first, because run may add rules, and push_back into rules_ can move the
          // element a refers to.
          const std::function<void()> run = a.rule.run;  // rules_ may grow meanwhile
          run();
        }
        break;
      // These are counted here, and ListDirectory and Write read that count to apply them.
      case Rule::Effect::Full:    // applied by Write
      case Rule::Effect::Relist:  // applied by ListDirectory
        break;
    }
  }
  return verdict;
}

// Unknown handles give "", so only patterns matching "" apply to calls on them.
std::string FaultInjector::PathOf(FileHandle h) const {
  for (const auto& [handle, path] : open_) {
    if (handle == h) return path;
  }
  return "";
}

FileHandle FaultInjector::Opened(const std::string& path, FileHandle h) {
  // Only successful opens are tracked for PathOf.
  if (h != kNoHandle) open_.emplace_back(h, path);
  return h;
}

bool FaultInjector::FileExists(const std::string& path) { return inner_.FileExists(path); }

bool FaultInjector::DirectoryExists(const std::string& path) {
  return inner_.DirectoryExists(path);
}

bool FaultInjector::PathExists(const std::string& path) { return inner_.PathExists(path); }

std::vector<DirEntry> FaultInjector::ListDirectory(const std::string& dir) {
  // Recorded before deciding, so refused calls still appear in Count and Journal.
  calls_.push_back({Op::List, dir, ""});
  // A failed listing is empty rather than an error.
  if (Decide(Op::List, dir).fail) return {};
  std::vector<DirEntry> entries = inner_.ListDirectory(dir);
  for (Active& a : rules_) {
    if (a.rule.effect != Rule::Effect::Relist || !PathMatches(a.rule.pattern, dir)) continue;
    // seen was bumped by Decide just above, so this call's count decides whether the rule acts
    // now.
    const int n = a.seen;
    if (n < a.rule.nth || static_cast<int64_t>(n) - a.rule.nth >= a.rule.times) continue;
    std::erase_if(entries, [&](const DirEntry& e) {
      return std::find(a.rule.remove.begin(), a.rule.remove.end(), e.name) != a.rule.remove.end();
    });
    for (const DirEntry& added : a.rule.add) {
      auto same = std::find_if(entries.begin(), entries.end(),
                               [&](const DirEntry& e) { return e.name == added.name; });
      // An added entry whose name is already listed replaces that entry in place.
      if (same != entries.end()) {
        *same = added;
        continue;
      }
      auto at = std::find_if(entries.begin(), entries.end(), [&](const DirEntry& e) {
        return !IsDot(e) && ListedBefore(added, e);
      });
      // Goes before the first non-dot entry that sorts after it, keeping the listing order; with
      // none, it goes at the end.
      entries.insert(at, added);
    }
  }
  return entries;
}

std::vector<std::string> FaultInjector::PassedOverNames(const std::string& dir) {
  return inner_.PassedOverNames(dir);
}

std::optional<std::string> FaultInjector::ReadWhole(const std::string& path) {
  return inner_.ReadWhole(path);
}

FileHandle FaultInjector::Create(const std::string& path) {
  calls_.push_back({Op::Create, path, ""});
  const Verdict v = Decide(Op::Create, path);
  // A failed or held create gives no handle and never reaches the wrapped layer.
  if (v.fail || v.held) return kNoHandle;
  return Opened(path, inner_.Create(path));
}

FileHandle FaultInjector::OpenRead(const std::string& path) {
  calls_.push_back({Op::OpenRead, path, ""});
  const Verdict v = Decide(Op::OpenRead, path);
  if (v.fail || v.held) return kNoHandle;
  return Opened(path, inner_.OpenRead(path));
}

FileHandle FaultInjector::OpenWrite(const std::string& path) {
  calls_.push_back({Op::OpenWrite, path, ""});
  const Verdict v = Decide(Op::OpenWrite, path);
  if (v.fail || v.held) return kNoHandle;
  return Opened(path, inner_.OpenWrite(path));
}

int64_t FaultInjector::Seek(FileHandle h, int64_t offset, SeekFrom from) {
  // Only Fail rules affect a seek; it is not recorded in calls_.
  if (Decide(Op::Seek, PathOf(h)).fail) return -1;
  return inner_.Seek(h, offset, from);
}

int64_t FaultInjector::Read(FileHandle h, void* buffer, size_t count) {
  const Verdict v = Decide(Op::Read, PathOf(h));
  if (v.fail) return -1;
  // A Short cap can make the read return fewer bytes than asked.
  if (v.most >= 0) count = std::min(count, static_cast<size_t>(v.most));
  return inner_.Read(h, buffer, count);
}

int64_t FaultInjector::Write(FileHandle h, const void* buffer, size_t count) {
  const std::string path = PathOf(h);
  const Verdict v = Decide(Op::Write, path);
  if (v.fail) return -1;
  if (v.most >= 0) count = std::min(count, static_cast<size_t>(v.most));
  // First pass: every matching Full rule clamps the count to its remaining room. For example, with
  // room 10 a write of 25 passes 10 bytes, and the next write returns -1.
  for (Active& a : rules_) {
    if (a.rule.effect != Rule::Effect::Full || !PathMatches(a.rule.pattern, path)) continue;
    // What still fits goes; once nothing does, the write fails as on a full disk.
    count = std::min(count, static_cast<size_t>(std::max<int64_t>(a.rule.bytes, 0)));
    if (count == 0) return -1;
  }
  // Second pass: each matching Full rule spends the final count, before the wrapped write is made,
  // whatever that write returns.
  for (Active& a : rules_) {
    if (a.rule.effect == Rule::Effect::Full && PathMatches(a.rule.pattern, path))
      a.rule.bytes -= static_cast<int64_t>(count);
  }
  return inner_.Write(h, buffer, count);
}

void FaultInjector::Close(FileHandle h) {
  // After Close, PathOf gives "" for this handle.
  std::erase_if(open_, [&](const auto& open) { return open.first == h; });
  inner_.Close(h);
}

bool FaultInjector::Sync(FileHandle h) { return inner_.Sync(h); }

bool FaultInjector::SyncDirectory(const std::string& dir) { return inner_.SyncDirectory(dir); }

bool FaultInjector::Delete(const std::string& path) {
  calls_.push_back({Op::Delete, path, ""});
  const Verdict v = Decide(Op::Delete, path);
  if (v.fail || v.held) return false;
  return inner_.Delete(path);
}

bool FaultInjector::Rename(const std::string& from, const std::string& to) {
  calls_.push_back({Op::Rename, from, to});
  // Rules are matched against the source path only.
  const Verdict v = Decide(Op::Rename, from);
  if (v.fail || v.held) return false;
  return inner_.Rename(from, to);
}

DirectoryLock FaultInjector::LockDirectory(const std::string& dir) {
  return inner_.LockDirectory(dir);
}

bool FaultInjector::Held(const std::string& path) {
  for (const Active& a : rules_) {
    // True only for a hold that refused a call and has not been released; otherwise the wrapped
    // layer answers.
    if (a.rule.effect == Rule::Effect::Hold && a.refused && !a.released &&
        PathMatches(a.rule.pattern, path))
      return true;
  }
  return inner_.Held(path);
}

std::unique_ptr<FileSystem> FaultInjector::ForAnotherThread() const {
  // Returns the wrapped layer's file system, so no rule here applies on that other thread.
  return inner_.ForAnotherThread();
}

}  // namespace k19::testing
