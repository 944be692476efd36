// Error and edit record lines of both layouts from whole records laid by hand
// (scrambled for the v4x layout), and what the descrambling leaves as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/record_layout.h"
#include "archive/records.h"
#include "demo/record_writer.h"
#include "platform/cp1251.h"

namespace k19 {
namespace {

constexpr uint32_t kJuly1 = 836221500;  // 01/07/26 11:45:00
// Its low byte 0x0D and second byte 0x0C are what the single-byte fields are XORed with.
constexpr uint32_t kSerial = 0x0A0B0C0D;
constexpr uint32_t kOne = 0x3F800000;   // 1.0f
constexpr uint32_t kHalf = 0x3F000000;  // 0.5f

std::string Blanks(size_t n) { return std::string(n, ' '); }

void Put32(std::vector<uint8_t>& b, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

DecodeContext Context(uint32_t serial, int language = 1, char sep = '.') {
  DecodeContext ctx;
  ctx.SerialDevice = static_cast<int32_t>(serial);
  // Language 1 gives the Russian catalogue texts and 0 the English ones, as the expected lines
  // show.
  ctx.language = static_cast<Language>(language);
  ctx.separator = sep;
  return ctx;
}

// Error record, v4x layout, scrambled with s: code 7 (pressure above Pmax), value 12345.
std::vector<uint8_t> ErrorV4xBytes(uint32_t s, uint8_t code = 7, uint32_t value = 12345) {
  // 22 bytes: words at 0, 4, 8 and 18 are XORed with s, bytes 12 and 13 with its low byte; s = 0
  // gives the descrambled form.
  std::vector<uint8_t> b(22);
  Put32(b, 0, 3 ^ s);
  Put32(b, 4, kJuly1 ^ s);
  Put32(b, 8, value ^ s);
  b[12] = code ^ static_cast<uint8_t>(s);
  b[13] = 0x11 ^ static_cast<uint8_t>(s);
  b[14] = 0x21;  // 14..17 are stored plain
  b[15] = 0x22;
  b[16] = 0x23;
  b[17] = 0x24;
  Put32(b, 18, 0x31323334 ^ s);
  return b;
}

// Edit record, v4x layout, scrambled with s: code 2 (KT), new 1.0f, old 0.5f.
std::vector<uint8_t> EditV4xBytes(uint32_t s, uint32_t newValue = kOne, uint32_t oldValue = kHalf) {
  // 20 bytes: bytes 16..18 are XORed with the low byte of s and byte 19 with its second byte.
  std::vector<uint8_t> b(20);
  Put32(b, 0, 9 ^ s);
  Put32(b, 4, kJuly1 ^ s);
  Put32(b, 8, newValue ^ s);
  Put32(b, 12, oldValue ^ s);
  b[16] = 2 ^ static_cast<uint8_t>(s);
  b[17] = 0x44 ^ static_cast<uint8_t>(s);
  b[18] = 0x66 ^ static_cast<uint8_t>(s);
  b[19] = 0x55 ^ static_cast<uint8_t>(s >> 8);
  return b;
}

// Error record, v3x layout: code 5 (temperature below Tmin), value 29315.
std::vector<uint8_t> ErrorV3xBytes() {
  // 30 bytes of 0xC3 filler, unscrambled: time at 4, value at 8, code at 12, count at 26; the
  // value 29315 prints as "20.00, `C".
  std::vector<uint8_t> b(30, 0xC3);
  Put32(b, 4, kJuly1);
  Put32(b, 8, 29315);
  b[12] = 5;
  Put32(b, 26, 4);
  return b;
}

std::vector<uint8_t> EditV3xBytes() {
  // 22 bytes of filler: time at 0, new value at 8, old at 12, code at 16, count at 18.
  std::vector<uint8_t> b(22, 0xC3);
  Put32(b, 0, kJuly1);
  Put32(b, 8, kOne);
  Put32(b, 12, kHalf);
  b[16] = 2;
  Put32(b, 18, 9);
  return b;
}

std::string Decode(uint32_t kind, std::vector<uint8_t> bytes, const DecodeContext& ctx) {
  std::string line = "the line of an earlier record";
  RecordBytesLine(kind, bytes.data(), ctx, line);
  return line;
}

const std::string& PressureAbovePmaxLine() {
  // The function-local static is built once; the value 12345 prints as "1.2345, MПa".
  static const std::string line = "3      ; 01/07/26 11:45:00 ; " +
                                  W(" [ P > P max ] Авария : Давление больше Pmax,") + Blanks(25) +
                                  " ; " + W("1.2345, MПa") + Blanks(9) + " ; ";
  return line;
}

std::string KtEditTail() {
  // The message is padded to its column, and the new and old values print with six decimals and
  // nine blanks after them.
  return W(" Установлен  KT ") + Blanks(54) + " ; 1.000000" + Blanks(9) + " ; 0.500000" +
         Blanks(9) + " ; ";
}

TEST(ErrorRecord, V4xScrambledRecordLine) {
  EXPECT_EQ(Decode(kinds::kError, ErrorV4xBytes(kSerial), Context(kSerial)), PressureAbovePmaxLine());
}

TEST(ErrorRecord, V4xDescramblingLeavesBytes14To17AsStored) {
  std::vector<uint8_t> b = ErrorV4xBytes(kSerial);
  // XOR with the same serial undoes the scrambling, so only the plain bytes 14..17 must come out
  // as stored.
  ScrambleErrorV4x(b.data(), static_cast<uint32_t>(kSerial));
  EXPECT_EQ(b, ErrorV4xBytes(0));
}

TEST(ErrorRecord, TheDecoderLeavesTheRecordBytesAsTheyAre) {
  std::vector<uint8_t> b = ErrorV4xBytes(kSerial);
  std::string line;
  RecordBytesLine(kinds::kError, b.data(), Context(kSerial), line);
  EXPECT_EQ(b, ErrorV4xBytes(kSerial));
}

TEST(ErrorRecord, V3xRecordLine) {
  EXPECT_EQ(Decode(kinds::kError305, ErrorV3xBytes(), Context(kSerial)),
            "4      ; 01/07/26 11:45:00 ; " +
                W(" [ T < T min ] Авария : Температура меньше Tmin,") + Blanks(22) +
                " ; 20.00, `C" + Blanks(11) + " ; ");
}

TEST(ErrorRecord, LanguageAndSeparatorReachTheCatalogue) {
  // Language 0 and ',' reach the message catalogue: English text and "1,2345".
  EXPECT_EQ(Decode(kinds::kError, ErrorV4xBytes(kSerial), Context(kSerial, 0, ',')),
            "3      ; 01/07/26 11:45:00 ;  [ P > P max ] Mistake : Pressure more Pmax," +
                Blanks(26) + " ; 1,2345, MPa" + Blanks(9) + " ; ");
}

TEST(ErrorRecord, SameCodeAndValueGiveTheSameTextsInBothLayouts) {
  std::vector<uint8_t> v3x = ErrorV3xBytes();
  // With code, value and count of the v4x record, the v3x line must be identical, so both layouts
  // share one catalogue.
  v3x[12] = 7;
  Put32(v3x, 8, 12345);
  Put32(v3x, 26, 3);
  EXPECT_EQ(Decode(kinds::kError305, v3x, Context(0)), PressureAbovePmaxLine());
}

TEST(EditRecord, V4xScrambledRecordLine) {
  EXPECT_EQ(Decode(kinds::kEdit, EditV4xBytes(kSerial), Context(kSerial)),
            "9      ; 01/07/26 11:45:00 ; " + KtEditTail());
}

TEST(EditRecord, V4xDescramblingUsesLowByteAndLowHalfWhereStated) {
  std::vector<uint8_t> b = EditV4xBytes(kSerial);
  ScrambleEditV4x(b.data(), static_cast<uint32_t>(kSerial));
  EXPECT_EQ(b, EditV4xBytes(0));
}

TEST(EditRecord, V3xRecordLineHasNoBlankAfterTheTimestamp) {
  EXPECT_EQ(Decode(kinds::kEdit305, EditV3xBytes(), Context(kSerial)),
            "9      ; 01/07/26 11:45:00; " + KtEditTail());
}

TEST(EditRecord, EqualNewAndOldValuesGiveEqualColumns) {
  EXPECT_EQ(Decode(kinds::kEdit, EditV4xBytes(kSerial, kHalf, kHalf), Context(kSerial)),
            "9      ; 01/07/26 11:45:00 ; " + W(" Установлен  KT ") + Blanks(54) + " ; 0.500000" +
                Blanks(9) + " ; 0.500000" + Blanks(9) + " ; ");
}

TEST(EditRecord, MessageLongerThanItsColumnIsWrittenWhole) {
  std::vector<uint8_t> b = EditV3xBytes();
  // Code 252's message is longer than its column and written whole; the new and old columns hold
  // only 17 blanks each.
  b[16] = 252;
  EXPECT_EQ(Decode(kinds::kEdit305, b, Context(0, 0)),
            "9      ; 01/07/26 11:45:00;               new Config  "
            "A[-]U[-]K[-]PTLi[-]PaTa[-]TLi[-]PLi[-]45L[-]LP[-]D[-]E2Hz[-] ; " +
                Blanks(17) + " ; " + Blanks(17) + " ; ");
}

TEST(EventRecords, PlaceholderTimestamps) {
  std::vector<uint8_t> error = ErrorV3xBytes();
  // 0xFFFFFFFF as time gives the placeholder; the first 29 characters cover the count and
  // timestamp columns.
  Put32(error, 4, 0xFFFFFFFF);
  const std::string line = Decode(kinds::kError305, error, Context(0));
  EXPECT_EQ(line.substr(0, 29), "4      ; --/--/-- --:--:-- ; ");
  std::vector<uint8_t> edit = EditV3xBytes();
  Put32(edit, 0, 0);
  EXPECT_EQ(Decode(kinds::kEdit305, edit, Context(0)), "9      ; --/--/-- --:--:--; " + KtEditTail());
}

// The record writer lays and scrambles the bytes the way they are stored.
TEST(EventRecords, WriterMatchesTheStoredBytes) {
  // With fill 0x5A the writer must XOR fill bytes too: error byte 13 and edit bytes 17..18 with
  // the low byte 0x0D, edit byte 19 with 0x0C, while error bytes 14..17 stay plain fill.
  std::vector<uint8_t> error(22, 0x5A);
  Put32(error, 0, 3 ^ kSerial);
  Put32(error, 4, kJuly1 ^ kSerial);
  Put32(error, 8, 12345 ^ kSerial);
  error[12] = 7 ^ 0x0D;
  error[13] = 0x5A ^ 0x0D;
  Put32(error, 18, 0x5A5A5A5A ^ kSerial);
  EXPECT_EQ(RecordBytes(ErrorRecordV4x{3, kJuly1, 7, 12345, 0x5A}, kSerial), error);

  std::vector<uint8_t> edit(20, 0x5A);
  Put32(edit, 0, 9 ^ kSerial);
  Put32(edit, 4, kJuly1 ^ kSerial);
  Put32(edit, 8, kOne ^ kSerial);
  Put32(edit, 12, kHalf ^ kSerial);
  edit[16] = 2 ^ 0x0D;
  edit[17] = 0x5A ^ 0x0D;
  edit[18] = 0x5A ^ 0x0D;
  edit[19] = 0x5A ^ 0x0C;
  EXPECT_EQ(RecordBytes(EditRecordV4x{9, kJuly1, 2, kOne, kHalf, 0x5A}, kSerial), edit);

  EXPECT_EQ(RecordBytes(ErrorRecordV3x{4, kJuly1, 5, 29315, 0xC3}), ErrorV3xBytes());
  EXPECT_EQ(RecordBytes(EditRecordV3x{9, kJuly1, 2, kOne, kHalf, 0xC3}), EditV3xBytes());
}

}  // namespace
}  // namespace k19
