// The current local date and time, behind an interface so that tests can pin
// "now" in header and log lines.
#pragma once

#include <string>

namespace k19 {

struct LocalTime {
  int year;  // e.g. 2026
  int month, day, hour, minute, second;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
};

class SystemClock : public Clock {
 public:
  LocalTime Now() override;
};

// "DD.MM.YY HH:MM:SS", 17 characters.
std::string TimestampText(const LocalTime& t);

}  // namespace k19
