#include "sheet_error.h"

#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "dayview/occasions.h"
#include "dayview/text_file.h"
#include "occasion_fields.h"
#include "occasions_walk.h"

namespace zdarki {
namespace {

// The line the refresh stopped at is read again, and its columns by the number rule, to
// name the field: the refresh's message names only the field's text.
void placeInFile(SheetError& error, const std::string& path, int programLine) {
  if (programLine <= 0) return;
  const std::string bytes = readFileBytes(path);
  error.line = editorLineOf(bytes, programLine);
  const std::optional<std::string> line = occasionsFileLine(bytes, programLine);
  if (!line) return;
  if (const std::optional<FieldText> field = fieldNotANumber(*line, programLine)) {
    error.field = field->name;
    error.text = wellFormedUtf8(field->text);
  }
}

}  // namespace

std::string SheetError::placed() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : message;
}

std::optional<SheetError> sheetErrorOf(const PrintedSheet& printed, const SheetRequest& request) {
  if (!printed.error) return std::nullopt;
  const std::string path = pathInFolder({.folder = request.folder, .name = kOccasionsFileName});
  SheetError error;
  error.file = wellFormedUtf8(path);
  error.message = *printed.error;
  if (printed.occasionsFileMissing) {
    // The window's message names the current folder; the user's data folder was searched too.
    if (!request.alsoSearched.empty()) {
      error.message +=
          "\r" + wellFormedUtf8(pathInFolder({.folder = request.alsoSearched, .name = kOccasionsFileName}));
    }
    return error;
  }
  placeInFile(error, path, printed.sheet.errorLine);
  return error;
}

}  // namespace zdarki
