/*
 * Draws the scroll bar as the style does, then, only while it has the focus, the style's focus
 * frame over its thumb.
 */
#include "scroll_bar.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace zdarki {

void TScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionSlider bar;
  initStyleOption(&bar);
  QStyleOptionFocusRect mark;
  mark.initFrom(this);
  mark.state |= QStyle::State_KeyboardFocusChange;  // shown however the focus came
  // The thumb's rectangle as the style lays it out, inset by one pixel on each side so that the
  // frame sits inside the thumb.
  mark.rect = style()
                  ->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this)
                  .adjusted(1, 1, -1, -1);
  mark.backgroundColor = palette().color(QPalette::Button);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

}  // namespace zdarki
