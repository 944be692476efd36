// The texts of an error or edit record as data outside the described CSV
// keeps them (the database, the open formats): the catalogue's texts in UTF-8,
// without the blanks that align them in the described line.
#pragma once

#include <string>

#include "archive/record_fields.h"
#include "values/language.h"

namespace k19 {

struct EventTexts {
  std::string message, data, oldData;  // oldData: edit records only
};

// `separator`: the decimal separator of the value texts.
EventTexts EventTextsOf(const RecordFields& record, Language language, char separator);

}  // namespace k19
