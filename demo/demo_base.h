// A demo device base with realistic records: a NetQV.ini naming a network and
// a logger base, devices of both record layouts, a two-module device, a device
// described by K19Reestr.ini alone, and events in the error and edit archives.
#pragma once

#include <cstdint>
#include <string>

namespace k19 {

struct DemoBaseOptions {
  int networkDevices = 3;         // every third one of type 1793, every first one with two modules
  int loggerDevices = 1;          // described by K19Reestr.ini alone
  int days = 62;                  // of day and hour records, ending before `lastDay`
  uint32_t firstDay = 836179200;  // device time of 01/07/26 00:00:00
  int eventsPerDevice = 12;
  int32_t firstSerial = 1200;  // the serials are firstSerial + 37 × i
};

// Writes the base under root (Windows-1251 path ending with '/') and returns
// the path of its NetQV.ini. False in `ok` when a file could not be written.
struct DemoBase {
  std::string netqv;
  int records = 0;  // records written, all archives together
  bool ok = true;
};
DemoBase WriteDemoBase(const std::string& root, const DemoBaseOptions& options = {});

}  // namespace k19
