#pragma once
// The window's own commands on the occasions file: an occasion added from the form, the
// selected row's occasion changed or removed. Every change goes through the occasions
// writer, so the rest of the file stays byte for byte as it was; a row whose line no longer
// holds it, or a file another program wrote while the form was open, is never written
// over: a box says so and nothing is written.
#include <string>

#include "dayview/date.h"
#include "dayview/occasion_row.h"

class QWidget;

namespace zdarki {

// What the sheet must do after a command.
struct OccasionEdit {
  bool refresh = false;  // read the file again: it was written, or found changed since the sheet was read
  int lineNumber = 0;    // the line of the occasion written, to select; 0: none
};

// Edycja → "Dodaj zdarzenie…": the form starts on the shown date.
OccasionEdit addOccasion(QWidget* parent, DayNumber shown, const std::string& fileName);
// "Zmień…": the form filled from the row's line.
OccasionEdit changeOccasion(QWidget* parent, DayNumber shown, const std::string& fileName, const OccasionRow& row);
// "Usuń": after the person confirms.
OccasionEdit removeOccasion(QWidget* parent, DayNumber shown, const std::string& fileName, const OccasionRow& row);

}  // namespace zdarki
