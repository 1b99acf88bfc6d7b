#include "sheet_record.h"

#include <algorithm>

namespace zdarki {

void SheetRecord::addOccasion(const OccasionRow& row) {
  // After every row of an equal or smaller caption: equal captions keep file order.
  const auto place = std::upper_bound(rows.begin(), rows.end(), row,
                                      [](const OccasionRow& a, const OccasionRow& b) { return a.caption < b.caption; });
  rows.insert(place, row);
}

void SheetRecord::setLabelText(SheetLabel which, const std::string& text) {
  labels_[static_cast<std::size_t>(which)] = text;
  labelOrder.push_back(which);
}

}  // namespace zdarki
