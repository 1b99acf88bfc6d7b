#pragma once
// The menu command "&Szukaj": on which days does a name have its name day.
#include <string>

class QWidget;

namespace zdarki {

// Asks "Kogo imieniny?" with `searchName` (UTF-8) offered and selected. Cancel ends
// the command with `searchName` unchanged; OK keeps the entry in `searchName`, even an empty
// one, searches "imiona.txt" in the current folder and shows the days in an information box:
// the name as the file writes it, or when that finds no day, as a person types it
// (forgivingNameDaySearchResult).
void Szukaj1Click(QWidget* parent, std::string& searchName);

}  // namespace zdarki
