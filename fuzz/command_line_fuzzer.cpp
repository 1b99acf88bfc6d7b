// The two command lines over any arguments: zdarki-sheet's request and the window's
// parameters. The input is split into arguments at NUL bytes. Every input either gives a
// request that holds together or a usage error; the window's reading never fails.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "cli/sheet_request.h"
#include "dayview/encoding.h"
#include "require.h"

namespace {

constexpr std::size_t kMostArguments = 64;

std::vector<std::string> argumentsOf(std::string_view input) {
  std::vector<std::string> arguments;
  while (arguments.size() < kMostArguments) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return arguments;
}

// A request that was read holds together: a date is a real day in the accepted years, a
// name has no blanks around it and is asked for only with --name.
void readSheetCommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> list{"zdarki-sheet"};
  for (const std::string& argument : arguments) list.push_back(zdarki::wellFormedUtf8(argument));
  zdarki::SheetRequest request;
  try {
    request = zdarki::readSheetRequest(list, "0");
  } catch (const zdarki::UsageError&) {
    return;
  }
  if (request.date) {
    FUZZ_REQUIRE(request.date->year() >= std::chrono::year{1} &&
                 request.date->year() <= std::chrono::year{9990});
    FUZZ_REQUIRE(zdarki::isValidDate(*request.date));
    zdarki::shownDate(request, 0);
  }
  using Mode = zdarki::SheetRequest::Mode;
  FUZZ_REQUIRE(request.mode == Mode::Name || request.name.empty());
  if (request.mode == Mode::Name) {
    FUZZ_REQUIRE(!request.name.empty() && request.name.front() != ' ' && request.name.back() != ' ');
  }
  FUZZ_REQUIRE(request.mode == Mode::FromVcard || request.vcardFile.empty());
}

// The window's parameters: a state file is named exactly when a name was read, and its
// upper-cased form is what the program keeps.
void readWindowCommandLine(const std::vector<std::string>& parameters) {
  zdarki::ModuleState state;
  state.runMode = zdarki::RunMode::Normal;
  std::size_t optionMessages = 0;
  zdarki::readCommandLine(parameters, state, [&optionMessages] { ++optionMessages; });
  FUZZ_REQUIRE(optionMessages <= parameters.size());
  FUZZ_REQUIRE(state.stateFilePath.empty() == state.stateFileName.empty());
  FUZZ_REQUIRE(state.stateFileName == zdarki::upperCaseLetters(state.stateFileName));
  FUZZ_REQUIRE(state.soundOn == 0 || state.soundOn == 1);
  const auto mode = static_cast<int>(state.runMode);
  FUZZ_REQUIRE(mode >= 0 && mode <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = argumentsOf({reinterpret_cast<const char*>(data), size});
  readSheetCommandLine(arguments);
  readWindowCommandLine(arguments);
  return 0;
}
