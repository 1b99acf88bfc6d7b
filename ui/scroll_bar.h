#pragma once
// The date-browsing scroll bar. The widget styles of Linux draw no focus mark on a scroll
// bar, so a keyboard user could not see that it has the focus: this one frames its thumb
// while it has it.
#include <QScrollBar>

namespace zdarki {

class TScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zdarki
