#pragma once
// The occasions list: a report view of four columns whose rows stay in ascending caption
// order, each showing the image of the image list at its image index.
#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include "dayview/view.h"

namespace zdarki {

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
  void appendImage(const QIcon& icon);
  const QList<QIcon>& images() const { return images_; }

 private:
  void showImage(QTreeWidgetItem* item) const;
  QList<QIcon> images_;
};

}  // namespace zdarki
