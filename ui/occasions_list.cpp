/*
 * Keeps the day sheet's rows in a table model and shows them in a tree view without a tree. The
 * model holds the rows, an image index beside each row, and the positions of the urgent rows. The
 * list passes rows in through clearRows and appendRows. Between holdRepaints and repaintChanges it
 * gathers the rows aside and hands them to the model in one step. Image changes are signalled with
 * the decoration role alone, and the view answers these by repainting only the rows in sight. The
 * delegate hides the selection while the list lacks the focus and puts cut text in a tooltip.
 */
#include "occasions_list.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QRegion>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <iterator>

#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

// Side, in pixels, of the square icon size the view is given.
constexpr int kImageSide = 16;
constexpr int kColumnCount = 4;

// The columns' widths and alignments; their headers are kOccasionListHeaders.
struct Column {
  int width;
  Qt::Alignment alignment;
};

// Keeps the header table and kColumns the same length, so data and headerData can index both with
// one section number.
static_assert(kOccasionListHeaders.size() == kColumnCount);

// The constructor applies only the first three widths; the fourth's 0 is never set, and the
// stretched last section takes the rest.
constexpr Column kColumns[kColumnCount] = {
    {61, Qt::AlignLeft},
    {101, Qt::AlignRight},
    {136, Qt::AlignLeft},
    {0, Qt::AlignLeft},  // the rest of the list's width
};

// Column 3, or any other number, gives the description; description() relies on this by asking for
// column 3.
QString columnText(const OccasionRow& row, int column) {
  switch (column) {
    case 0:
      return qtText(row.caption());
    case 1:
      return qtText(row.weekdayText());
    case 2:
      return qtText(row.dateText());
    default:
      return qtText(row.description);
  }
}

// Draws selected rows as plain rows while the list does not have the focus, and shows a
// text its column cuts whole in a tooltip.
class SelectionWithFocusOnly : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Works on a copy of the option with State_Selected cleared while the parent view lacks the
  // focus. The focus events repaint the whole viewport, so the selection appears and goes as the
  // focus moves.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shown(option);
    const auto* view = qobject_cast<const QWidget*>(parent());
    if (view && !view->hasFocus()) shown.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, shown, index);
  }

  // A tooltip appears only when the cell's size hint is wider than the cell, for example text
  // needing 180 px in the 136 px date column. The text is HTML-escaped, so it is never read as
  // markup. Returning true for every valid tooltip event keeps the base class from showing its own
  // tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
    if (sizeHint(option, index).width() > option.rect.width()) {
      QToolTip::showText(
          event->globalPos(),
          QStringLiteral("<p>%1</p>").arg(index.data(Qt::DisplayRole).toString().toHtmlEscaped()), view,
          option.rect);
    } else {
      // Hides a tooltip left from another cell once the pointer rests on a cell whose text fits.
      QToolTip::hideText();
    }
    return true;
  }
};

}  // namespace

// A flat table: any valid parent has no children.
int OccasionsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OccasionsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant OccasionsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return columnText(row(index.row()), column);
    case Qt::TextAlignmentRole:
      // The alignment comes from kColumns by column, vertically centred, the same as the header's.
      return QVariant::fromValue(kColumns[column].alignment | Qt::AlignVCenter);
    case Qt::DecorationRole: {
      // Only the caption column carries an image, and only once an image list is set; an index
      // outside the list gives a null icon, so no decoration.
      if (column != 0 || !imageList_) return {};
      const QIcon image = imageList_->image(imageIndex(index.row()));
      return image.isNull() ? QVariant() : QVariant(image);
    }
    default:
      return {};
  }
}

QVariant OccasionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole)
    return qtText(std::string(kOccasionListHeaders[static_cast<std::size_t>(section)]));
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(kColumns[section].alignment | Qt::AlignVCenter);
  return {};
}

// A full reset, because all three vectors are emptied together.
void OccasionsModel::clear() {
  beginResetModel();
  rows_.clear();
  images_.clear();
  urgentRows_.clear();
  endResetModel();
}

void OccasionsModel::append(std::span<const OccasionRow> rows) {
  if (rows.empty()) return;
  const int first = rowCount();
  // New rows go after the last; noteUrgentRows runs before endInsertRows, so the images exist when
  // the views ask for them.
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.insert(rows_.end(), rows.begin(), rows.end());
  noteUrgentRows();
  endInsertRows();
}

// Rows beyond the new ones go, the rows both have change their texts and the rest come in,
// each step told to the views: without a reset, the view keeps its header and its layout.
void OccasionsModel::replace(std::vector<OccasionRow> rows) {
  // Example: 5 rows held and 3 new gives kept = 3; rows 3 and 4 are removed, 3 rows are moved in,
  // and one dataChanged covers rows 0 to 2. With 2 held and 5 new, 2 rows are moved in, rows 2 to
  // 4 are inserted, and dataChanged covers rows 0 and 1.
  const std::size_t kept = std::min(rows.size(), rows_.size());
  if (rows.size() < rows_.size()) {
    beginRemoveRows({}, static_cast<int>(kept), rowCount() - 1);
    rows_.resize(kept);
    images_.resize(kept);
    endRemoveRows();
  }
  std::move(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), rows_.begin());
  // Both vectors are rebuilt for the kept rows, so any image a blink had flipped goes back to the
  // row's own image.
  images_.clear();
  urgentRows_.clear();
  noteUrgentRows();
  if (rows.size() > kept) {
    beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rows.size()) - 1);
    // kept is 0 only when rows_ is already empty here, so the whole vector can be taken.
    if (kept == 0) {
      rows_ = std::move(rows);  // the whole vector taken over: no second copy of the rows at any time
    } else {
      rows_.reserve(rows.size());
      std::move(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), std::back_inserter(rows_));
    }
    noteUrgentRows();
    endInsertRows();
  }
  // Sent with every role, so the view measures the kept rows again; it comes last, when the
  // indices fit the final row count.
  if (kept > 0) emit dataChanged(index(0, 0), index(static_cast<int>(kept) - 1, kColumnCount - 1));
}

// The images and urgent rows of the rows beyond those already noted.
void OccasionsModel::noteUrgentRows() {
  // images_.size() counts the rows already noted, so only new rows are scanned. urgentRows_ stays
  // ascending, which blinkUrgentRows needs for its front-to-back range.
  for (std::size_t row = images_.size(); row < rows_.size(); ++row) {
    if (rows_[row].urgent) urgentRows_.push_back(static_cast<int>(row));
    images_.push_back(rows_[row].image());
  }
}

// first starts at rowCount so that std::min lowers it; one signal spans the lowest to the highest
// row whose image differed from the one the row gives.
void OccasionsModel::restartImages() {
  int first = rowCount();
  int last = -1;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (images_[row] == rows_[row].image()) continue;
    images_[row] = rows_[row].image();
    first = std::min(first, static_cast<int>(row));
    last = static_cast<int>(row);
  }
  if (last >= 0) imagesChanged(first, last);
}

void OccasionsModel::setImageIndex(int row, int index) {
  images_[static_cast<std::size_t>(row)] = index;
  imagesChanged(row, row);
}

void OccasionsModel::setImageList(const ImageList* images) {
  imageList_ = images;
  // New pictures may have another size: told as a change of every role, so that the view
  // measures the rows again (an image-only change keeps their heights, see OccasionsList).
  connect(images, &ImageList::changed, this, [this] {
    // Covers column 0 with every role, which takes the list's full dataChanged path rather than
    // the repaint-only one.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
  });
}

void OccasionsModel::blinkUrgentRows() {
  if (urgentRows_.empty()) return;
  for (const int row : urgentRows_) {
    int& image = images_[static_cast<std::size_t>(row)];
    // Example: images 1, 0 and 3 become 0, 1 and 1.
    image = image == 1 ? 0 : 1;
  }
  // One change over the urgent rows' range: the view draws again what of it is in sight.
  imagesChanged(urgentRows_.front(), urgentRows_.back());
}

void OccasionsModel::imagesChanged(int first, int last) {
  // Only DecorationRole, so OccasionsList::dataChanged repaints instead of remeasuring.
  emit dataChanged(index(first, 0), index(last, 0), {Qt::DecorationRole});
}

OccasionsList::OccasionsList(QWidget* parent) : QTreeView(parent) {
  setModel(&model_);
  for (int column = 0; column < kColumnCount - 1; ++column) setColumnWidth(column, kColumns[column].width);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  // The description takes the room the other columns leave: no horizontal scroll bar.
  header()->setStretchLastSection(true);
  setSortingEnabled(false);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setIconSize(QSize(kImageSide, kImageSide));
  setTextElideMode(Qt::ElideNone);  // a narrow column cuts its text, as the list always did
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The delegate's parent is this view; paint reads the view's focus through that parent.
  setItemDelegate(new SelectionWithFocusOnly(this));
}

const OccasionRow* OccasionsList::chosenRow() const {
  const QModelIndex current = currentIndex();
  // Being current is not enough: a Ctrl-click can deselect the current row, and then no row is
  // chosen.
  if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return nullptr;
  return &model_.row(current.row());
}

std::vector<OccasionRow> OccasionsList::selectedRows() const {
  std::vector<OccasionRow> rows;
  for (const QModelIndex& selected : selectionModel()->selectedRows())
    rows.push_back(model_.row(selected.row()));
  // With fewer than two rows selected, the chosen row stands in. A single selected row that is not
  // current therefore gives an empty vector.
  if (rows.size() < 2) {
    rows.clear();
    if (const OccasionRow* chosen = chosenRow()) rows.push_back(*chosen);
  }
  return rows;
}

bool OccasionsList::selectLine(int lineNumber) {
  for (int row = 0; row < model_.rowCount(); ++row) {
    // The first row from that line wins; rows are scanned in order.
    if (model_.row(row).lineNumber != lineNumber) continue;
    const QModelIndex found = model_.index(row, 0);
    setCurrentIndex(found);  // selects the whole row alone
    scrollTo(found);
    return true;
  }
  return false;
}

void OccasionsList::chooseTheCurrentRow() {
  if (model_.rowCount() == 0) return;
  const QModelIndex current = currentIndex();
  // The current row is clamped to the new length: current row 7 in a list now 5 rows long gives
  // row 4. With no current row, row 0 is used.
  const int row = current.isValid() ? std::min(current.row(), model_.rowCount() - 1) : 0;
  selectionModel()->setCurrentIndex(model_.index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void OccasionsList::clearRows() {
  if (!holding_) {
    model_.clear();
    return;
  }
  // While holding, the model is left untouched, so the view keeps showing the old rows while the
  // new ones are gathered.
  gathering_ = true;
  gatheredCount_ = 0;
  sameSoFar_ = true;
  gathered_.clear();
}

void OccasionsList::appendRows(std::span<const OccasionRow> rows) {
  if (gathering_) {
    gather(rows);
  } else {
    model_.append(rows);
  }
}

void OccasionsList::gather(std::span<const OccasionRow> rows) {
  const std::span<const OccasionRow> held = model_.allRows();
  // Example: the model holds 10 rows and 4 have matched; a batch of 3 equal to held rows 4 to 6
  // brings the count to 7 with nothing copied. The size check keeps subspan inside the held rows.
  if (sameSoFar_ && gatheredCount_ + rows.size() <= held.size() &&
      std::ranges::equal(rows, held.subspan(gatheredCount_, rows.size()))) {
    gatheredCount_ += rows.size();
    return;
  }
  // At the first difference the matched prefix is copied, and every later batch is appended.
  stopMatching();
  gathered_.insert(gathered_.end(), rows.begin(), rows.end());
  gatheredCount_ += rows.size();
}

// The rows gathered so far, copied from the model's first rows they repeated.
void OccasionsList::stopMatching() {
  if (!sameSoFar_) return;
  sameSoFar_ = false;
  const std::span<const OccasionRow> held = model_.allRows().first(gatheredCount_);
  gathered_.assign(held.begin(), held.end());
}

// While gathering, this gives the refresh's row count, not the count of rows still on screen.
int OccasionsList::rowCount() const {
  return gathering_ ? static_cast<int>(gatheredCount_) : model_.rowCount();
}

void OccasionsList::repaintChanges() {
  holding_ = false;
  // The guard chooses the current row on every exit, including the early return when no clear came
  // while holding.
  const auto chosen = qScopeGuard([this] { chooseTheCurrentRow(); });
  if (!gathering_) return;
  gathering_ = false;
  // Fewer rows, even if all matched, count as a change. For example, 8 of 10 matching gives a copy
  // of the 8, and replace removes 2 rows.
  if (sameSoFar_ && gatheredCount_ == model_.allRows().size()) {
    model_.restartImages();
  } else {
    stopMatching();
    model_.replace(std::move(gathered_));
  }
  // gathered_ was moved from, so it is cleared to leave it empty for the next gathering.
  gathered_.clear();
}

void OccasionsList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
  // Only a role list of exactly DecorationRole takes the light path; an empty list, meaning every
  // role, goes to the base view.
  if (roles == QList<int>{Qt::DecorationRole}) {
    repaintRowsInSight(topLeft.row(), bottomRight.row());
  } else {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
  }
}

void OccasionsList::repaintRowsInSight(int first, int last) {
  const QModelIndex top = indexAt(QPoint(0, 0));
  if (!top.isValid()) return;  // no row in sight
  // When the list ends above the viewport's bottom, the bottom index is invalid and the last row
  // is used instead.
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  const int from = std::max(first, top.row());
  const int to = std::min(last, bottom.isValid() ? bottom.row() : model_.rowCount() - 1);
  if (from > to) return;
  QRegion changed;
  for (int row = from; row <= to; ++row) {
    // While blinking, only urgent rows are added, so the front-to-back range skips the plain rows
    // between them.
    if (!blinking_ || model_.row(row).urgent) changed += visualRect(model_.index(row, 0));
  }
  viewport()->update(changed);
}

void OccasionsList::blinkUrgentRows() {
  blinking_ = true;  // of the rows in the change's range, the urgent ones alone are drawn again
  model_.blinkUrgentRows();
  blinking_ = false;
}

QString OccasionsList::description(int row) const { return columnText(model_.row(row), 3); }

void OccasionsList::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  viewport()->update();
}

void OccasionsList::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  viewport()->update();
}

}  // namespace zdarki
