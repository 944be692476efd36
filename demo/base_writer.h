// Writers of the acquisition program's files that the exporter reads:
// "NetQV.ini" and a device directory's registry files. Shared by the demo base
// generator, the tests and the benchmarks. Paths and texts are Windows-1251;
// every writer creates the directories it writes into.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

// Creates dir and its missing parents; false when it still does not exist.
bool MakeDirectories(const std::string& dir);

// Creates base/name/ and returns it, ending with '/'.
std::string MakeDeviceDirectory(const std::string& base, const std::string& name);

// "NetQV.ini": section "Adjustments Main", keys "PathBazaNet" and "PathBazaLoger".
void WriteNetQV(const std::string& path, const std::string& netDir, const std::string& logerDir);

// dir + "DeviceReestr.ini", section "DeviceInfo".
void WriteDeviceReestr(const std::string& dir, int32_t serial, int32_t type,
                       const std::string& userDateRead, int32_t modules,
                       const std::string& nameFirm);

// dir + "K19Reestr.ini": "DeviceInfo" without a module count, and "UserInfo".
void WriteK19Reestr(const std::string& dir, int32_t serial, int32_t type,
                    const std::string& userDateRead, const std::string& nameFirm,
                    const std::string& nameId);

// moduleDir + "ModuleReestr.ini" ("UserInfo", "NameID"); moduleDir is the
// module's sub-directory, e.g. a device directory + "#1".
void WriteModuleReestr(const std::string& moduleDir, const std::string& nameId);

}  // namespace k19
