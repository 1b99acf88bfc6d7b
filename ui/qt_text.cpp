#include "qt_text.h"

#include "dayview/encoding.h"

namespace zdarki {

QString fromCp1250(const std::string& cp1250) {
  QString text = QString::fromStdString(cp1250ToUtf8(cp1250));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::string toCp1250(const QString& text) { return utf8ToCp1250(text.toStdString()); }

}  // namespace zdarki
