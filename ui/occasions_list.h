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
  // All the rows at once, without a reset of the model.
  void replace(std::vector<OccasionRow> rows);
  std::span<const OccasionRow> allRows() const { return rows_; }
  // Every row back at the image a refresh gives it, in one change over the rows that moved.
  void restartImages();

  const OccasionRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int imageIndex(int row) const { return images_[static_cast<std::size_t>(row)]; }
  void setImageIndex(int row, int index);
  // The image list the rows draw from; an index outside it shows no image.
  void setImageList(const ImageList* images);
  // One blink step over the urgent rows alone: image 1 becomes 0, any other becomes 1.
  void blinkUrgentRows();

 private:
  void imagesChanged(int first, int last);
  void noteUrgentRows();
  std::vector<OccasionRow> rows_;
  std::vector<int> images_;      // beside rows_
  std::vector<int> urgentRows_;  // the rows with "!!!" in their description
  const ImageList* imageList_ = nullptr;
};

class OccasionsList : public QTreeView {
  Q_OBJECT
 public:
  explicit OccasionsList(QWidget* parent = nullptr);

  void clearRows();
  void appendRows(std::span<const OccasionRow> rows);
  int rowCount() const;

  // Between these two a clear and the rows appended after it are gathered aside; at the end
  // the model takes them in one step without a reset (the header and the layout stay), or,
  // when they are the rows it holds, only restarts their images: the list is not drawn again
  // for the same rows. Either way the current row keeps its place (the last row when the list
  // got shorter) and is the one row selected: a list with rows always has one chosen, for
  // the keyboard's commands.
  void holdRepaints() { holding_ = true; }
  void repaintChanges();

  QString description(int row) const;  // the fourth column's text
  int imageIndex(int row) const { return model_.imageIndex(row); }
  void setImageIndex(int row, int index) { model_.setImageIndex(row, index); }
  void setImageList(const ImageList* images) { model_.setImageList(images); }
  void blinkUrgentRows();

  // The row the list's commands act on: the current row while it is selected.
  const OccasionRow* chosenRow() const;
  // The rows the list's commands act on when several are selected; the chosen row alone
  // otherwise.
  std::vector<OccasionRow> selectedRows() const;
  // Selects the row of a line of the occasions file, makes it current and shows it; false,
  // with the selection as it is, when no row comes from that line.
  bool selectLine(int lineNumber);

 protected:
  // The selection is shown only while the list has the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // An image change leaves every row's height as it was: only the rows in sight are drawn
  // again, with no row's size measured.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override;

 private:
  void repaintRowsInSight(int first, int last);
  void chooseTheCurrentRow();
  OccasionsModel model_;
  void gather(std::span<const OccasionRow> rows);
  void stopMatching();
  bool blinking_ = false;
  bool holding_ = false;
  bool gathering_ = false;  // a clear came while holding: the rows below replace the model's
  // The rows gathered are counted while they repeat the model's from its first row on, and
  // copied from the first one that differs.
  std::size_t gatheredCount_ = 0;
  bool sameSoFar_ = true;
  std::vector<OccasionRow> gathered_;
};

}  // namespace zdarki
