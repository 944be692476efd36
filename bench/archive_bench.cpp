// Record lines per second of the four day and hour decoders, over a year of
// varied records (growing counters, changing temperature, pressure and K),
// each decoded from a fresh copy of its stored (scrambled) bytes as the
// record pump reads it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/records.h"
#include "demo/record_writer.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// The serial scrambles the v4x records when they are written and, set in the context, descrambles
// them when they are decoded; kStart is in device seconds.
constexpr int32_t kSerial = 40123;
constexpr size_t kRecords = 8760;  // a year of hours
constexpr uint32_t kStart = 836221500;

// kRecords records stored back to back, each `recordSize` bytes, as an archive file holds them.
struct Archive {
  size_t recordSize;
  std::vector<uint8_t> bytes;
};

// Counters that grow by a varying step, so the texts change length now and then.
struct Counters {
  // A fixed seed makes every run decode the same records.
  std::mt19937 random{2026};
  uint32_t vk = 1234567, vw = 98765, vc = 4321000, aw = 17, ac = 250;
  void Step() {
    vk += random() % 5000;
    vw += random() % 800;
    vc += random() % 9000;
    aw += random() % 3;
    ac += random() % 40;
  }
  uint32_t TempPress() {
    const uint32_t t = 4315 + 500 + random() % 2500;  // 5 °C .. 30 °C
    const uint32_t p = 1000 + random() % 60000;       // 0.1 .. 6.1 MPa
    return k19::TempPress(t, p);
  }
  float K() { return 0.9f + static_cast<float>(random() % 100000) * 1e-6f; }
};

// Records lie one hour apart. The v4x kinds are written scrambled with kSerial, the v3x kinds
// plain, and each recordSize matches that kind's layout size (52, 38, 58, 36). Any kind other than
// 0, 1 and 4 builds the v3x hour archive.
Archive MakeArchive(int kind) {
  Archive archive;
  Counters c;
  for (size_t i = 0; i < kRecords; ++i) {
    c.Step();
    const int32_t n = static_cast<int32_t>(i + 1);
    const uint32_t time = kStart + static_cast<uint32_t>(i) * 3600;
    switch (kind) {
      case 0:
        AppendRecord(archive.bytes,
                     DayRecordV4x{n, time, c.vk, c.vw, c.vc, c.aw, c.ac, c.TempPress()}, kSerial);
        archive.recordSize = 52;
        break;
      case 1:
        AppendRecord(archive.bytes,
                     HourRecordV4x{n, time, c.vk, c.vw, c.vc, c.aw, c.ac, c.TempPress(), c.K()},
                     kSerial);
        archive.recordSize = 38;
        break;
      case 4:
        // The v3x day deltas are cut from the counters by modulo, so they stay small while still
        // varying.
        AppendRecord(archive.bytes, DayRecordV3x{n, time, c.vk, c.vw % 5000, c.vc % 9000,
                                                 c.vk % 7000, c.aw * 37, c.ac * 11, c.TempPress()});
        archive.recordSize = 58;
        break;
      default:
        AppendRecord(archive.bytes, HourRecordV3x{n, time, c.vk, c.vw, c.vc, c.aw * 37, c.ac * 11,
                                                  c.TempPress(), c.K()});
        archive.recordSize = 36;
        break;
    }
  }
  return archive;
}

void DecodeLines(benchmark::State& state, int kind, int typeExport) {
  const Archive archive = MakeArchive(kind);
  DecodeContext ctx;
  ctx.SerialDevice = kSerial;
  ctx.TypeExport = ExportTypeOf(typeExport);
  ctx.DeviceName = "Boiler house 7";
  // The range spans 200 × 86400 s, which is 4800 hours, so records 0..4800 (4801 of 8760) are in
  // range. The rest are still formatted: RecordBytesLine builds the line and only returns false
  // for them.
  ctx.range = DateRange{kStart, kStart + 200 * 86400};
  // 64 bytes hold the largest record, the 58-byte v3x day record.
  uint8_t record[64];
  std::string line;
  size_t i = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::memcpy(record, archive.bytes.data() + i * archive.recordSize, archive.recordSize);
    benchmark::DoNotOptimize(RecordBytesLine(static_cast<uint32_t>(kind), record, ctx, line));
    // Counts the bytes of every formatted line, the out-of-range ones included.
    bytes += line.size();
    // Cycles through the archive again when the iterations outnumber the records.
    if (++i == kRecords) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ViewDay(benchmark::State& s) { DecodeLines(s, 0, 0); }
void BM_ViewHoure(benchmark::State& s) { DecodeLines(s, 1, 0); }
void BM_ViewDay_305(benchmark::State& s) { DecodeLines(s, 4, 0); }
void BM_ViewHoure_305(benchmark::State& s) { DecodeLines(s, 5, 0); }
void BM_ViewDay_SingleFile(benchmark::State& s) { DecodeLines(s, 0, 1); }

BENCHMARK(BM_ViewDay);
BENCHMARK(BM_ViewHoure);
BENCHMARK(BM_ViewDay_305);
BENCHMARK(BM_ViewHoure_305);
BENCHMARK(BM_ViewDay_SingleFile);

// The value texts alone, fast path against the defining computation.
void BM_VOLUME1(benchmark::State& state) {
  std::string out;
  uint32_t word = 1234567;
  for (auto _ : state) {
    out.clear();
    AppendVOLUME1(out, word, '.');
    benchmark::DoNotOptimize(out.data());
    // Stepping by 7919 keeps changing the digits, so the text's length varies too.
    word += 7919;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_VOLUME1_Reference(benchmark::State& state) {
  uint32_t word = 1234567;
  for (auto _ : state) {
    // Builds the same text by the defining computation, for comparing its speed with the fast path
    // above.
    benchmark::DoNotOptimize(reference::VOLUME1(word, '.'));
    word += 7919;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_Compressibility(benchmark::State& state) {
  std::string out;
  float k = 0.95f;
  for (auto _ : state) {
    out.clear();
    AppendCompressibility(out, k, '.');
    benchmark::DoNotOptimize(out.data());
    // Sweeps K from 0.95 up to 1.05 in small steps, then starts again.
    k = k < 1.05f ? k + 1.3e-6f : 0.95f;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_VOLUME1);
BENCHMARK(BM_VOLUME1_Reference);
BENCHMARK(BM_Compressibility);

}  // namespace
}  // namespace k19

BENCHMARK_MAIN();
