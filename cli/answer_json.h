#pragma once
// The JSON answers of --check, --add and --from-vcard, each an object that begins with
// "version" as the sheet's does. The members and their order are set out in zdarki-sheet(1)
// and in schema/zdarki-sheet.schema.json.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "file_check.h"

namespace zdarki {

// One file the checker read: its problems and its form ("UTF-8, LF"; "" when missing).
struct CheckedFile {
  std::string path;
  std::vector<Problem> problems;
  std::string form;
};

// {"version", "files": [{"file", "form", "problems": count}], "problems": [{"file", "line",
// "column", "field", "kind", "message"}]}; null where a fact is not known.
void writeCheckJson(const std::vector<const CheckedFile*>& files, std::ostream& out);

// What became of one occasion line: "added", "already there", "refused", "not added" (no
// line was written: another was refused, or the write failed) with --add, or "printed"
// (--from-vcard alone).
struct LineResult {
  std::string text;  // UTF-8
  std::string result;
  int line = 0;        // "already there": its line, as an editor counts; 0 unknown
  std::string reason;  // "refused", "not added": why; "printed": why --add would refuse it; "" none
};

// The answer of --add, and of --from-vcard with or without it.
struct LinesAnswer {
  std::optional<std::string> source;  // --from-vcard: the vCard input as named
  std::optional<std::string> file;    // --add: the occasions file written to
  std::vector<LineResult> lines;
  std::vector<std::string> notes;        // --from-vcard: what was lost or read in part
  std::vector<std::string> passedOver;   // --from-vcard: dates that are no occasions
  std::optional<std::string> error;      // why nothing was read or written, UTF-8
  std::optional<std::string> errorFile;  // the file the error is about
};

// --add: {"version", "file", "lines", "error"}; --from-vcard: {"version", "source", "file",
// "lines", "notes", "passed_over", "error"}.
void writeLinesJson(const LinesAnswer& answer, std::ostream& out);

}  // namespace zdarki
