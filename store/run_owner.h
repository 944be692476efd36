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

// The runs this process has going on, per database: a process's id cannot
// tell its own ended runs from its running ones (the window runs one export
// after another, and a run may end without closing its entry).
void HoldRun(const std::string& database, int64_t id);
void ReleaseRun(const std::string& database, int64_t id);
bool RunHeldHere(const std::string& database, int64_t id);

}  // namespace k19
