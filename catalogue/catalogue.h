// The event catalogue: message and value texts of the error and edit archives.
// A language value cast from outside the three selects no text. All texts are
// Windows-1251.
#pragma once

#include <cstdint>
#include <string>

#include "values/language.h"

namespace k19 {

std::string CommentEditLog(uint8_t code, Language language);
std::string DATAEditLog(uint8_t code, uint32_t word, Language language, char separator);
std::string CommentErrorLog(uint8_t code, Language language);
std::string DATAErrorLog(uint8_t code, uint32_t word, Language language, char separator);

// What an error-archive event means to the operator. The catalogue's table
// holds it beside the texts; an unknown code is an alarm, as its text says.
enum class EventClass { Alarm, Warning, Restore, Information };
EventClass ErrorEventClass(uint8_t code);
// "alarm", "warning", "restore", "information": the database's `class`.
const char* EventClassName(EventClass eventClass);

}  // namespace k19
