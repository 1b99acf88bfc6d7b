/*
 * Tests readCommandLine with a table of parameter lists, checking for each the run mode, the
 * upper-cased state file name, the sound flag and how many options messages it gives. Two further
 * tests check the path kept for opening and the message text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

// One row of the table: optionsMessages is the expected number of calls to the message callback.
struct CommandLineCase {
  std::vector<std::string> parameters;
  RunMode mode;
  std::string stateFileName;  // UTF-8 for readability
  int soundOn;
  int optionsMessages;
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

// Each row starts from a fresh ModuleState, and the lambda counts the messages.
TEST_P(CommandLineTable, ReadsModeFileAndOptions) {
  const CommandLineCase& c = GetParam();
  ModuleState state;
  int messages = 0;
  readCommandLine(c.parameters, state, [&] { ++messages; });
  EXPECT_EQ(state.runMode, c.mode);
  EXPECT_EQ(state.stateFileName, c.stateFileName);
  EXPECT_EQ(state.soundOn, c.soundOn);
  EXPECT_EQ(messages, c.optionsMessages);
}

// By these rows only the letter after "/" or "-" counts, so "/OS" means silent without sound. /O
// wins over a state file in either order, the last file name is kept, and each unknown option
// gives one message.
INSTANTIATE_TEST_SUITE_P(
    Parameters, CommandLineTable,
    ::testing::Values(
        CommandLineCase{{}, RunMode::Normal, "", 0, 0}, CommandLineCase{{"/S"}, RunMode::Normal, "", 1, 0},
        CommandLineCase{{"-s"}, RunMode::Normal, "", 1, 0},
        CommandLineCase{{"-sound"}, RunMode::Normal, "", 1, 0},
        CommandLineCase{{"/o"}, RunMode::Silent, "", 0, 0},
        CommandLineCase{{"/OS"}, RunMode::Silent, "", 0, 0},
        CommandLineCase{{"/Ostatni"}, RunMode::Silent, "", 0, 0},
        CommandLineCase{{"/X", "/Y"}, RunMode::Normal, "", 0, 2},
        CommandLineCase{{"/"}, RunMode::Normal, "", 0, 1}, CommandLineCase{{"-"}, RunMode::Normal, "", 0, 1},
        CommandLineCase{{"plik.dat"}, RunMode::StateFile, "PLIK.DAT", 0, 0},
        CommandLineCase{{"plik.dat", "/O"}, RunMode::Silent, "PLIK.DAT", 0, 0},
        CommandLineCase{{"/O", "plik.dat"}, RunMode::Silent, "PLIK.DAT", 0, 0},
        CommandLineCase{{"a.dat", "b.dat"}, RunMode::StateFile, "B.DAT", 0, 0},
        CommandLineCase{{"moje pliki/żółw.dat"}, RunMode::StateFile, "MOJE PLIKI/ŻÓŁW.DAT", 0, 0},
        // An absolute path is a file name, not the option "/H".
        CommandLineCase{{"/home/ola/.zdarki-stan"}, RunMode::StateFile, "/HOME/OLA/.ZDARKI-STAN", 0, 0},
        // The list ends at the first empty parameter.
        CommandLineCase{{"/S", "", "/O", "x.dat"}, RunMode::Normal, "", 1, 0},
        CommandLineCase{{"/S", "/Q", "x.dat", "/O"}, RunMode::Silent, "X.DAT", 1, 1}));

// Unlike stateFileName, stateFilePath keeps the case as typed.
TEST(CommandLine, KeepsTheStateFileNameAsTypedForOpening) {
  ModuleState state;
  readCommandLine({"/home/ola/.zdarki-stan"}, state, [] {});
  EXPECT_EQ(state.stateFilePath, "/home/ola/.zdarki-stan");
}

// The message breaks its lines with "\r".
TEST(CommandLine, OptionsMessageText) {
  EXPECT_EQ(optionsMessage(), "Dostępne opcje:\rPLIK.DAT /O /S\rszczegóły w ZDARKI.HLP");
}

}  // namespace
}  // namespace zdarki
