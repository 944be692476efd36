// The labels of the CSV header lines: each as wide as the record-line column
// it heads. The table of archive kinds names the labels of each kind.
#pragma once

#include <cstddef>

namespace k19 {

// A label: its text padded with blanks to `width`, then `closing`.
struct Label {
  const char* text;
  size_t width;
  const char* closing;
};

struct HeaderLayout {
  const char* tag;       // "v4x 001" or "v3x 001"
  const char* afterNow;  // the v3x edit header has no blank here
  Label labels[10];
  size_t labelCount;
};

constexpr Label kVkGlobal = {"; VK_GLOBAL", 13, ""};
constexpr Label kVwGlobal = {"; VW_GLOBAL", 13, ""};
constexpr Label kVcGlobal = {"; VC_GLOBAL", 13, ""};
constexpr Label kAwGlobal = {"; AW_GLOBAL", 13, ""};
constexpr Label kAcGlobal = {"; AC_GLOBAL", 13, ""};
constexpr Label kVkDelta = {"; VK_DELTA", 13, ""};
constexpr Label kVwDelta = {"; VW_DELTA", 13, ""};
constexpr Label kVcDelta = {"; VC_DELTA", 13, ""};
constexpr Label kAwDelta = {"; AW_DELTA", 13, ""};
constexpr Label kAcDelta = {"; AC_DELTA", 13, ""};
constexpr Label kTemp = {"; Temp", 9, ""};
constexpr Label kPressLast = {"; Press", 9, ";"};
constexpr Label kPress = {"; Press", 9, ""};
constexpr Label kK = {";  K", 11, ";"};
constexpr Label kMessage = {";  message", 73, ""};
constexpr Label kData = {"; data", 23, ";"};
constexpr Label kEditMessage = {";  message edit", 73, ";"};
constexpr Label kNewData = {"  new data", 19, ";"};
constexpr Label kOldData = {"  old data", 19, ";"};

}  // namespace k19
