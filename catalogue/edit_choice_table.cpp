// The edit-log values that read as a word in the operator's language: the
// contact type (16), the Qmin recording (63) and the battery (81).
#include "catalogue/text_table.h"

namespace k19 {
namespace {

// clang-format off
constexpr ChoiceRow kRows[] = {
    {16, true, " norm. is opened ", " норм. разомкнут ", " норм. розiкнут."},
    {16, false, " norm. is closed ", " норм. замкнут ", " норм. замкн"},
    {63, false, " saved ", " фиксируется ", " фіксується"},
    {63, true, " no saved ", " не фиксируется ", " не фіксується"},
    {81, true, " EXT ", " внешняя", " зовнішня"},
    {81, false, " INT ", " внутрення ", " внутрішня "},
};
// clang-format on

}  // namespace

std::span<const ChoiceRow> EditChoiceRows() { return kRows; }

}  // namespace k19
