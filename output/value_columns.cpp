/*
 * Looks up a value field's column name by its index in one fixed table of names.
 */
#include "output/value_columns.h"

#include <array>

#include "archive/record_fields.h"

namespace k19 {
namespace {

// The names stand in ValueField order: index 0 is "vk_global" and the last is "k".
constexpr std::array<const char*, kValueFields> kValueColumns = {
    "vk_global", "vw_global", "vc_global", "aw_global", "ac_global", "vk_delta", "vw_delta",
    "vc_delta",  "aw_delta",  "ac_delta",  "temp",      "press",     "k"};

}  // namespace

// field must be below kValueFields, since the array is indexed directly.
const char* ValueColumn(size_t field) { return kValueColumns[field]; }

}  // namespace k19
