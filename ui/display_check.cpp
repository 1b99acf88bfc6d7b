#include "display_check.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace zdarki {
namespace {

constexpr int kNoDisplayStatus = 1;

// Qt's warnings while it looks for a window system: held back, so that a failure shows as
// one line.
QByteArray& warningsWhileConnecting() {
  static QByteArray warnings;
  return warnings;
}

void reportFailedConnection(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    warningsWhileConnecting() += message.toLocal8Bit() + '\n';
    return;
  }
  const QByteArray line = noDisplayLine(qgetenv("DISPLAY"));
  std::fputs(line.constData(), stderr);
  std::fflush(stderr);
  std::_Exit(kNoDisplayStatus);  // the application object is half built: nothing to clean up
}

}  // namespace

QByteArray noDisplayLine(const QByteArray& displayVariable) {
  const QByteArray why = displayVariable.isEmpty() ? QByteArrayLiteral("DISPLAY is not set")
                                                   : "cannot connect to DISPLAY " + displayVariable;
  return "zdarki: no display to show the window on: " + why + '\n';
}

DisplayCheck::DisplayCheck() : previous_(qInstallMessageHandler(reportFailedConnection)) {}

// Connected after all: what Qt said on the way is passed on as it would have been.
DisplayCheck::~DisplayCheck() {
  qInstallMessageHandler(previous_);
  std::fputs(warningsWhileConnecting().constData(), stderr);
  warningsWhileConnecting().clear();
}

}  // namespace zdarki
