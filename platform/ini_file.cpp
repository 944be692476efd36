// INI files through SimpleIni, bytes passed through unchanged (the files are
// Windows-1251, so SimpleIni's UTF-8 mode stays off).
#include "platform/ini_file.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // Debian ships the template bodies behind this switch
#include <SimpleIni.h>

#include <cctype>
#include <limits>
#include <optional>

#include "platform/file_system.h"

namespace k19 {
namespace {

std::optional<int64_t> Digits(const char* p, int base) {
  if (*p == '\0') return std::nullopt;
  int64_t value = 0;
  for (; *p != '\0'; ++p) {
    int digit;
    if (*p >= '0' && *p <= '9') {
      digit = *p - '0';
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(*p))) {
      digit = std::tolower(static_cast<unsigned char>(*p)) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return std::nullopt;
  }
  return value;
}

// Decimal with leading blanks and a sign, or "0x…"/"$…" hexadecimal; a
// hexadecimal text names the 32 bits themselves (so "$FFFFFFFF" is -1).
std::optional<int32_t> ParseInteger(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  bool hex = false;
  if (*p == '$') {
    hex = true;
    p += 1;
  } else if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    hex = true;
    p += 2;
  }
  auto magnitude = Digits(p, hex ? 16 : 10);
  if (!magnitude) return std::nullopt;
  int64_t value = *magnitude;
  if (hex) value = static_cast<int32_t>(static_cast<uint32_t>(value));
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

struct IniFile::Store : CSimpleIniA {};

namespace {

bool EnclosedInQuotes(const std::string& text) {
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
         text.back() == text.front();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reading trims blanks at both ends and drops one pair of enclosing quotation
// marks; a text that would lose either is written inside quotation marks, so
// that a path ending in a blank comes back as it was. Other texts are written
// bare, as they always were.
std::string AsWritten(const std::string& text) {
  const bool loses = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) ||
                                       EnclosedInQuotes(text));
  return loses ? '"' + text + '"' : text;
}

void UseProfileRules(CSimpleIniA& ini) {
  ini.SetUnicode(false);
  ini.SetSpaces(false);
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)), ini_(std::make_unique<Store>()) {
  UseProfileRules(*ini_);
  // A missing file reads as empty; a FIFO or device is never opened to wait.
  NativeFileSystem native;
  if (auto text = native.ReadWhole(path_)) ini_->LoadData(text->data(), text->size());
}

IniFile::IniFile(FileSystem& fs, std::string path)
    : path_(std::move(path)), fs_(&fs), ini_(std::make_unique<Store>()) {
  UseProfileRules(*ini_);
  if (auto text = fs.ReadWhole(path_)) ini_->LoadData(text->data(), text->size());
}

IniFile::~IniFile() = default;

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const char* value = ini_->GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return def;
  std::string text = value;
  // The profile API drops one pair of enclosing quotation marks.
  if (EnclosedInQuotes(text)) text = text.substr(1, text.size() - 2);
  return text;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                             int32_t def) const {
  const char* value = ini_->GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return def;
  return ParseInteger(value).value_or(def);
}

std::optional<int32_t> IniFile::ReadNumber(const std::string& section,
                                           const std::string& key) const {
  const char* value = ini_->GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return ParseInteger(value);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::Writable(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  if (!Writable(section) || !Writable(key) || !Writable(value)) return false;
  ini_->SetValue(section.c_str(), key.c_str(), AsWritten(value).c_str());
  Save();
  return true;
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

void IniFile::Save() {
  if (fs_ == nullptr) {
    ini_->SaveFile(NativePath(path_).c_str(), false);
    return;
  }
  std::string text;
  ini_->Save(text, false);
  const FileHandle h = fs_->Create(path_);
  if (h == kNoHandle) return;
  fs_->Write(h, text.data(), text.size());
  fs_->Close(h);
}

}  // namespace k19
