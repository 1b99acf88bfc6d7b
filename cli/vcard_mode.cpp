#include "vcard_mode.h"

#include "add_mode.h"
#include "dayview/file_names.h"
#include "dayview/occasion_check.h"
#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"
#include "vcard.h"

namespace zdarki {
namespace {

// The printed line with why the occasions file would not read it as written (a year after
// 2030), in the checker's words: --add refuses it, and a person who appends it by hand is
// told, once for each problem.
LineResult printedLine(const std::string& line, std::vector<std::string>& warnings) {
  LineResult printed{line, "printed", 0, ""};
  for (const LineProblem& problem : occasionLineProblems(line)) {
    printed.reason += (printed.reason.empty() ? "" : "; ") + problem.message;
    warnings.push_back("\"" + line + "\": " + problem.message);
  }
  return printed;
}

// The printed lines are UTF-8: appended by hand to a Windows-1250 occasions file they
// would mix two encodings, so a person is told how to add them in the file's own.
void adviseAddForWindows1250(const SheetRequest& request, std::ostream& err) {
  const std::string path = pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  if (!isThereToRead(path) || lineFormOf(readFileBytes(path)).encoding != FileEncoding::Cp1250) return;
  err << "zdarki-sheet: " << path
      << " is in Windows-1250: add the lines with --add, which writes them in its encoding, not by appending "
         "these UTF-8 lines\n";
}

LinesAnswer vcardAnswer(const SheetRequest& request, const VcardOccasions& occasions) {
  return {.source = request.vcardFile,
          .file = std::nullopt,
          .lines = {},
          .notes = occasions.notes,
          .passedOver = occasions.passedOver,
          .error = std::nullopt,
          .errorFile = std::nullopt};
}

int addVcardOccasions(const SheetRequest& request, const VcardOccasions& occasions, Terminal terminal) {
  const Addition addition = addToOccasionsFile(occasions.lines, request, false, occasions.otherForms);
  const int status = occasions.notes.empty() ? additionStatus(addition, false) : 1;
  if (request.json) {
    LinesAnswer answer = vcardAnswer(request, occasions);
    answer.file = addition.file;
    answer.lines = addition.lines;
    answer.error = addition.failure;
    if (addition.failure) answer.errorFile = addition.file;
    writeLinesJson(answer, terminal.out);
    return status;
  }
  for (const auto* messages : {&occasions.passedOver, &occasions.notes}) {
    for (const std::string& note : *messages) printMessages({note}, request.vcardFile, terminal.err);
  }
  return reportAddition(addition, false, terminal) != 0 ? 1 : status;
}

}  // namespace

int printVcardOccasions(const SheetRequest& request, Terminal terminal) {
  const VcardInput input = readVcardInput(request.vcardFile);
  if (!input.error.empty()) {
    if (request.json) {
      LinesAnswer answer = vcardAnswer(request, {});
      answer.error = input.error;
      answer.errorFile = request.vcardFile;
      writeLinesJson(answer, terminal.out);
    } else {
      terminal.err << "zdarki-sheet: " << request.vcardFile << ": " << input.error << "\n";
    }
    return 1;
  }
  const VcardOccasions occasions = occasionsFromVcards(input.bytes);
  if (request.add) return addVcardOccasions(request, occasions, terminal);
  // Printed for a person or a pipe, the lines are UTF-8 like all the output; --add writes
  // them in the file's own form.
  LinesAnswer answer = vcardAnswer(request, occasions);
  std::vector<std::string> readOtherwise;
  for (const std::string& line : occasions.lines) answer.lines.push_back(printedLine(line, readOtherwise));
  const int status = occasions.notes.empty() && readOtherwise.empty() ? 0 : 1;
  if (request.json) {
    writeLinesJson(answer, terminal.out);
    return status;
  }
  for (const std::string& line : occasions.lines) terminal.out << line << "\n";
  for (const auto* messages : {&occasions.passedOver, &occasions.notes}) {
    printMessages(*messages, request.vcardFile, terminal.err);
  }
  printMessages(readOtherwise, request.vcardFile, terminal.err);
  adviseAddForWindows1250(request, terminal.err);
  return status;
}

}  // namespace zdarki
