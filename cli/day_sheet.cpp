#include "day_sheet.h"

#include <filesystem>

#include "dayview/encoding.h"
#include "mapped_file.h"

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

}  // namespace

PrintedSheet daySheetOf(DayNumber shown, const std::string& folder) {
  PrintedSheet printed;
  printed.sheet.shown = shown;
  std::error_code error;
  if (!std::filesystem::is_regular_file(folderPath(folder) / kOccasionsFileName, error)) {
    printed.occasionsFileMissing = true;
    printed.error = missingFileMessage(wellFormedUtf8(absoluteFolder(folder)), kOccasionsFileName);
    return printed;
  }
  // The occasions file, which may be large, is mapped rather than read. A new window: the
  // first refresh, in normal mode.
  const MappedFile occasions((folderPath(folder) / kOccasionsFileName).string());
  const SheetSources sources{[&occasions] { return FileBytes::borrowing(occasions.bytes()); },
                             filesInFolder(folder).names};
  printed.sheet = buildDaySheet(shown, sources, RunMode::Normal);
  printed.error = printed.sheet.error;
  return printed;
}

}  // namespace zdarki
