// The names of the value columns, shared by the open formats and the
// databases, so that a file and a table name a value alike.
#pragma once

#include <cstddef>

namespace k19 {

// The value columns in the order of ValueField: "vk_global" … "k".
const char* ValueColumn(size_t field);

}  // namespace k19
