#pragma once
// The one place where the day sheet's Windows-1250 text becomes Qt's Unicode and back.
#include <QString>
#include <string>

namespace zdarki {

// Windows-1250 to QString; each CR becomes a line break for the widgets.
QString fromCp1250(const std::string& cp1250);

// QString to Windows-1250, character for character ('?' where the code page has none).
std::string toCp1250(const QString& text);

}  // namespace zdarki
