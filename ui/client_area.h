#pragma once
// The window's client area: from the bottom edge upwards the occasions list, the splitter
// bar and the list's heading, each the full width; the panel takes what is left.
#include <QFrame>

namespace zdarki {

// The bar between the heading and the list: dragging it up or down moves the list's top edge.
class TSplitter : public QFrame {
  Q_OBJECT
 public:
  explicit TSplitter(QWidget* parent = nullptr);

 signals:
  void dragStarted();
  void draggedBy(int pixelsDown);  // since the drag started

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int pressedAtY_ = -1;  // global y of the press; -1 while not dragging
};

class ClientArea : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSmallestPart = 30;  // neither the list nor the panel gets lower

  ClientArea(QWidget* panel, QWidget* heading, TSplitter* splitter, QWidget* list, int listHeight);
  // Kept between kSmallestPart and the height that leaves the panel kSmallestPart high.
  void setListHeight(int height);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChildren();
  QWidget* panel_;
  QWidget* heading_;
  TSplitter* splitter_;
  QWidget* list_;
  int listHeight_;
  int listHeightAtDragStart_ = 0;
};

}  // namespace zdarki
