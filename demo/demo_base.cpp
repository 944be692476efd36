// The demo base: counters that grow with a daily rhythm, temperatures and
// pressures that drift, a few alarms and parameter changes.
#include "demo/demo_base.h"

#include <cmath>
#include <vector>

#include "demo/base_writer.h"
#include "demo/record_writer.h"

namespace k19 {
namespace {

constexpr uint32_t kDay = 86400;
constexpr uint32_t kHour = 3600;

// v3x selects the older layout, whose archives lie in dir itself and are not scrambled by serial;
// modules counts the "#m" sub-directories of the newer layout.
struct Device {
  std::string dir;  // ends with '/'
  int32_t serial;
  bool v3x;
  int modules;
};

// Flow in 0.1 m³ per hour: more by day than by night, different per device.
uint32_t HourFlow(int32_t serial, int hourOfDay, int day) {
  // rhythm follows a 24-hour sine: 0.4 at hour 0, 1.0 at hours 6 and 18, 1.6 at hour 12; the day
  // factor adds 5% per day of the week. Serial 1200 gives 40 + 1200 % 37 = 56, so day 0 yields 22,
  // 56 and 89 (89.6 truncated) at those hours.
  double rhythm = 1.0 + 0.6 * std::sin((hourOfDay - 6) * M_PI / 12.0);
  return static_cast<uint32_t>((40 + serial % 37) * rhythm * (1.0 + 0.05 * (day % 7)));
}

uint32_t TempPressAt(int32_t serial, uint32_t time) {
  // Temperature follows a 30-day sine of ±6 around 8 plus serial % 5, scaled to hundredths before
  // a fixed offset; the pressure term repeats every 400 hours, shifted by 7 per serial.
  double celsius = 8.0 + 6.0 * std::sin(time / 86400.0 * 2 * M_PI / 30.0) + serial % 5;
  auto t = static_cast<uint32_t>(std::lround(celsius * 100) + 4315);
  auto p =
      static_cast<uint32_t>(1013 + 1500 + (static_cast<uint32_t>(serial) * 7 + time / kHour) % 400);
  return TempPress(t, p);
}

// Running counters of one module; each call of WriteCounters starts again from these values.
struct Totals {
  uint32_t vk = 1000000, vw = 1000000, vc = 1050000;
};

// Day and hour archives of one module, written where the layout keeps them.
int WriteCounters(const Device& d, const std::string& moduleDir, const DemoBaseOptions& o) {
  // Both archives are built in memory and written to disk only after the last day.
  std::vector<uint8_t> day, hour;
  Totals total;
  // Hour records are numbered 1, 2, 3 and on across all days, while day records use dd + 1.
  int number = 0;
  for (int dd = 0; dd < o.days; ++dd) {
    uint32_t dayStart = o.firstDay + static_cast<uint32_t>(dd) * kDay;
    uint32_t dayVw = 0, dayVc = 0, dayVk = 0;
    for (int h = 0; h < 24; ++h) {
      uint32_t time = dayStart + static_cast<uint32_t>(h) * kHour;
      uint32_t flow = HourFlow(d.serial, h, dd);
      // Corrected volume is 5% more, rounded down by integer division: 56 gives 1176 / 20 = 58.
      uint32_t corrected = flow * 21 / 20;
      total.vk += flow;
      total.vw += flow;
      total.vc += corrected;
      dayVk += flow;
      dayVw += flow;
      dayVc += corrected;
      // k runs from 0.9970 to 0.9978 in steps of 0.0001, chosen by (serial + hour) % 9.
      float k = 0.9970f + 0.0001f * static_cast<float>((d.serial + h) % 9);
      uint32_t tp = TempPressAt(d.serial, time);
      ++number;
      if (d.v3x) {
        // Only hour 13 of each day carries a nonzero value in that field, and the value differs
        // between the two layouts.
        AppendRecord(hour, HourRecordV3x{number, time, total.vk, total.vw, total.vc, 0,
                                         static_cast<uint32_t>(h == 13 ? 125 : 0), tp, k});
      } else {
        AppendRecord(hour,
                     HourRecordV4x{number, time, total.vk, total.vw, total.vc, 0,
                                   static_cast<uint32_t>(h == 13 ? 3 : 0), tp, k},
                     d.serial);
      }
    }
    // A day record is stamped at the day's last second, 86399 s after dayStart.
    uint32_t closing = dayStart + kDay - 1;
    uint32_t tp = TempPressAt(d.serial, closing);
    if (d.v3x) {
      // The v3x day record takes the day's own sums dayVk, dayVw and dayVc after the global vk;
      // the v4x one takes all three running totals.
      AppendRecord(day, DayRecordV3x{dd + 1, closing, total.vk, dayVk, dayVw, dayVc, 0, 125, tp});
    } else {
      AppendRecord(day, DayRecordV4x{dd + 1, closing, total.vk, total.vw, total.vc, 0, 3, tp},
                   d.serial);
    }
  }
  // v3x archives go into the device directory itself, v4x ones into its "#m/" sub-directory.
  const std::string dir = d.v3x ? d.dir : moduleDir + "/";
  bool ok = WriteArchiveFile(dir + "Day.XBB", day) &&
            WriteArchiveFile(dir + (d.v3x ? "Houre.XBB" : "Hour.XBB"), hour);
  // Each day gives 24 hour records and one day record: 62 days make 1550 records.
  return ok ? o.days * 25 : -1;
}

// A few alarms with their clearing and a few parameter changes.
int WriteEvents(const Device& d, const std::string& moduleDir, const DemoBaseOptions& o) {
  struct Event {
    uint8_t code;
    uint32_t value;
  };
  // The twelve entries are used in turn by i % 12, so more than twelve events repeat them.
  const Event errors[] = {{0, 0},       {7, 2712},  {107, 2456}, {5, 25515},
                          {105, 27615}, {12, 1500}, {112, 4200}, {14, 0},
                          {51, 0},      {50, 0},    {1, 0},      {101, 2600}};
  const Event edits[] = {{17, 12345},  {18, 650000},    {24, 1},          {21, 0x43929333},
                         {48, 0x0006}, {51, 836200000}, {27, 0x3F8CCCCD}, {80, 2048},
                         {35, 0},      {71, 1},         {16, 1},          {63, 0}};
  std::vector<uint8_t> error, edit;
  for (int i = 0; i < o.eventsPerDevice; ++i) {
    // Events are spaced 5 days, 7 hours and 123 s apart, i.e. 457323 s, so event 1 lies at
    // firstDay + 457323.
    uint32_t time = o.firstDay + static_cast<uint32_t>(i) * (kDay * 5 + 7 * kHour + 123);
    const Event& e = errors[i % 12];
    const Event& c = edits[i % 12];
    uint32_t older = c.value / 2;
    if (d.v3x) {
      AppendRecord(error, ErrorRecordV3x{i + 1, time, e.code, e.value});
      // The edit follows its error by 60 s and gives half the new value as the old one.
      AppendRecord(edit, EditRecordV3x{i + 1, time + 60, c.code, c.value, older});
    } else {
      AppendRecord(error, ErrorRecordV4x{i + 1, time, e.code, e.value}, d.serial);
      AppendRecord(edit, EditRecordV4x{i + 1, time + 60, c.code, c.value, older}, d.serial);
    }
  }
  const std::string dir = d.v3x ? d.dir : moduleDir + "/";
  // v3x names its error archive Event.XBB, v4x Error.XBB.
  bool ok = WriteArchiveFile(dir + (d.v3x ? "Event.XBB" : "Error.XBB"), error) &&
            WriteArchiveFile(dir + "Edit.XBB", edit);
  // One error and one edit record per event.
  return ok ? 2 * o.eventsPerDevice : -1;
}

int WriteArchives(const Device& d, const DemoBaseOptions& o) {
  int records = 0;
  // A v3x device gets one set of archives whatever modules holds.
  int modules = d.v3x ? 1 : d.modules;
  for (int m = 0; m < modules; ++m) {
    const std::string moduleDir = d.dir + "#" + std::to_string(m);
    int counters = WriteCounters(d, moduleDir, o);
    int events = WriteEvents(d, moduleDir, o);
    // Stops at the first module whose files could not be written, dropping the records already
    // counted for this device.
    if (counters < 0 || events < 0) return -1;
    records += counters + events;
  }
  return records;
}

}  // namespace

DemoBase WriteDemoBase(const std::string& root, const DemoBaseOptions& o) {
  DemoBase result;
  // Both bases sit directly under root, which must therefore end with '/'.
  const std::string net = root + "BazaNet/";
  const std::string loger = root + "BazaLoger/";
  result.netqv = root + "NetQV.ini";
  // netqv is already set when this early failure returns.
  if (!MakeDirectories(net) || !MakeDirectories(loger)) {
    result.ok = false;
    return result;
  }
  WriteNetQV(result.netqv, net, loger);
  std::vector<Device> devices;
  for (int i = 0; i < o.networkDevices; ++i) {
    // The defaults give serials 1200, 1237 and 1274.
    int32_t serial = o.firstSerial + 37 * i;
    // By i % 3: 0 gives two modules, 1 one module, 2 a v3x device with one module; v3x is written
    // as type 1793, the others as 5.
    bool v3x = i % 3 == 2;
    int modules = i % 3 == 0 ? 2 : 1;
    std::string dir = MakeDeviceDirectory(net, "K19_" + std::to_string(serial));
    WriteDeviceReestr(dir, serial, v3x ? 1793 : 5, "05.09.26 08:15:42", modules,
                      "Gorgaz " + std::to_string(i + 1));
    // A v3x device gets a ModuleReestr.ini for "#0" only.
    for (int m = 0; m < (v3x ? 1 : modules); ++m) {
      WriteModuleReestr(dir + "#" + std::to_string(m),
                        "GRS-" + std::to_string(serial) + "-" + std::to_string(m + 1));
    }
    devices.push_back({dir, serial, v3x, modules});
  }
  for (int i = 0; i < o.loggerDevices; ++i) {
    // Logger serials start at 7700 whatever firstSerial is; they use the v4x layout with one
    // module and get no ModuleReestr.ini.
    int32_t serial = 7700 + i;
    std::string dir = MakeDeviceDirectory(loger, "Loger" + std::to_string(i + 1));
    WriteK19Reestr(dir, serial, 7, "04.09.26 23:59:00", "Logger " + std::to_string(i + 1),
                   "Kotelnaya-" + std::to_string(i + 1));
    devices.push_back({dir, serial, false, 1});
  }
  for (const Device& d : devices) {
    int records = WriteArchives(d, o);
    // A failed device clears ok, but the remaining devices are still written and its records are
    // not counted.
    if (records < 0)
      result.ok = false;
    else
      result.records += records;
  }
  // With the defaults, 3 network devices give 4 modules plus 1 logger module, each 62 × 25 + 24 =
  // 1574 records, so 7870 in all.
  return result;
}

}  // namespace k19
