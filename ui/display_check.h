#pragma once
// Starting the application object with no window system to talk to: Qt would abort with a
// message about reinstalling the program. While a DisplayCheck lives, that abort becomes one
// line on standard error that names the problem, and exit status 1.
#include <QByteArray>
#include <QtGlobal>

namespace zdarki {

class DisplayCheck {
 public:
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

 private:
  QtMessageHandler previous_;
};

// The line printed when no window system answers, given the value of DISPLAY.
QByteArray noDisplayLine(const QByteArray& displayVariable);

}  // namespace zdarki
