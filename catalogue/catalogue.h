// The event catalogue: message and value texts of the error and edit archives.
// language: 0 English, 1 Russian, 2 Ukrainian; any other value selects no text.
// All texts are Windows-1251.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

std::string CommentEditLog(uint8_t code, int language);
std::string DATAEditLog(uint8_t code, uint32_t word, int language, char separator);
std::string CommentErrorLog(uint8_t code, int language);
std::string DATAErrorLog(uint8_t code, uint32_t word, int language, char separator);

// What an error-archive event means to the operator. The catalogue's table
// holds it beside the texts; an unknown code is an alarm, as its text says.
enum class EventClass { Alarm, Warning, Restore, Information };
EventClass ErrorEventClass(uint8_t code);
// "alarm", "warning", "restore", "information": the database's `class`.
const char* EventClassName(EventClass eventClass);

}  // namespace k19
