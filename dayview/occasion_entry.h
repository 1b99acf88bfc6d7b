#pragma once
// An occasion as a person fills it in on a form, and the line of the occasions file that
// holds it: "1985.04.17 Urodziny Kasi !!!" is the year of origin (0000: none), the month
// (00: every month), the day, the description and, for an urgent occasion, " !!!".
#include <optional>
#include <string>
#include <string_view>

#include "encoding.h"
#include "occasions_writer.h"

namespace zdarki {

struct OccasionEntry {
  int year = 0;             // 0: no year of origin; else 1..9999
  int month = 0;            // 0: every month; else 1..12
  int day = 1;              // 1..31
  std::string description;  // UTF-8, without the urgent mark
  bool urgent = false;      // " !!!" ends the line

  friend bool operator==(const OccasionEntry&, const OccasionEntry&) = default;
};

// The line as the occasions file holds it (UTF-8, without a line end).
std::string occasionLine(const OccasionEntry& entry);

// The entry a line of the file holds, for a form to show it; nothing when the form cannot
// hold it (a field that is no number, day 00, a line too short to be an occasion). A line
// whose description ends in "!!!" is urgent, the mark and one blank before it taken off.
std::optional<OccasionEntry> occasionEntryOf(std::string_view line);

// Why the entry cannot become a line of an occasions file of that `form`, in Polish, for the
// person filling in the form; empty when it can. `fileName` names the file.
std::string occasionEntryProblem(const OccasionEntry& entry, const LineForm& form, std::string_view fileName);

}  // namespace zdarki
