/*
 * Places the window's panel, heading, splitter and list by hand inside ClientArea. The list keeps
 * its own height anchored to the bottom edge and the other parts stack above it, so a resize
 * changes only the panel. TSplitter reports how far the pointer moved since the press; ClientArea
 * subtracts that from the list height saved at drag start and clamps it through setListHeight.
 */
#include "client_area.h"

#include <QMouseEvent>
#include <algorithm>

namespace zdarki {

TSplitter::TSplitter(QWidget* parent) : QFrame(parent) {
  setCursor(Qt::SizeVerCursor);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
  // Other buttons leave pressedAtY_ at -1, so the moves that follow are ignored.
  if (event->button() != Qt::LeftButton) return;
  // Global y is used because the splitter itself moves under the pointer while dragging.
  pressedAtY_ = qRound(event->globalPosition().y());
  emit dragStarted();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAtY_ >= 0) emit draggedBy(qRound(event->globalPosition().y()) - pressedAtY_);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
  // The release position is reported as a last move before the drag ends.
  mouseMoveEvent(event);
  pressedAtY_ = -1;
}

ClientArea::ClientArea(QWidget* panel, QWidget* heading, TSplitter* splitter, QWidget* list, int listHeight)
    : panel_(panel), heading_(heading), splitter_(splitter), list_(list), listHeight_(listHeight) {
  for (QWidget* child : {panel, heading, static_cast<QWidget*>(splitter), list}) child->setParent(this);
  connect(splitter, &TSplitter::dragStarted, this, [this] { listHeightAtDragStart_ = listHeight_; });
  // Dragging down makes the list lower.
  connect(splitter, &TSplitter::draggedBy, this,
          [this](int pixelsDown) { setListHeight(listHeightAtDragStart_ - pixelsDown); });
}

void ClientArea::setListHeight(int height) {
  // With height 400, heading 20 and splitter 5, tallest is 345: a request of 500 gives 345 and one
  // of 10 gives 30.
  const int tallest = this->height() - heading_->height() - splitter_->height() - kSmallestPart;
  listHeight_ = std::max(kSmallestPart, std::min(height, tallest));
  placeChildren();
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void ClientArea::placeChildren() {
  const int full = width();
  const int listTop = height() - listHeight_;
  const int splitterTop = listTop - splitter_->height();
  const int headingTop = splitterTop - heading_->height();
  list_->setGeometry(0, listTop, full, listHeight_);
  splitter_->setGeometry(0, splitterTop, full, splitter_->height());
  heading_->setGeometry(0, headingTop, full, heading_->height());
  panel_->setGeometry(0, 0, full, headingTop);
}

}  // namespace zdarki
