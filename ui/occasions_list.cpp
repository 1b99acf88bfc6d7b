#include "occasions_list.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kImageSide = 16;
constexpr int kColumnCount = 4;

// The columns' widths and alignments; their headers are kOccasionListHeaders.
struct Column {
  int width;
  Qt::Alignment alignment;
};

static_assert(kOccasionListHeaders.size() == kColumnCount);

constexpr Column kColumns[kColumnCount] = {
    {61, Qt::AlignLeft},
    {101, Qt::AlignRight},
    {136, Qt::AlignLeft},
    {0, Qt::AlignLeft},  // the rest of the list's width
};

QString columnText(const OccasionRow& row, int column) {
  switch (column) {
    case 0: return qtText(row.caption());
    case 1: return qtText(row.weekdayText());
    case 2: return qtText(row.dateText());
    default: return qtText(row.description);
  }
}

// Draws selected rows as plain rows while the list does not have the focus, and shows a
// text its column cuts whole in a tooltip.
class SelectionWithFocusOnly : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shown(option);
    const auto* view = qobject_cast<const QWidget*>(parent());
    if (view && !view->hasFocus()) shown.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, shown, index);
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
    if (sizeHint(option, index).width() > option.rect.width()) {
      QToolTip::showText(event->globalPos(), QStringLiteral("<p>%1</p>").arg(index.data(Qt::DisplayRole).toString().toHtmlEscaped()), view,
                         option.rect);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
};

}  // namespace

int OccasionsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OccasionsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant OccasionsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: return columnText(row(index.row()), column);
    case Qt::TextAlignmentRole: return QVariant::fromValue(kColumns[column].alignment | Qt::AlignVCenter);
    case Qt::DecorationRole: {
      if (column != 0 || !imageList_) return {};
      const QIcon image = imageList_->image(imageIndex(index.row()));
      return image.isNull() ? QVariant() : QVariant(image);
    }
    default: return {};
  }
}

QVariant OccasionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return qtText(std::string(kOccasionListHeaders[static_cast<std::size_t>(section)]));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kColumns[section].alignment | Qt::AlignVCenter);
  return {};
}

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
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.insert(rows_.end(), rows.begin(), rows.end());
  for (const OccasionRow& row : rows) {
    if (row.urgent) urgentRows_.push_back(static_cast<int>(images_.size()));
    images_.push_back(row.image());
  }
  endInsertRows();
}

void OccasionsModel::setImageIndex(int row, int index) {
  images_[static_cast<std::size_t>(row)] = index;
  imagesChanged(row, row);
}

void OccasionsModel::setImageList(const ImageList* images) {
  imageList_ = images;
  connect(images, &ImageList::changed, this, [this] {
    if (!rows_.empty()) imagesChanged(0, rowCount() - 1);
  });
}

void OccasionsModel::blinkUrgentRows() {
  for (const int row : urgentRows_) setImageIndex(row, imageIndex(row) == 1 ? 0 : 1);
}

void OccasionsModel::imagesChanged(int first, int last) {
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
  setItemDelegate(new SelectionWithFocusOnly(this));
}

const OccasionRow* OccasionsList::chosenRow() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) return nullptr;
  return &model_.row(current.row());
}

void OccasionsList::selectLine(int lineNumber) {
  for (int row = 0; row < model_.rowCount(); ++row) {
    if (model_.row(row).lineNumber != lineNumber) continue;
    const QModelIndex found = model_.index(row, 0);
    setCurrentIndex(found);  // selects the whole row alone
    scrollTo(found);
    return;
  }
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
