// The in-memory file layer: a map of normal paths to bytes and a set of
// directories, with the share and rename rules of the native layer.
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/native_dir.h"

namespace k19 {
namespace {

// Takes a normal path starting with '/'; "/a/b" gives "/a", "/a" gives "/", and "/" gives "/"
// itself.
std::string Parent(const std::string& normal) {
  const size_t slash = normal.rfind('/');
  return slash == 0 ? "/" : normal.substr(0, slash);
}

// "/a/b.txt" gives "b.txt"; for "/" it gives "".
std::string LastName(const std::string& normal) { return normal.substr(normal.rfind('/') + 1); }

// Case-insensitive first, then by bytes, as the native listing sorts.
bool ListingOrder(const DirEntry& a, const DirEntry& b) {
  // Compares as unsigned bytes, so Windows-1251 letters above 0x7F sort after ASCII instead of
  // before it.
  auto less = [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  };
  const std::string ka = native::LowerKey(a.name);
  const std::string kb = native::LowerKey(b.name);
  // Names that differ only in case fall through to the byte order, so "A" (0x41) comes before "a"
  // (0x61).
  if (ka != kb)
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(), less);
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      less);
}

}  // namespace

// The root always exists: AddDirectory's loop and Parent("/") == "/" rely on it, and
// RemoveDirectory never erases it.
MemoryFileSystem::MemoryFileSystem() { directories_.insert("/"); }

// Relative paths become absolute under "/", and ".." at the root stays there; e.g. "a//b/./../c"
// gives parts a, b, then b popped, then c, so "/a/c". Empty parts from doubled or trailing slashes
// are skipped.
std::string MemoryFileSystem::Normal(const std::string& path) {
  if (path.empty()) return path;  // names nothing, as on the native layer
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  return normal.empty() ? "/" : normal;
}

void MemoryFileSystem::AddDirectory(const std::string& path) {
  // Inserts the directory, then each parent in turn, stopping at the first one already present;
  // since "/" always is, the loop ends.
  for (std::string dir = Normal(path); directories_.insert(dir).second; dir = Parent(dir)) {
  }
}

void MemoryFileSystem::AddFile(const std::string& path, std::vector<uint8_t> bytes) {
  const std::string normal = Normal(path);
  // Parents are made first; an existing file at that path is replaced.
  AddDirectory(Parent(normal));
  files_[normal] = std::move(bytes);
}

void MemoryFileSystem::AddFile(const std::string& path, const std::string& bytes) {
  AddFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void MemoryFileSystem::RemoveDirectory(const std::string& path) {
  const std::string normal = Normal(path);
  // The trailing slash keeps "/ab" when "/a" is removed; for the root, everything but "/" itself
  // goes.
  const std::string below = normal == "/" ? "/" : normal + "/";
  std::erase_if(files_, [&](const auto& file) { return file.first.starts_with(below); });
  std::erase_if(directories_, [&](const std::string& dir) { return dir.starts_with(below); });
  if (normal != "/") directories_.erase(normal);
}

bool MemoryFileSystem::FileExists(const std::string& path) { return files_.count(Normal(path)); }

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
  return directories_.count(Normal(path));
}

std::vector<DirEntry> MemoryFileSystem::ListDirectory(const std::string& dir) {
  const std::string normal = Normal(dir);
  if (!directories_.count(normal)) return {};
  std::vector<DirEntry> entries;
  auto add = [&](const std::string& child, uint32_t attributes) {
    // Only direct children of the listed directory count; "/" is skipped, since it is its own
    // parent.
    if (child == "/" || Parent(child) != normal) return;
    const std::string name = LastName(child);
    // Normal paths have no empty components, so name is never empty here; a leading '.' marks the
    // entry hidden.
    entries.push_back({name, attributes | (name.front() == '.' ? kAttrHidden : 0)});
  };
  for (const std::string& child : directories_) add(child, kAttrDirectory);
  for (const auto& file : files_) add(file.first, kAttrArchive);
  std::sort(entries.begin(), entries.end(), ListingOrder);
  // "." and ".." are put in front after sorting, so they lead every listing, the root's included.
  entries.insert(entries.begin(),
                 {{".", kAttrDirectory | kAttrHidden}, {"..", kAttrDirectory | kAttrHidden}});
  return entries;
}

std::optional<std::string> MemoryFileSystem::ReadWhole(const std::string& path) {
  auto file = files_.find(Normal(path));
  if (file == files_.end()) return std::nullopt;
  return std::string(file->second.begin(), file->second.end());
}

// Any handle counts, whether it reads or writes.
bool MemoryFileSystem::InUse(const std::string& normal) const {
  return std::any_of(handles_.begin(), handles_.end(),
                     [&](const auto& open) { return open.second.path == normal; });
}

bool MemoryFileSystem::HeldByWriter(const std::string& normal) const {
  return std::any_of(handles_.begin(), handles_.end(), [&](const auto& open) {
    return open.second.path == normal && open.second.writable;
  });
}

// Handles count up from 3 and are never reused; each starts at position 0.
FileHandle MemoryFileSystem::OpenHandle(const std::string& normal, bool writable) {
  const FileHandle h = nextHandle_++;
  handles_[h] = Open{normal, 0, writable};
  return h;
}

MemoryFileSystem::Open* MemoryFileSystem::Handle(FileHandle h) {
  auto open = handles_.find(h);
  return open == handles_.end() ? nullptr : &open->second;
}

FileHandle MemoryFileSystem::Create(const std::string& path) {
  const std::string normal = Normal(path);
  // Refused when the parent is missing, a directory has this name, or any handle is open on it;
  // otherwise an existing file is emptied or a new empty one made.
  if (!directories_.count(Parent(normal)) || directories_.count(normal) || InUse(normal)) {
    return kNoHandle;
  }
  files_[normal].clear();
  return OpenHandle(normal, true);
}

FileHandle MemoryFileSystem::OpenRead(const std::string& path) {
  const std::string normal = Normal(path);
  // Readers share a file, but none may open it while a writer holds it.
  return files_.count(normal) && !HeldByWriter(normal) ? OpenHandle(normal, false) : kNoHandle;
}

FileHandle MemoryFileSystem::OpenWrite(const std::string& path) {
  const std::string normal = Normal(path);
  // A writer needs the file to exist and no handle at all on it; unlike Create it keeps the bytes.
  return files_.count(normal) && !InUse(normal) ? OpenHandle(normal, true) : kNoHandle;
}

int64_t MemoryFileSystem::Seek(FileHandle h, int64_t offset, SeekFrom from) {
  Open* open = Handle(h);
  if (open == nullptr) return -1;
  // Any origin other than Start counts from the file's current size; e.g. size 10 and offset -4
  // give position 6.
  const int64_t base =
      from == SeekFrom::Start ? 0 : static_cast<int64_t>(files_[open->path].size());
  // A position before the start is refused; one past the end is allowed, and Read and Write handle
  // it.
  if (offset < -base) return -1;
  open->position = base + offset;
  return open->position;
}

int64_t MemoryFileSystem::Read(FileHandle h, void* buffer, size_t count) {
  Open* open = Handle(h);
  if (open == nullptr) return -1;
  const std::vector<uint8_t>& bytes = files_[open->path];
  const auto position = static_cast<size_t>(open->position);
  // At or past the end a read returns 0 bytes, which callers take as the end of the file.
  if (position >= bytes.size()) return 0;
  const size_t n = std::min(count, bytes.size() - position);
  std::memcpy(buffer, bytes.data() + position, n);
  open->position += static_cast<int64_t>(n);
  return static_cast<int64_t>(n);
}

int64_t MemoryFileSystem::Write(FileHandle h, const void* buffer, size_t count) {
  Open* open = Handle(h);
  if (open == nullptr || !open->writable) return -1;
  std::vector<uint8_t>& bytes = files_[open->path];
  // Writing past the end fills the gap with zeros, as a sparse file reads.
  const auto position = static_cast<size_t>(open->position);
  // E.g. position 8, size 5, count 2: the file grows to 10 bytes and bytes 5 to 7 are zero.
  if (bytes.size() < position + count) bytes.resize(position + count);
  if (count > 0) std::memcpy(bytes.data() + position, buffer, count);
  open->position += static_cast<int64_t>(count);
  return static_cast<int64_t>(count);
}

// An unknown handle is ignored.
void MemoryFileSystem::Close(FileHandle h) { handles_.erase(h); }

bool MemoryFileSystem::Delete(const std::string& path) {
  const std::string normal = Normal(path);
  // Refused while any handle is open; false too when no file has that path.
  if (InUse(normal)) return false;
  return files_.erase(normal) == 1;
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string source = Normal(from);
  const std::string target = Normal(to);
  auto file = files_.find(source);
  if (file == files_.end() || InUse(source)) return false;
  // Renaming onto itself succeeds unchanged, but only after the source is found and not in use.
  if (source == target) return true;
  // The target must not exist as a file or directory, and its parent directory must exist.
  if (files_.count(target) || directories_.count(target) || !directories_.count(Parent(target))) {
    return false;
  }
  // The bytes are moved out before erasing, since the erase invalidates the iterator.
  std::vector<uint8_t> bytes = std::move(file->second);
  files_.erase(file);
  files_[target] = std::move(bytes);
  return true;
}

}  // namespace k19
