// Error and edit record lines per second: the decoders with their catalogue
// look-ups, over archives of mixed event codes and value words; and the
// number-form value texts of the catalogue alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/records.h"
#include "catalogue/catalogue.h"
#include "demo/record_writer.h"

namespace k19 {
namespace {

constexpr int32_t kSerial = 40123;
constexpr size_t kRecords = 4096;
constexpr uint32_t kStart = 836221500;

constexpr uint8_t kErrorCodes[] = {0,   1,   2,   3,   5,   7,   9,   11,  12,  14,
                                   15,  17,  50,  51,  52,  55,  56,  101, 102, 103,
                                   105, 107, 109, 111, 112, 152, 153, 155, 156, 200};
constexpr uint8_t kEditCodes[] = {2,  3,  10, 12, 15, 16, 17, 18, 19,  21,  23,  24, 25, 26,
                                  27, 29, 33, 34, 35, 38, 42, 44, 48,  51,  55,  59, 61, 63,
                                  65, 71, 73, 78, 79, 80, 81, 84, 152, 155, 252, 254};

// Copies the float's bit pattern into a word with memcpy, which avoids reading one type through a
// pointer to another; for example, 1.0f gives the word whose bits are that float's.
uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// A plausible value word: a float parameter, a counter, a small setting or a time.
uint32_t ValueWord(std::mt19937& random) {
  // The generator's output modulo 4 picks one of the four word shapes, so each shape turns up in
  // about a quarter of the records.
  switch (random() % 4) {
    case 0:
      return FloatBits(0.5f + static_cast<float>(random() % 30000) * 0.01f);
    case 1:
      return random() % 2000000;
    case 2:
      return random() % 256;
    default:
      // A time word lies between kStart and kStart + 29,999,999.
      return kStart + random() % 30000000;
  }
}

struct Archive {
  size_t recordSize;
  std::vector<uint8_t> bytes;
};

Archive MakeArchive(int kind) {
  // A fixed seed makes every run decode the same archive. Each kind restarts from this seed, but
  // error kinds draw one more number per record, so their sequences part after the first record.
  std::mt19937 random(1993);
  Archive archive;
  for (size_t i = 0; i < kRecords; ++i) {
    const int32_t n = static_cast<int32_t>(i + 1);
    const uint32_t time = kStart + static_cast<uint32_t>(i) * 977;
    // Both codes and both value words are drawn for every record, whatever the kind, so only the
    // append below differs between kinds.
    const uint8_t errorCode = kErrorCodes[random() % std::size(kErrorCodes)];
    const uint8_t editCode = kEditCodes[random() % std::size(kEditCodes)];
    const uint32_t a = ValueWord(random);
    const uint32_t b = ValueWord(random);
    // The kind sets the record type and its size in bytes. For example, kind 2 gives 22-byte
    // ErrorRecordV4x records, kind 3 gives 20-byte EditRecordV4x records, kind 6 gives 30-byte
    // ErrorRecordV3x records, and any other kind gives 22-byte EditRecordV3x records.
    switch (kind) {
      case 2:
        AppendRecord(archive.bytes,
                     ErrorRecordV4x{n, time, errorCode, static_cast<uint32_t>(random() % 400000)},
                     kSerial);
        // recordSize is the stride DecodeLines steps by, so it must equal the bytes AppendRecord
        // writes for this record type.
        archive.recordSize = 22;
        break;
      case 3:
        AppendRecord(archive.bytes, EditRecordV4x{n, time, editCode, a, b}, kSerial);
        archive.recordSize = 20;
        break;
      case 6:
        AppendRecord(archive.bytes,
                     ErrorRecordV3x{n, time, errorCode, static_cast<uint32_t>(random() % 400000)});
        archive.recordSize = 30;
        break;
      default:
        AppendRecord(archive.bytes, EditRecordV3x{n, time, editCode, a, b});
        archive.recordSize = 22;
        break;
    }
  }
  return archive;
}

void DecodeLines(benchmark::State& state, int kind) {
  const Archive archive = MakeArchive(kind);
  DecodeContext ctx;
  ctx.SerialDevice = kSerial;
  // Each record is first copied into this buffer, so the timed step includes the copy. 64 bytes
  // holds the largest size set above, which is 30.
  uint8_t record[64];
  std::string line;
  size_t i = 0;
  for (auto _ : state) {
    // Record i starts at i × recordSize. For example, for kind 2 the last record, 4095, starts at
    // byte 90,090.
    std::memcpy(record, archive.bytes.data() + i * archive.recordSize, archive.recordSize);
    benchmark::DoNotOptimize(RecordBytesLine(static_cast<uint32_t>(kind), record, ctx, line));
    // The index wraps after kRecords, so a long run cycles through the same 4096 records.
    if (++i == kRecords) i = 0;
  }
  // One decoded line per iteration, so items per second are lines per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_ViewERROR(benchmark::State& s) { DecodeLines(s, 2); }
void BM_ViewEDIT(benchmark::State& s) { DecodeLines(s, 3); }
void BM_ViewERROR_305(benchmark::State& s) { DecodeLines(s, 6); }
void BM_ViewEDIT_305(benchmark::State& s) { DecodeLines(s, 7); }

// The value texts alone, for the codes with a number form and words of their
// real ranges: pressures, temperatures and flows of error records; float
// settings, kelvin floats and scaled words of edit records.
struct ValueInput {
  uint8_t code;
  uint32_t word;
};

std::vector<ValueInput> ErrorNumberInputs() {
  std::mt19937 random(1994);
  constexpr uint8_t kPressure[] = {3, 7, 101, 152};
  constexpr uint8_t kTemperature[] = {5, 9, 17, 102};
  constexpr uint8_t kFlow[] = {11, 12, 55, 111};
  std::vector<ValueInput> inputs;
  for (size_t i = 0; i < kRecords; ++i) {
    // The inputs cycle pressure, temperature and flow. Of the 4096 inputs, 1366 are pressures and
    // 1365 each are temperatures and flows.
    switch (i % 3) {
      case 0:
        inputs.push_back({kPressure[random() % 4], static_cast<uint32_t>(random() % 120000)});
        break;
      case 1:
        inputs.push_back(
            {kTemperature[random() % 4], static_cast<uint32_t>(22315 + random() % 12000)});
        break;
      default:
        inputs.push_back({kFlow[random() % 4], static_cast<uint32_t>(random() % 2000000)});
        break;
    }
  }
  return inputs;
}

std::vector<ValueInput> EditNumberInputs() {
  std::mt19937 random(1995);
  constexpr uint8_t kFloats[] = {2, 10, 12, 15, 19, 27, 29, 33, 59, 84};
  constexpr uint8_t kKelvin[] = {21, 22, 34};
  constexpr uint8_t kScaled[] = {17, 18, 78, 152, 155};
  std::uniform_real_distribution<float> setting(0.0f, 10.0f);
  std::uniform_real_distribution<float> kelvin(223.15f, 343.15f);
  std::vector<ValueInput> inputs;
  for (size_t i = 0; i < kRecords; ++i) {
    switch (i % 3) {
      case 0:
        // The word passed on is the bit pattern of a float drawn from 0 to 10.
        inputs.push_back({kFloats[random() % 10], FloatBits(setting(random))});
        break;
      case 1:
        // The word is the bit pattern of a float drawn from 223.15 to 343.15.
        inputs.push_back({kKelvin[random() % 3], FloatBits(kelvin(random))});
        break;
      default:
        inputs.push_back({kScaled[random() % 5], static_cast<uint32_t>(random() % 2000000)});
        break;
    }
  }
  return inputs;
}

void ValueTexts(benchmark::State& state, const std::vector<ValueInput>& inputs,
                std::string (*text)(uint8_t, uint32_t, Language, char)) {
  size_t i = 0;
  for (auto _ : state) {
    const ValueInput& input = inputs[i];
    benchmark::DoNotOptimize(
        text(input.code, input.word, Language::English, (i & 1) != 0 ? ',' : '.'));
    // The index wraps at the end of the inputs, so every input is used again in the same order.
    if (++i == inputs.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_DATAErrorLog_Numbers(benchmark::State& s) {
  ValueTexts(s, ErrorNumberInputs(), DATAErrorLog);
}
void BM_DATAEditLog_Numbers(benchmark::State& s) { ValueTexts(s, EditNumberInputs(), DATAEditLog); }

BENCHMARK(BM_ViewERROR);
BENCHMARK(BM_ViewEDIT);
BENCHMARK(BM_ViewERROR_305);
BENCHMARK(BM_ViewEDIT_305);
BENCHMARK(BM_DATAErrorLog_Numbers);
BENCHMARK(BM_DATAEditLog_Numbers);

}  // namespace
}  // namespace k19

BENCHMARK_MAIN();
