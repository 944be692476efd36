// The decimal separator of the user's numeric locale.
#include "platform/decimal_separator.h"

#include <clocale>
#include <optional>
#include <string>

#include "platform/cp1251.h"

namespace k19 {

char LocaleDecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == '\0') {
    return '.';
  }
  // A UTF-8 locale may use a multi-byte sign; only a one-byte Windows-1251
  // form can stand in the program's text.
  auto cp = Utf8ToCp1251(conv->decimal_point);
  if (!cp || cp->size() != 1) return '.';
  return (*cp)[0];
}

}  // namespace k19
