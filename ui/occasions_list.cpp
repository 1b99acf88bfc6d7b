#include "occasions_list.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kCaptionBytesRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;
constexpr int kImageSide = 16;

struct Column {
  const char* header;
  int width;
  Qt::Alignment alignment;
};

constexpr Column kColumns[] = {
    {"Ile dni", 61, Qt::AlignLeft},
    {"Dzień tygodnia", 101, Qt::AlignRight},
    {"Data", 136, Qt::AlignLeft},
    {"Jaka zdarka", 328, Qt::AlignLeft},
};

QByteArray captionBytes(const QTreeWidgetItem* item) { return item->data(0, kCaptionBytesRole).toByteArray(); }

bool isUrgent(const QString& description) { return description.contains(QLatin1String("!!!")); }

// Draws selected rows as plain rows while the list does not have the focus.
class SelectionWithFocusOnly : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shown(option);
    const auto* view = qobject_cast<const QWidget*>(parent());
    if (view && !view->hasFocus()) shown.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, shown, index);
  }
};

}  // namespace

OccasionsList::OccasionsList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(4);
  QStringList headers;
  for (const Column& column : kColumns) headers << QString::fromUtf8(column.header);
  setHeaderLabels(headers);
  for (int i = 0; i < 4; ++i) {
    setColumnWidth(i, kColumns[i].width);
    headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
  }
  header()->setSectionsClickable(false);
  header()->setStretchLastSection(false);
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

void OccasionsList::clearRows() { clear(); }

void OccasionsList::addRow(const OccasionRow& row) {
  const QByteArray caption = QByteArray::fromStdString(row.caption);
  // Rows are few and arrive nearly in order; a binary search finds the place.
  int low = 0;
  int high = topLevelItemCount();
  while (low < high) {
    const int middle = (low + high) / 2;
    if (captionBytes(topLevelItem(middle)) <= caption) low = middle + 1;
    else high = middle;
  }
  auto* item = new QTreeWidgetItem(QStringList{fromCp1250(row.caption), fromCp1250(row.weekday),
                                               fromCp1250(row.date), fromCp1250(row.description)});
  for (int i = 0; i < 4; ++i) item->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
  item->setData(0, kCaptionBytesRole, caption);
  item->setData(0, kImageIndexRole, row.image);
  showImage(item);
  insertTopLevelItem(low, item);
}

QString OccasionsList::description(int row) const { return topLevelItem(row)->text(3); }

int OccasionsList::imageIndex(int row) const { return topLevelItem(row)->data(0, kImageIndexRole).toInt(); }

void OccasionsList::setImageIndex(int row, int index) {
  QTreeWidgetItem* item = topLevelItem(row);
  item->setData(0, kImageIndexRole, index);
  showImage(item);
}

void OccasionsList::setImageList(const ImageList* images) {
  images_ = images;
  connect(images, &ImageList::changed, this, &OccasionsList::showImages);
  showImages();
}

void OccasionsList::blinkUrgentRows() {
  for (int row = 0; row < rowCount(); ++row) {
    if (isUrgent(description(row))) setImageIndex(row, imageIndex(row) == 1 ? 0 : 1);
  }
}

void OccasionsList::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  viewport()->update();
}

void OccasionsList::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  viewport()->update();
}

void OccasionsList::showImages() {
  for (int i = 0; i < topLevelItemCount(); ++i) showImage(topLevelItem(i));
}

void OccasionsList::showImage(QTreeWidgetItem* item) const {
  const int index = item->data(0, kImageIndexRole).toInt();
  item->setIcon(0, images_ ? images_->image(index) : QIcon());
}

}  // namespace zdarki
