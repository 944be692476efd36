// The rows of a batch in PostgreSQL's binary COPY format: no number is turned
// into text and parsed back, which is most of a text COPY's cost.
#pragma once

#include <string>
#include <vector>

#include "store/store_backend.h"

namespace k19 {

// Header, one tuple per row in the table's column order, trailer.
std::string CopyBinaryRows(const ArchiveTarget& target, const std::vector<StoreRow>& rows);

}  // namespace k19
