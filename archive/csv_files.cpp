// Header lines of the CSV export files, each label as wide as the record-line
// column it heads, and the creation of the ".tmp" file an archive goes to.
#include "archive/csv_files.h"

#include "archive/archive_kinds.h"
#include "values/padding.h"
#include "values/value_text.h"

namespace k19 {
namespace {

// The single-file type uses this one header for every archive kind; each label is padded to the
// width of the column it heads and has no closing text.
constexpr Label kSingleFileLabels[] = {
    {"Number ", 7, ""},
    {";Line", 53, ""},
    {"; Date", 13, ""},
    {"; Time", 11, ""},
    {"; Value( VC_GLOBAL not include error converted volume  )", 58, ""},
};

// Padding counts from where this label starts, so its width covers only its own text and not the
// labels already in the line.
void AppendLabel(std::string& out, const Label& label) {
  const size_t start = out.size();
  out += label.text;
  PadFrom(out, start, label.width);
  out += label.closing;
}

}  // namespace

// The name without its directory and last extension: "dir/a.b.csv" gives "a.b", and a name with no
// dot is kept whole.
std::string FileStem(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The other types start with the kind's tag, "; ", the time text and the kind's afterNow text,
// then the labels; the single-file type ignores `now`.
std::string HeaderLine(uint32_t kind, ExportType typeExport, const std::string& now) {
  std::string line;
  if (typeExport == ExportType::SingleFile) {
    for (const Label& label : kSingleFileLabels) AppendLabel(line, label);
    return line;
  }
  const HeaderLayout& header = KindInfo(kind).header;
  line += header.tag;
  line += "; ";
  line += now;
  line += header.afterNow;
  for (size_t i = 0; i < header.labelCount; ++i) AppendLabel(line, header.labels[i]);
  return line;
}

CreateLogFilesResult CreateLogFiles(FileSystem& fs, const CreateLogFilesInput& in) {
  return CreateLogFiles(fs, in, HeaderLine(in.kind, in.TypeExport, in.now));
}

// With no header, nothing is written, and ok then depends on a zero-byte write returning 0.
CreateLogFilesResult CreateLogFiles(FileSystem& fs, const CreateLogFilesInput& in,
                                    const std::optional<std::string>& header) {
  CreateLogFilesResult result;
  FileHandle handle = kNoHandle;
  if (in.TypeExport == ExportType::SingleFile) {
    // The combined file is continued as it is, without a second header.
    result.ExportFileName = in.exportDir + in.combinedStem + ".tmp";
    // The header goes only into a file created here; an existing combined ".tmp" is left
    // untouched.
    if (!fs.FileExists(result.ExportFileName)) {
      handle = fs.Create(result.ExportFileName);
      result.ok = handle != kNoHandle;
    }
  } else {
    const std::string name = FileStem(in.ExportFileName);
    if (fs.FileExists(in.ExportFileName)) {
      // The previous export survives as ".OLD" until the next one.
      const std::string old = in.exportDir + name + ".OLD";
      // An older ".OLD" is removed first, so only the latest previous export is kept.
      if (fs.FileExists(old)) fs.Delete(old);
      fs.Rename(in.ExportFileName, old);
    }
    result.ExportFileName = in.exportDir + name + ".tmp";
    handle = fs.Create(result.ExportFileName);
    result.ok = handle != kNoHandle;
  }
  if (handle != kNoHandle) {
    const std::string bytes = header ? *header + "\r\n" : std::string();
    const int64_t written = fs.Write(handle, bytes.data(), bytes.size());
    // A short write counts as failure even though the file was created.
    result.ok = written == static_cast<int64_t>(bytes.size());
    fs.Close(handle);
  }
  // This line is built on every path and names the ".tmp" file even when it could not be created.
  result.controlLogLine =
      " info: create " + result.ExportFileName + "  K19 " + NumberToText(in.SerialDevice);
  return result;
}

}  // namespace k19
