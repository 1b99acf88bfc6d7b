/*
 * Stores each label's latest text and logs every write, repeats included, in order.
 */
#include "sheet_record.h"

namespace zdarki {

void SheetRecord::setLabelText(SheetLabel which, const std::string& text) {
  labels_[static_cast<std::size_t>(which)] = text;
  labelOrder.push_back(which);
}

}  // namespace zdarki
