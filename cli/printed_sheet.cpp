#include "printed_sheet.h"

#include <filesystem>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

std::filesystem::path folderPath(const std::string& folder) { return folder.empty() ? "." : folder; }

// The folder as the missing-file message names it: absolute, without a trailing "/".
std::string absoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(folderPath(folder), error).lexically_normal();
  std::string text = path.string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// A missing occasions file stops before the refresh, as the window's start-up does.
bool missingOccasionsFile(const std::string& folder, PrintedSheet& printed) {
  std::error_code error;
  // A file the folder's permissions hide is there, not missing: its reading names why it cannot be read.
  if (std::filesystem::is_regular_file(pathInFolder({.folder = folder, .name = kOccasionsFileName}), error) ||
      error == std::errc::permission_denied)
    return false;
  printed.occasionsFileMissing = true;
  printed.error = missingFileMessage(wellFormedUtf8(absoluteFolder(folder)), kOccasionsFileName);
  return true;
}

}  // namespace

PrintedSheet daySheetOf(DayNumber shown, const std::string& folder) {
  PrintedSheet printed;
  printed.sheet.shown = shown;
  if (missingOccasionsFile(folder, printed)) return printed;
  // The occasions file is read, not mapped: another program may cut it short while the
  // scan runs, and a mapping would then end the run with SIGBUS. A new window: the first
  // refresh, in normal mode.
  printed.sheet = buildDaySheet(shown, filesInFolder(folder, kOccasionsFileName), RunMode::Normal);
  printed.error = printed.sheet.error;
  return printed;
}

}  // namespace zdarki
