// Who runs an export, so that a later run can tell a killed run from one that
// is still going on.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

// This computer's name.
std::string HostName();
// True while a process of that id exists on this computer.
bool ProcessAlive(int64_t pid);

}  // namespace k19
