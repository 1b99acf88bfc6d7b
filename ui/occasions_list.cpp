#include "occasions_list.h"

#include <QHeaderView>
#include <algorithm>

#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kCaptionBytesRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;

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
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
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

void OccasionsList::appendImage(const QIcon& icon) {
  images_.append(icon);
  for (int i = 0; i < topLevelItemCount(); ++i) showImage(topLevelItem(i));
}

void OccasionsList::showImage(QTreeWidgetItem* item) const {
  const int index = item->data(0, kImageIndexRole).toInt();
  item->setIcon(0, index >= 0 && index < images_.size() ? images_[index] : QIcon());
}

}  // namespace zdarki
