// The window takes X11 unless the user chose a window system or no X display is named.
#include "ui/window_system.h"

#include <gtest/gtest.h>

namespace zdarki {
namespace {

TEST(WindowSystem, X11UnlessTheUserChoseOneOrNoXDisplayIsNamed) {
  struct Case {
    const char* platform;  // QT_QPA_PLATFORM
    const char* display;   // DISPLAY
    QByteArrayList arguments;
  };
  const QByteArrayList x11{"-platform", "xcb"};
  const Case cases[] = {
      {"", ":0", x11},                                 // a Wayland or X11 session: XWayland or X11
      {"", ":1.0", x11},       {"wayland", ":0", {}},  // the user's choice stands
      {"offscreen", ":0", {}}, {"xcb", ":0", {}},
      {"wayland;xcb", "", {}}, {"", "", {}},  // no X display: Qt's own choice (Wayland, or its message)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowSystemArguments(c.platform, c.display), c.arguments) << c.platform << " " << c.display;
  }
}

}  // namespace
}  // namespace zdarki
