#include "app/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "../temporary_folder.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

// Records what start-up asked of the window; the refresh adds `rowsPerRefresh` rows.
class RecordingHost : public StartupHost {
 public:
  void showErrorMessage(const std::string& text) override { errors.push_back(text); }
  void showInformationMessage(const std::string& text) override { informations.push_back(text); }
  void refresh(DayNumber shown) override {
    refreshed.push_back(shown);
    if (failRefresh) throw ConversionError("'x' is not a valid integer value");
    rows = rowsPerRefresh;
  }
  int occasionCount() const override { return rows; }
  double now() const override { return clock; }

  std::vector<std::string> errors, informations;
  std::vector<DayNumber> refreshed;
  int rowsPerRefresh = 1;
  int rows = 0;
  bool failRefresh = false;
  double clock = 45646.75;  // 20 December 2024, 18:00
};

// The whole start-up as the program runs it: the part before the window, then the rest.
StartupEnd wholeStartup(ModuleState& state, const std::vector<std::string>& parameters, StartupHost& host) {
  if (startupBeforeWindow(state, parameters, host) == StartupEnd::Halt) return StartupEnd::Halt;
  return startupWithWindow(state, host);
}

using Startup = InTemporaryFolder;

TEST_F(Startup, MissingOccasionsFileShowsTheFolderAndHaltsBeforeTheCommandLine) {
  RecordingHost host;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {"/X"}, host), StartupEnd::Halt);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Brak pliku z danymi:\r" + fs::current_path().string() + "/zdarki.txt");
  EXPECT_TRUE(host.informations.empty());
  EXPECT_TRUE(host.refreshed.empty());
}

TEST_F(Startup, AFolderNamedLikeTheOccasionsFileCountsAsMissing) {
  fs::create_directory("zdarki.txt");
  RecordingHost host;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {}, host), StartupEnd::Halt);
  EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(Startup, SetsStartValuesAndRefreshesToday) {
  write("zdarki.txt", "30\r\n");
  RecordingHost host;
  ModuleState state;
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
  RecordingHost host;
  ModuleState state;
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
    RecordingHost host;
    host.failRefresh = c.failRefresh;
    ModuleState state;
    ASSERT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::ShowWindow) << c.what;
    EXPECT_FALSE(lockFree()) << c.what;
    if (c.failRefresh) {
      EXPECT_THROW(startupWithWindow(state, host), ConversionError);
    } else {
      EXPECT_EQ(startupWithWindow(state, host), StartupEnd::ShowWindow);
    }
    EXPECT_TRUE(lockFree()) << c.what;
  }
  RecordingHost host;
  ModuleState state;
  write("stan", "45646\r\n");
  EXPECT_EQ(startupBeforeWindow(state, {"stan"}, host), StartupEnd::Halt);
  EXPECT_TRUE(lockFree());
}

TEST_F(Startup, UnknownOptionsAreReportedOnceEachAndStartUpGoesOn) {
  write("zdarki.txt", "30\r\n");
  RecordingHost host;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {"/X", "/Y"}, host), StartupEnd::ShowWindow);
  EXPECT_EQ(host.informations.size(), 2u);
}

TEST_F(Startup, SilentModeEndsWithoutAWindowWhenNothingIsDue) {
  write("zdarki.txt", "30\r\n");
  RecordingHost host;
  host.rowsPerRefresh = 0;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {"/O"}, host), StartupEnd::Halt);
  EXPECT_EQ(host.refreshed.size(), 1u);
}

TEST_F(Startup, SilentModeShowsTheWindowWhenSomethingIsDue) {
  write("zdarki.txt", "30\r\n");
  RecordingHost host;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {"/O"}, host), StartupEnd::ShowWindow);
}

TEST_F(Startup, NormalModeShowsTheWindowEvenWithNothingDue) {
  write("zdarki.txt", "30\r\n");
  RecordingHost host;
  host.rowsPerRefresh = 0;
  ModuleState state;
  EXPECT_EQ(wholeStartup(state, {}, host), StartupEnd::ShowWindow);
}

TEST_F(Startup, AnErrorOfTheFirstRefreshLeavesStartUp) {
  write("zdarki.txt", "x\r\n");
  RecordingHost host;
  host.failRefresh = true;
  ModuleState state;
  EXPECT_THROW(wholeStartup(state, {"/O"}, host), ConversionError);
}

}  // namespace
}  // namespace zdarki
