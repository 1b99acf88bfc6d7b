#pragma once
// Which of Qt's window systems the window runs on. Only X11 lets a window stay on top of the
// others, centre itself and blink its icon, so the window takes X11 (XWayland in a Wayland
// session) unless the user chose otherwise in QT_QPA_PLATFORM, or no X display is named (a
// Wayland session without XWayland: the window then opens there, without those three).
#include <QByteArrayList>

namespace zdarki {

// The arguments that choose the window system, to pass to the application object after the
// program's name; none when Qt's own choice stands. Given the values of QT_QPA_PLATFORM
// and DISPLAY.
QByteArrayList windowSystemArguments(const QByteArray& platformVariable, const QByteArray& displayVariable);

}  // namespace zdarki
