// Header lines of the CSV files, byte for byte, and the file handling of
// CreateLogFiles on an in-memory file system (and once on the real one).
#include "archive/csv_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "archive/records.h"
#include "demo/record_writer.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "support/fault_injector.h"

namespace k19 {
namespace {

using testing::Fail;
using testing::FaultInjector;
using testing::Op;
using testing::Short;

const std::string kNow = "01.07.26 11:45:00";

// Expected padded columns are written as a label plus Blanks of the padding width, e.g. " message
// edit" + Blanks(58), so the width stays visible in the test.
std::string Blanks(size_t n) { return std::string(n, ' '); }

// kind is the record kind index 0..7 and typeExport is the integer that ExportTypeOf maps to an
// export type; line is the whole header without its line ending.
struct HeaderCase {
  int kind;
  int typeExport;
  std::string line;
};

class Header : public ::testing::TestWithParam<HeaderCase> {};

// The comparison is byte for byte, so any change of a label's padding or of a blank before a
// semicolon fails here.
TEST_P(Header, WholeLine) {
  EXPECT_EQ(HeaderLine(GetParam().kind, ExportTypeOf(GetParam().typeExport), kNow),
            GetParam().line);
}

const std::string kDayV4xHeader =
    "v4x 001; 01.07.26 11:45:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; AW_GLOBAL  ; AC_GLOBAL  "
    "; Temp   ; Press  ;";
// The v3x edit header alone has no blank between the timestamp and its semicolon ("11:45:00;"),
// which matches the v3x edit record lines checked in event_records_test.
const std::string kEditV3xHeader = "v3x 001; 01.07.26 11:45:00;  message edit" + Blanks(58) +
                                   ";  new data         ;  old data         ;";
// The single-file header is expected for kind 0 and for kind 7 alike, so with that export type the
// header does not depend on the kind.
const std::string kSingleHeader = "Number ;Line" + Blanks(48) +
                                  "; Date       ; Time     ; Value( VC_GLOBAL not include error "
                                  "converted volume  )  ";

// All eight kinds are covered with typeExport 0; typeExport 1 gives the single-file header for
// kinds 0 and 7; typeExport 2 for kind 3 gives the same line as typeExport 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Header,
    ::testing::Values(
        HeaderCase{0, 0, kDayV4xHeader},
        HeaderCase{1, 0,
                   "v4x 001; 01.07.26 11:45:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; "
                   "AW_GLOBAL  ; AC_GLOBAL  ; Temp   ; Press  ;  K       ;"},
        HeaderCase{
            2, 0,
            "v4x 001; 01.07.26 11:45:00 ;  message" + Blanks(63) + "; data                 ;"},
        HeaderCase{3, 0,
                   "v4x 001; 01.07.26 11:45:00 ;  message edit" + Blanks(58) +
                       ";  new data         ;  old data         ;"},
        HeaderCase{4, 0,
                   "v3x 001; 01.07.26 11:45:00 ; VK_GLOBAL  ; VK_DELTA   ; VW_DELTA   ; "
                   "VC_DELTA   ; AW_DELTA   ; AC_DELTA   ; Temp   ; Press  ;"},
        HeaderCase{5, 0,
                   "v3x 001; 01.07.26 11:45:00 ; VK_GLOBAL  ; VW_GLOBAL  ; VC_GLOBAL  ; "
                   "AW_DELTA   ; AC_DELTA   ; Temp   ; Press  ;  K       ;"},
        HeaderCase{
            6, 0,
            "v3x 001; 01.07.26 11:45:00 ;  message" + Blanks(63) + "; data                 ;"},
        HeaderCase{7, 0, kEditV3xHeader}, HeaderCase{0, 1, kSingleHeader},
        HeaderCase{7, 1, kSingleHeader},
        HeaderCase{3, 2,
                   "v4x 001; 01.07.26 11:45:00 ;  message edit" + Blanks(58) +
                       ";  new data         ;  old data         ;"}));

TEST(Header, Lengths) {
  // Indexed by kind; these lengths guard the widths separately from the text cases, e.g. kind 0 is
  // 111 characters and the single-file header 142.
  const size_t expected[8] = {111, 122, 124, 141, 124, 122, 124, 140};
  for (uint32_t kind = 0; kind < 8; ++kind) {
    EXPECT_EQ(HeaderLine(kind, ExportType::FilePerArchive, kNow).size(), expected[kind]) << kind;
  }
  EXPECT_EQ(HeaderLine(0, ExportType::SingleFile, kNow).size(), 142u);
}

std::vector<size_t> Semicolons(const std::string& text) {
  // Positions of each ';' in ascending order: two lines have the same column layout exactly when
  // these vectors are equal.
  std::vector<size_t> at;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ';') at.push_back(i);
  }
  return at;
}

// Each label is as wide as the column it heads: with values of ordinary width
// the semicolons of a record line stand under those of its header.
TEST(Header, ColumnsLineUpWithRecordLines) {
  DecodeContext ctx;
  // 77 is also the serial the v4x rows are written with, so descrambling yields the written
  // values; the v3x rows are written without a serial.
  ctx.SerialDevice = 77;
  struct Row {
    uint32_t kind;
    std::vector<uint8_t> bytes;
  };
  // The same packed temperature and pressure word goes into both day and hour records of both
  // layouts.
  const uint32_t tp = TempPress(6315, 1013);
  // Rows are in kind order 0..7 with values of ordinary width, so no printed value outgrows its
  // column and shifts the later semicolons.
  const Row rows[] = {
      {0, RecordBytes(DayRecordV4x{1, 836221500, 1, 2, 3, 4, 5, tp}, 77)},
      {1, RecordBytes(HourRecordV4x{1, 836221500, 1, 2, 3, 4, 5, tp, 0.99f}, 77)},
      {2, RecordBytes(ErrorRecordV4x{1, 836221500, 7, 12345}, 77)},
      {3, RecordBytes(EditRecordV4x{1, 836221500, 2, 0x3F800000, 0x3F000000}, 77)},
      {4, RecordBytes(DayRecordV3x{1, 836221500, 1, 2, 3, 4, 5, 6, tp})},
      {5, RecordBytes(HourRecordV3x{1, 836221500, 1, 2, 3, 4, 5, tp, 0.99f})},
      {6, RecordBytes(ErrorRecordV3x{1, 836221500, 7, 12345})},
      {7, RecordBytes(EditRecordV3x{1, 836221500, 2, 0x3F800000, 0x3F000000})},
  };
  for (const Row& row : rows) {
    std::vector<uint8_t> bytes = row.bytes;
    std::string line;
    RecordBytesLine(row.kind, bytes.data(), ctx, line);
    std::vector<size_t> header = Semicolons(HeaderLine(row.kind, ExportType::FilePerArchive, kNow));
    std::vector<size_t> record = Semicolons(line);
    // On a mismatch the kind, the header and the record line are printed one above the other, so
    // the shifted column can be seen.
    EXPECT_EQ(record, header) << row.kind << "\n"
                              << HeaderLine(row.kind, ExportType::FilePerArchive, kNow) << "\n"
                              << line;
  }
}

// The files of the in-memory layer as texts, to compare with the expected ones.
std::map<std::string, std::string> Texts(const MemoryFileSystem& memory) {
  // Comparing the whole map also proves no other file exists, e.g. that the earlier .csv is gone
  // after its content moved to .OLD.
  std::map<std::string, std::string> texts;
  for (const auto& [path, bytes] : memory.Files())
    texts[path] = std::string(bytes.begin(), bytes.end());
  return texts;
}

class CreateLogFilesTest : public ::testing::Test {
 protected:
  // The export directories the cases name.
  void SetUp() override {
    // Both export directories must exist before a call; the dotted one serves the name-splitting
    // case.
    memory_.AddDirectory("/exp");
    memory_.AddDirectory("/ex.p");
  }
  CreateLogFilesInput Input(int typeExport = 0, uint32_t kind = 0) {
    // Defaults: the day file name with its .csv extension, directory "/exp/", serial 1234 and
    // kNow.
    return CreateLogFilesInput{kind, "/exp/1234#0_DayLog.csv", "/exp/",
                               1234, ExportTypeOf(typeExport), kNow};
  }
  // map::at throws when the file is absent, which fails the test instead of comparing against an
  // empty text.
  std::string Text(const std::string& path) const { return Texts(memory_).at(path); }
  // The calls that create, delete or rename a file, in order.
  std::vector<std::string> Operations() const {
    // Reads and writes are filtered out, so the journal holds entries such as "create
    // /exp/1234#0_DayLog.tmp".
    return fs_.Journal({Op::Create, Op::Delete, Op::Rename});
  }

  MemoryFileSystem memory_;
  // Files laid by memory_.AddFile bypass fs_, so setup never shows in Operations() and fault rules
  // only touch the calls under test.
  FaultInjector fs_{memory_};  // what CreateLogFiles is given
  // A fresh day .tmp holds exactly the header and a CRLF line ending.
  const std::string dayHeader_ = kDayV4xHeader + "\r\n";
};

TEST_F(CreateLogFilesTest, EarlierCsvAndOldBecomeOneOld) {
  memory_.AddFile("/exp/1234#0_DayLog.csv", "earlier export");
  memory_.AddFile("/exp/1234#0_DayLog.OLD", "export before that");
  // Expected: the earlier .csv replaces the .OLD, whose old content is lost; the .csv itself is
  // gone and the returned name swaps .csv for .tmp.
  const CreateLogFilesResult r = CreateLogFiles(fs_, Input());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.ExportFileName, "/exp/1234#0_DayLog.tmp");
  // The control log line has two blanks before "K19" and ends with the serial.
  EXPECT_EQ(r.controlLogLine, " info: create /exp/1234#0_DayLog.tmp  K19 1234");
  const std::map<std::string, std::string> expected = {
      {"/exp/1234#0_DayLog.OLD", "earlier export"},
      {"/exp/1234#0_DayLog.tmp", dayHeader_},
  };
  EXPECT_EQ(Texts(memory_), expected);
  // No handle may stay open once the header is written.
  EXPECT_EQ(memory_.OpenHandles(), 0u);
}

TEST_F(CreateLogFilesTest, NoEarlierExportTouchesNoOld) {
  const CreateLogFilesResult r = CreateLogFiles(fs_, Input());
  EXPECT_TRUE(r.ok);
  // With no earlier .csv nothing is deleted or renamed: creating the .tmp is the only journaled
  // operation.
  EXPECT_EQ(Operations(), std::vector<std::string>{"create /exp/1234#0_DayLog.tmp"});
  EXPECT_EQ(Text("/exp/1234#0_DayLog.tmp"), dayHeader_);
}

TEST_F(CreateLogFilesTest, TmpOfAnInterruptedExportIsTruncated) {
  // A 500-byte leftover must be overwritten, not appended to: the file ends up holding only the
  // header.
  memory_.AddFile("/exp/1234#0_DayLog.tmp", std::string(500, 'x'));
  CreateLogFiles(fs_, Input());
  EXPECT_EQ(Text("/exp/1234#0_DayLog.tmp"), dayHeader_);
}

TEST_F(CreateLogFilesTest, HeaderOfTheKind) {
  // Kind 7 chooses the v3x edit header; the name's own kind part plays no role, and the negative
  // serial prints with its sign as "K19 -5".
  CreateLogFilesInput in = Input(0, 7);
  in.ExportFileName = "/exp/77#1_EditLog.csv";
  in.SerialDevice = -5;
  const CreateLogFilesResult r = CreateLogFiles(fs_, in);
  EXPECT_EQ(r.ExportFileName, "/exp/77#1_EditLog.tmp");
  EXPECT_EQ(r.controlLogLine, " info: create /exp/77#1_EditLog.tmp  K19 -5");
  EXPECT_EQ(Text("/exp/77#1_EditLog.tmp"), kEditV3xHeader + "\r\n");
}

TEST_F(CreateLogFilesTest, SingleFileGetsOneHeaderAndNoOld) {
  // In single-file mode the output name is export_data.tmp in exportDir whatever ExportFileName
  // says, and an earlier export_data.csv is neither renamed nor turned into an .OLD.
  memory_.AddFile("/exp/export_data.csv", "an earlier combined file");
  const CreateLogFilesResult first = CreateLogFiles(fs_, Input(1, 0));
  // The .tmp is rewritten outside the journal with a record line after the header, as an export in
  // progress would leave it.
  memory_.AddFile("/exp/export_data.tmp", Text("/exp/export_data.tmp") + "a record line\r\n");
  // The second call finds the .tmp present and leaves it as is, so the record line survives, the
  // header appears once and only the first call's create is journaled.
  const CreateLogFilesResult second = CreateLogFiles(fs_, Input(1, 1));
  EXPECT_TRUE(first.ok);
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(first.ExportFileName, "/exp/export_data.tmp");
  EXPECT_EQ(second.ExportFileName, "/exp/export_data.tmp");
  EXPECT_EQ(second.controlLogLine, " info: create /exp/export_data.tmp  K19 1234");
  const std::map<std::string, std::string> expected = {
      {"/exp/export_data.csv", "an earlier combined file"},
      {"/exp/export_data.tmp", kSingleHeader + "\r\na record line\r\n"},
  };
  EXPECT_EQ(Texts(memory_), expected);
  EXPECT_EQ(Operations(), std::vector<std::string>{"create /exp/export_data.tmp"});
}

TEST_F(CreateLogFilesTest, FileThatCannotBeCreatedIsReported) {
  // Every create fails: ok turns false, yet the control log line still names the .tmp and no
  // handle is left open.
  fs_.Add(Fail(Op::Create, "*").Always());
  const CreateLogFilesResult r = CreateLogFiles(fs_, Input());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.controlLogLine, " info: create /exp/1234#0_DayLog.tmp  K19 1234");
  EXPECT_EQ(memory_.OpenHandles(), 0u);
}

TEST_F(CreateLogFilesTest, HeaderWrittenShortIsReported) {
  // The 111-character header plus CRLF is 113 bytes, more than one write takes; the expected false
  // shows a short write counts as a failure.
  fs_.Add(Short(Op::Write, "*", 40));  // bytes a write takes at most
  const CreateLogFilesResult r = CreateLogFiles(fs_, Input());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(memory_.OpenHandles(), 0u);
}

TEST_F(CreateLogFilesTest, NameWithoutExtensionOrWithDotsInDirectory) {
  // Only the extension of the last path component is replaced: no extension gets ".tmp" appended,
  // "a.b.csv" becomes "a.b.tmp", and the dot in "/ex.p/" is left alone.
  CreateLogFilesInput in = Input();
  in.exportDir = "/ex.p/";
  in.ExportFileName = "/ex.p/1234#0_DayLog";
  EXPECT_EQ(CreateLogFiles(fs_, in).ExportFileName, "/ex.p/1234#0_DayLog.tmp");
  in.ExportFileName = "/ex.p/a.b.csv";
  EXPECT_EQ(CreateLogFiles(fs_, in).ExportFileName, "/ex.p/a.b.tmp");
}

// The worked example on the real file system.
TEST(CreateLogFilesNative, EarlierCsvAndOldOnDisk) {
  char pattern[] = "/tmp/k19_csv_XXXXXX";
  // mkdtemp overwrites the XXXXXX in place and creates the directory, so pattern then holds its
  // path.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = std::string(pattern) + "/";
  // Each temporary ofstream is closed at the end of its statement, so both files are on disk
  // before CreateLogFiles runs.
  std::ofstream(dir + "1234#0_DayLog.csv") << "earlier export";
  std::ofstream(dir + "1234#0_DayLog.OLD") << "export before that";
  NativeFileSystem fs;
  const CreateLogFilesResult r =
      CreateLogFiles(fs, CreateLogFilesInput{0, dir + "1234#0_DayLog.csv", dir, 1234,
                                             ExportType::FilePerArchive, kNow});
  auto read = [](const std::string& path) {
    // Binary mode keeps the CRLF of the header as written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.ExportFileName, dir + "1234#0_DayLog.tmp");
  EXPECT_EQ(read(dir + "1234#0_DayLog.OLD"), "earlier export");
  EXPECT_EQ(read(dir + "1234#0_DayLog.tmp"), kDayV4xHeader + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "1234#0_DayLog.csv"));
  // Failed EXPECTs do not return early, so the directory is removed on every path past the mkdtemp
  // check.
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace k19
