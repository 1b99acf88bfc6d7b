#pragma once
// The name-day search: on which days does a name (in the genitive, as the names file
// writes it) have its name day.
#include <string>
#include <string_view>

namespace zdarki {

constexpr int kMostSearchResults = 21;

// Whether `name` stands in the names text as a whole name: some occurrence has a comma (or
// the blank that opens the text) before it and a comma, or the end of the text, after it.
// Byte for byte, letter case counting; an empty name matches nothing.
bool namesTextHasName(std::string_view names, std::string_view name);

// "Imieniny <name> w dniach:" followed by "\r<day> <month in the genitive>" for each
// matching record in file order, at most kMostSearchResults of them.
std::string nameDaySearchResult(std::string_view fileBytes, const std::string& name);

}  // namespace zdarki
