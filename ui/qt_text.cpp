/*
 * Converts the program's UTF-8 text to a QString, turning each CR into a line break.
 */
#include "qt_text.h"

namespace zdarki {

QString qtText(const std::string& utf8) {
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace zdarki
