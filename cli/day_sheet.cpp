#include "day_sheet.h"

#include <filesystem>

#include "app/startup.h"
#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "dayview/occasions.h"
#include "dayview/refresh.h"
#include "dayview/text_file.h"

namespace zdarki {
namespace {

constexpr const char* kOccasionsFileName = "zdarki.txt";

std::filesystem::path folderPath(const std::string& folder) { return folder.empty() ? "." : folder; }

// The folder as the missing-file message names it: absolute, without a trailing "/".
std::string absoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(folderPath(folder), error).lexically_normal();
  std::string text = path.string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::optional<int> windowOfFirstLine(std::string_view occasionsFile) {
  try {
    return readWindowDays(LineReader(occasionsFile).readLine());
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace

DaySheet daySheetOf(DayNumber shown, const std::string& folder) {
  DaySheet sheet(decodeDate(shown));
  const std::filesystem::path occasionsPath = folderPath(folder) / kOccasionsFileName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(occasionsPath, error)) {
    sheet.occasionsFileMissing = true;
    sheet.error = missingFileMessage(utf8ToCp1250(absoluteFolder(folder)), kOccasionsFileName);
    return sheet;
  }

  // The occasions file is read once and handed to the refresh, so that the window
  // reported beside the sheet is the one the refresh read.
  const SheetSources files = filesInFolder(folder);
  const FileBytes occasionsFile = files.occasions();
  sheet.windowDays = windowOfFirstLine(occasionsFile);
  const SheetSources sources{[&occasionsFile] { return FileBytes::borrowing(occasionsFile); }, files.names};
  SheetState state;  // a new window: no refresh has run yet
  try {
    wyswietlanie(shown, sources, RunMode::Normal, state, sheet.record);
  } catch (const ConversionError& failure) {
    sheet.error = failure.what();
  }
  return sheet;
}

}  // namespace zdarki
