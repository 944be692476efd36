// The user's decimal separator: LC_NUMERIC after setlocale(LC_ALL, ""), '.'
// when unset. Read once at start-up and passed to the formatters.
#pragma once

namespace k19 {

char LocaleDecimalSeparator();

}  // namespace k19
