// The fixed-point rule every number with decimals is written by: the value's
// decimal expansion to 18 significant digits, rounded half away from zero to at
// most `precision` significant digits and at most `decimals` decimals; the
// scientific form when the integer part needs more than `precision` digits.
#pragma once

#include <string>

namespace k19 {

// The exact reference. `value` is the extended value to format: pass a double
// widened when the system stores the value as a double first.
// INF, -INF and NAN for non-finite values. A result that rounds to zero is
// written without a minus sign.
std::string FixedPointText(long double value, int precision, int decimals, char separator);

// Appends FixedPointText(...) to out.
void AppendFixedPoint(std::string& out, long double value, int precision, int decimals,
                      char separator);

}  // namespace k19
