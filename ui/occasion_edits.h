#pragma once
// The window's own commands on the occasions file: an occasion added from the form, the
// selected row's occasion changed or removed. Every change goes through the occasions
// writer, so the rest of the file stays byte for byte as it was; a row whose line no longer
// holds it, or a file another program wrote while the form was open, is never written
// over: a box says so and nothing is written.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dayview/date.h"
#include "dayview/occasion_row.h"

class QWidget;

namespace zdarki {

// What the sheet must do after a command.
struct OccasionEdit {
  enum class Done { Nothing, Added, Changed, Removed };
  // {true, 0}: read the file again, nothing to select or tell.
  OccasionEdit(bool refresh = false, int lineNumber = 0, Done done = Done::Nothing, std::string line = {},
               int removed = 0)
      : refresh(refresh), lineNumber(lineNumber), done(done), line(std::move(line)), removed(removed) {}

  bool refresh;    // read the file again: it was written, or found changed since the sheet was read
  int lineNumber;  // the line of the occasion written, to select; 0: none
  Done done;
  std::string line;  // the line added or changed, or the one line removed
  int removed;       // how many lines were removed
};

// What the window says after a command whose row it cannot show: an occasion added or
// changed that falls outside the list's days ("Dodano: 1 czerwca 2027, za 166 dni, poza
// listą 30 dni"), or a removal. `windowDays`: the list's days, when known.
std::string editNotice(const OccasionEdit& edit, DayNumber shown, std::optional<int> windowDays);

// Edycja → "Dodaj zdarzenie…": the form starts on the shown date.
OccasionEdit addOccasion(QWidget* parent, DayNumber shown, const std::string& fileName);
// "Zmień…": the form filled from the row's line.
OccasionEdit changeOccasion(QWidget* parent, DayNumber shown, const std::string& fileName,
                            const OccasionRow& row);
// "Usuń": every selected row, after the person confirms once. The lines go in one write:
// all of them or, when the file changed meanwhile, none.
OccasionEdit removeOccasions(QWidget* parent, DayNumber shown, const std::string& fileName,
                             std::span<const OccasionRow> rows);

}  // namespace zdarki
