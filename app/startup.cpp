#include "startup.h"

#include <filesystem>

#include "clock.h"
#include "command_line.h"
#include "dayview/encoding.h"
#include "dayview/file_names.h"
#include "dayview/tables.h"

namespace zdarki {
namespace {

void setStartValues(ModuleState& state) {
  state.runMode = RunMode::Normal;
  state.occasionsFileName = kOccasionsFileName;
  state.searchName = "Lesmira";
  state.zodiacGlyphs = zodiacGlyphs();
}

bool occasionsFileExists(const std::string& name) {
  std::error_code error;
  // A folder of that name does not count; a file the folder's permissions hide does: its
  // reading names why it cannot be read.
  return std::filesystem::is_regular_file(name, error) || error == std::errc::permission_denied;
}

std::string currentFolder() {
  std::error_code error;
  return wellFormedUtf8(std::filesystem::current_path(error).string());
}

// Lets the gate's lock go at the end of start-up's part with the window: after the rewrite,
// or where an error of the refresh ends it and the state file stays as it was.
class GateLockRelease {
 public:
  explicit GateLockRelease(const ModuleState& state) : lock_(state.gateLock) {}
  ~GateLockRelease() {
    if (lock_) lock_->release();
  }
  GateLockRelease(const GateLockRelease&) = delete;
  GateLockRelease& operator=(const GateLockRelease&) = delete;

 private:
  std::shared_ptr<GateLock> lock_;
};

}  // namespace

StartupEnd startupBeforeWindow(ModuleState& state, const std::vector<std::string>& parameters,
                               StartupMessages& messages) {
  setStartValues(state);
  if (!occasionsFileExists(state.occasionsFileName)) {
    state.currentDir = currentFolder();
    // At the root the folder already ends in "/", and the message shows two in a row.
    messages.showErrorMessage(missingFileMessage(state.currentDir, state.occasionsFileName));
    return StartupEnd::Halt;
  }
  readCommandLine(parameters, state, [&messages] { messages.showInformationMessage(optionsMessage()); });

  const Clock now = [&messages] { return messages.now(); };
  if (state.runMode != RunMode::Normal && CheckLastRun(state, now)) return StartupEnd::Halt;
  return StartupEnd::ShowWindow;
}

StartupEnd startupWithWindow(ModuleState& state, StartupHost& host) {
  const GateLockRelease releaseAtTheEnd(state);
  const Clock now = [&host] { return host.now(); };
  state.startDate = wholeDay(host.now());
  state.shownDate = state.startDate;
  const DaySheet first = host.refresh(state.shownDate);
  if (state.runMode != RunMode::Normal) WriteLastRun(state, now);
  if (first.end == RefreshEnd::SilentNothingDue) return StartupEnd::Halt;
  return StartupEnd::ShowWindow;
}

}  // namespace zdarki
