#pragma once
// Errors that escape a handler: shown in the "Zdarki" error box, and the program goes on.
#include <exception>
#include <string>

namespace zdarki {

// The box's text: the message with a full stop added when its last character sorts after
// "." (so "'7 ' is not a valid integer value" gains one, "... 7." does not).
std::string errorBoxText(const std::string& message);

void showErrorBox(const std::exception& error);

// Runs a handler body; an error it raises is shown in the error box. Returns false then.
template <typename Body>
bool guarded(Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    showErrorBox(error);
    return false;
  }
}

}  // namespace zdarki
