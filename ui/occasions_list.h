#pragma once
// The occasions list: a report view of four columns over a table model of the day sheet's
// rows, which come in caption order. Each row shows, in front of its caption, the image of
// the image list at its image index.
#include <QAbstractTableModel>
#include <QTreeView>
#include <span>
#include <vector>

#include "dayview/occasion_row.h"

namespace zdarki {

class ImageList;

// The rows of one refresh, with the image index each row shows now.
class OccasionsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void clear();
  void append(std::span<const OccasionRow> rows);  // after the rows there are

  const OccasionRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int imageIndex(int row) const { return images_[static_cast<std::size_t>(row)]; }
  void setImageIndex(int row, int index);
  // The image list the rows draw from; an index outside it shows no image.
  void setImageList(const ImageList* images);
  // One blink step over the urgent rows alone: image 1 becomes 0, any other becomes 1.
  void blinkUrgentRows();

 private:
  void imagesChanged(int first, int last);
  std::vector<OccasionRow> rows_;
  std::vector<int> images_;      // beside rows_
  std::vector<int> urgentRows_;  // the rows with "!!!" in their description
  const ImageList* imageList_ = nullptr;
};

class OccasionsList : public QTreeView {
  Q_OBJECT
 public:
  explicit OccasionsList(QWidget* parent = nullptr);

  void clearRows() { model_.clear(); }
  void appendRows(std::span<const OccasionRow> rows) { model_.append(rows); }
  int rowCount() const { return model_.rowCount(); }

  QString description(int row) const;  // the fourth column's text
  int imageIndex(int row) const { return model_.imageIndex(row); }
  void setImageIndex(int row, int index) { model_.setImageIndex(row, index); }
  void setImageList(const ImageList* images) { model_.setImageList(images); }
  void blinkUrgentRows() { model_.blinkUrgentRows(); }

  // The row the list's commands act on: the current row while it is selected.
  const OccasionRow* chosenRow() const;
  // Selects the row of a line of the occasions file, makes it current and shows it; the
  // selection stays as it is when no row comes from that line.
  void selectLine(int lineNumber);

 protected:
  // The selection is shown only while the list has the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  OccasionsModel model_;
};

}  // namespace zdarki
