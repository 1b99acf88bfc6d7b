#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../temporary_folder.h"
#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "dayview/refresh.h"
#include "tests/support/sheet_record.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

// Records what start-up asked of the window. Its refresh reads the files of the current
// folder as the window's does, in the run mode start-up has set, and shows the sheet on a
// recorder.
class RecordingHost : public StartupHost {
 public:
  explicit RecordingHost(const ModuleState& state) : state_(state) {}
  void showErrorMessage(const std::string& text) override { errors.push_back(text); }
  void showInformationMessage(const std::string& text) override { informations.push_back(text); }
  DaySheet refresh(DayNumber shown) override {
    refreshed.push_back(shown);
    DaySheet sheet = buildDaySheet(shown, filesInFolder(""), state_.runMode);
    applyDaySheet(sheet, sheetState_, shownSheet);
    return sheet;
  }
  double now() const override { return clock; }

  std::vector<std::string> errors, informations;
  std::vector<DayNumber> refreshed;
  double clock = 45646.75;  // 20 December 2024, 18:00
  SheetRecord shownSheet{
      std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::December, std::chrono::day{20}}};

 private:
  const ModuleState& state_;
  SheetState sheetState_;
};

// A file with one occasion due on 21 December, and one with a malformed day.
const char* const kOneDue = "30\r\n0000.12.21 jutro\r\n";
const char* const kMalformed = "30\r\n0000.12.2x zły\r\n";

// The whole start-up as the program runs it: the part before the window, then the rest.
StartupEnd wholeStartup(ModuleState& state, const std::vector<std::string>& parameters, StartupHost& host) {
  if (startupBeforeWindow(state, parameters, host) == StartupEnd::Halt) return StartupEnd::Halt;
  return startupWithWindow(state, host);
}

using Startup = InTemporaryFolder;

TEST_F(Startup, MissingOccasionsFileShowsTheFolderAndHaltsBeforeTheCommandLine) {
  ModuleState state;
  RecordingHost host(state);
  EXPECT_EQ(wholeStartup(state, {"/X"}, host), StartupEnd::Halt);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Brak pliku z danymi:\r" + fs::current_path().string() + "/zdarki.txt");
  EXPECT_TRUE(host.informations.empty());
  EXPECT_TRUE(host.refreshed.empty());
}

TEST_F(Startup, AFolderNamedLikeTheOccasionsFileCountsAsMissing) {
  fs::create_directory("zdarki.txt");
  ModuleState state;
  RecordingHost host(state);
  EXPECT_EQ(wholeStartup(state, {}, host), StartupEnd::Halt);
  EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(Startup, SetsStartValuesAndRefreshesToday) {
  write("zdarki.txt", "30\r\n");
  ModuleState state;
  RecordingHost host(state);
  EXPECT_EQ(wholeStartup(state, {}, host), StartupEnd::ShowWindow);
  EXPECT_EQ(state.runMode, RunMode::Normal);
  EXPECT_EQ(state.occasionsFileName, "zdarki.txt");
  EXPECT_EQ(state.searchName, "Lesmira");
  EXPECT_EQ(state.zodiacGlyphs, "ghi^_`abcdef");
  EXPECT_EQ(state.startDate, 45646);  // the whole day, time of day cut off
  EXPECT_EQ(host.refreshed, std::vector<DayNumber>{45646});
}

// The program runs the part before the first refresh before it builds its window: a
// closed gate must end start-up there, with nothing refreshed and nothing written.
TEST_F(Startup, TheGateClosesBeforeTheFirstRefresh) {
  write("zdarki.txt", "30\r\n");
  write("stan", "45646\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n");
  ModuleState state;
  RecordingHost host(state);
  EXPECT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::Halt);
  EXPECT_TRUE(host.refreshed.empty());
  // The day before, the gate is open and the refresh is left to the window.
  host.clock -= 1;
  EXPECT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::ShowWindow);
  EXPECT_TRUE(host.refreshed.empty());
  EXPECT_EQ(startupWithWindow(state, host), StartupEnd::ShowWindow);
  EXPECT_EQ(host.refreshed, std::vector<DayNumber>{45645});
}

// The gate's lock is held while the window is built and the first refresh runs, and let go
// after the rewrite, after an error of the refresh, and at a closed gate.
TEST_F(Startup, TheGatesLockEndsWithStartUp) {
  write("zdarki.txt", "30\r\n");
  const auto lockFree = [] {
    const int fd = ::open("stan", O_RDONLY | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
  };
  const struct {
    const char* what;
    bool failRefresh;
  } cases[] = {{"the rewrite", false}, {"an error of the refresh", true}};
  for (const auto& c : cases) {
    fs::remove("stan");
    write("zdarki.txt", c.failRefresh ? kMalformed : "30\r\n");
    ModuleState state;
    RecordingHost host(state);
    ASSERT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::ShowWindow) << c.what;
    EXPECT_FALSE(lockFree()) << c.what;
    if (c.failRefresh) {
      EXPECT_THROW(startupWithWindow(state, host), ConversionError);
    } else {
      EXPECT_EQ(startupWithWindow(state, host), StartupEnd::ShowWindow);
    }
    EXPECT_TRUE(lockFree()) << c.what;
  }
  ModuleState state;
  RecordingHost host(state);
  write("stan", "45646\r\n");
  EXPECT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::Halt);
  EXPECT_TRUE(lockFree());
}

TEST_F(Startup, UnknownOptionsAreReportedOnceEachAndStartUpGoesOn) {
  write("zdarki.txt", "30\r\n");
  ModuleState state;
  RecordingHost host(state);
  EXPECT_EQ(wholeStartup(state, {"/X", "/Y"}, host), StartupEnd::ShowWindow);
  EXPECT_EQ(host.informations.size(), 2u);
}

// The silent exit asks the sheet of the first refresh: silent mode with nothing due ends
// the program after that refresh; a row due, or any other mode, shows the window.
TEST_F(Startup, TheFirstSheetDecidesTheSilentExit) {
  struct Case {
    const char* what;
    const char* occasions;
    std::vector<std::string> parameters;
    StartupEnd end;
    std::size_t rowsShown;
  };
  const Case cases[] = {
      {"silent, nothing due", "30\r\n0000.06.01 daleko\r\n", {"/O"}, StartupEnd::Halt, 0},
      {"silent, one row due", kOneDue, {"/O"}, StartupEnd::ShowWindow, 1},
      {"normal, nothing due", "30\r\n", {}, StartupEnd::ShowWindow, 0},
      {"a state file, nothing due", "30\r\n", {"stan"}, StartupEnd::ShowWindow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("stan");
    write("zdarki.txt", c.occasions);
    ModuleState state;
    RecordingHost host(state);
    EXPECT_EQ(wholeStartup(state, c.parameters, host), c.end);
    EXPECT_EQ(host.refreshed, std::vector<DayNumber>{45646});
    EXPECT_EQ(state.shownDate, 45646);  // the start date is shown first
    EXPECT_EQ(host.shownSheet.rows.size(), c.rowsShown);
  }
}

TEST_F(Startup, AnErrorOfTheFirstRefreshLeavesStartUp) {
  write("zdarki.txt", kMalformed);
  ModuleState state;
  RecordingHost host(state);
  EXPECT_THROW(wholeStartup(state, {"/O"}, host), ConversionError);
}

}  // namespace
}  // namespace zdarki
