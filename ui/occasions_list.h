#pragma once
// The occasions list: a report view of four columns whose rows stay in ascending caption
// order, each showing the image of the image list at its image index.
#include <QTreeWidget>

#include "dayview/view.h"

namespace zdarki {

class ImageList;

class OccasionsList : public QTreeWidget {
  Q_OBJECT
 public:
  explicit OccasionsList(QWidget* parent = nullptr);

  void clearRows();
  // Placed after every row whose caption is equal or smaller (byte order).
  void addRow(const OccasionRow& row);
  int rowCount() const { return topLevelItemCount(); }

  QString description(int row) const;  // the third sub-text
  int imageIndex(int row) const;
  void setImageIndex(int row, int index);

  // The image list the rows draw from; an index outside it shows no image.
  void setImageList(const ImageList* images);

  // One blink step: every urgent row ("!!!" in its description) goes from image 1 to 0,
  // and from any other image to 1. Other rows keep theirs.
  void blinkUrgentRows();

 protected:
  // The selection is shown only while the list has the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void showImage(QTreeWidgetItem* item) const;
  void showImages();
  const ImageList* images_ = nullptr;
};

}  // namespace zdarki
