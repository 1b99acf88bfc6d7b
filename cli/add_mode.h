#pragma once
// --add: occasion lines into the occasions file the sheet reads, through the writer that
// takes turns with every other (dayview/occasions_writer.h). The vCard import adds its
// lines through here too.
#include <string>
#include <vector>

#include "answer_json.h"
#include "dayview/occasions_writer.h"
#include "sheet_modes.h"
#include "sheet_request.h"

namespace zdarki {

// What an addition did: each line's result, and the failure that kept the file as it was.
struct Addition {
  std::string file;                    // UTF-8, the occasions file
  AddedLines added;                    // its messages for the text
  std::vector<LineResult> lines;       // for JSON, the lines already there with an editor's number
  std::optional<std::string> failure;  // the write failed: why, UTF-8
};

// Adds the lines to the occasions file (a new one in the data folder when none is found).
// With `allOrNothing` (lines the user typed) one refusal keeps the file untouched.
// `otherForms[i]`: the occasion of lines[i] under other names, for a file that cannot hold
// the line's own.
Addition addToOccasionsFile(const std::vector<std::string>& lines, const SheetRequest& request,
                            bool allOrNothing, const std::vector<std::vector<std::string>>& otherForms = {});

// The text of an addition: refusals, then (unless `allOrNothing` stopped it) the lines
// already there on `err`, each line added on `out`. The status: 2 when `allOrNothing`
// met a refusal, 1 for a refusal otherwise or a failed write, 0 done.
int reportAddition(const Addition& addition, bool allOrNothing, Terminal terminal);

// The status of an addition without its text, as reportAddition gives it.
int additionStatus(const Addition& addition, bool allOrNothing);

// "zdarki-sheet: PLACE: message" for each message, its controls made visible.
void printMessages(const std::vector<std::string>& messages, const std::string& place, std::ostream& err);

// The mode --add LINE...: "-" stands for the lines of standard input. Each line named on
// `out` (or in JSON); 2 when a line is refused (the file untouched), 1 when the write failed.
int addOccasionLines(const SheetRequest& request, Terminal terminal);

}  // namespace zdarki
