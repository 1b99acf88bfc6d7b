#pragma once
// The program's text (UTF-8) as Qt's Unicode.
#include <QString>
#include <string>

namespace zdarki {

// UTF-8 to QString; each CR, with which the day sheet starts a new line, becomes a line
// break for the widgets.
QString qtText(const std::string& utf8);

}  // namespace zdarki
