#pragma once
// The name-day search: on which days does a name (in the genitive, as the names file
// writes it) have its name day.
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

constexpr int kMostSearchResults = 21;

// Whether `name` stands in the names text as a whole name: some occurrence has a comma (or
// the blank that opens the text) before it and a comma, or the end of the text, after it.
// Byte for byte, letter case counting; an empty name matches nothing.
bool namesTextHasName(std::string_view names, std::string_view name);

// Whether the names text holds one of the folded forms of a name (genitiveCandidates of
// name_forms.h) as a whole name, the text folded alike; blanks before the first name do not
// count, a tab there included.
bool namesTextHasAnyForm(std::string_view names, const std::vector<std::string>& foldedForms);

// "Imieniny <name> w dniach:" followed by "\r<day> <month in the genitive>" for each
// matching record in file order, at most kMostSearchResults of them.
std::string nameDaySearchResult(std::string_view fileBytes, const std::string& name);

// The window's search: the strict result above when it lists a day; otherwise, under the
// same heading, the records that hold a form of the name as a person types it (any letter
// case, Polish letters or not, the nominative: "pawel" finds Pawła's days), in file order,
// at most kMostSearchResults of them.
std::string forgivingNameDaySearchResult(std::string_view fileBytes, const std::string& name);

}  // namespace zdarki
