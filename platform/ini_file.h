// INI files with the read and write rules of the Windows profile API:
// integers in decimal, "0x…" or "$…" hexadecimal, booleans as 0/1, defaults for
// what is missing. Values are Windows-1251 bytes, passed through unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace k19 {

class FileSystem;

class IniFile {
 public:
  // Loads the file when it exists; a missing file reads as empty.
  explicit IniFile(std::string path);
  // The same through a file layer (a device base in memory, for fuzzing and
  // tests); writes go through that layer too.
  IniFile(FileSystem& fs, std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Anything that is not a whole number gives def.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  // The value when the key is there and holds a number; nullopt otherwise.
  std::optional<int32_t> ReadNumber(const std::string& section, const std::string& key) const;
  // An integer; not 0 is true.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // False for a text holding CR, LF or NUL: the file keeps one entry a line
  // and its texts end at NUL, so such a section, key or value would read back
  // as another, or as entries of its own.
  static bool Writable(const std::string& text);

  // Every write is saved at once; the first write creates a missing file.
  // Keys keep the order in which they were first written. A section, key or
  // value that is not Writable is refused: false, and the file and the key's
  // stored value stay as they were.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
  bool WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  void Save();
  std::string path_;
  FileSystem* fs_ = nullptr;  // null: the native file
  struct Store;               // the parsed file (SimpleIni's CSimpleIniA is a typedef)
  std::unique_ptr<Store> ini_;
};

}  // namespace k19
