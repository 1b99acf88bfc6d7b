/*
 * Returns "-platform xcb" only when the platform variable is empty and the display variable is
 * set; otherwise it returns no arguments.
 */
#include "window_system.h"

namespace zdarki {

QByteArrayList windowSystemArguments(const QByteArray& platformVariable, const QByteArray& displayVariable) {
  if (!platformVariable.isEmpty() || displayVariable.isEmpty()) return {};
  return {QByteArrayLiteral("-platform"), QByteArrayLiteral("xcb")};
}

}  // namespace zdarki
