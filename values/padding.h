// Blank padding of the fixed-width columns: texts are padded on the right to
// a minimum width and never cut.
#pragma once

#include <cstddef>
#include <string>

namespace k19 {

// Blanks after the text that starts at `start` in `out` until it is `width` long.
inline void PadFrom(std::string& out, size_t start, size_t width) {
  const size_t length = out.size() - start;
  if (length < width) out.append(width - length, ' ');
}

// Appends blanks until `text` has at least `width` characters.
inline void PadRight(std::string& text, size_t width) { PadFrom(text, 0, width); }

// Appends `text` to `out`, padded to `width`.
inline void AppendPadded(std::string& out, const std::string& text, size_t width) {
  const size_t start = out.size();
  out += text;
  PadFrom(out, start, width);
}

}  // namespace k19
