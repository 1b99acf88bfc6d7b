#pragma once
// The day sheet and the name-day list as JSON for scripts, written as they are made. The
// members and their order are set out in zdarki-sheet(1).
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dayview/name_days.h"
#include "printed_sheet.h"
#include "sheet_error.h"

namespace zdarki {

class JsonWriter;

// The version of the shape of every JSON answer, its first member "version". Members may
// be added within a version; a member removed or renamed, or a changed meaning, raises it.
// The schema (schema/zdarki-sheet.schema.json) holds it too.
constexpr int kJsonVersion = 2;

// Begins the answer's object with its "version".
void beginAnswer(JsonWriter& json);

// "version", "date", "window", "heading", "occasions", "names", the day facts,
// "calendars" and "error" (an object of its facts); what the refresh did not reach is null.
void writeDaySheetJson(const PrintedSheet& printed, const std::optional<SheetError>& error,
                       std::ostream& out);

// {"version", "name": <as typed>, "dates": [{"date" (ISO, of the next occurrence from
// `shown`), "date_text", "weekday", "days_left", "names": [...]}]}
void writeNameDaysJson(const std::string& nameUtf8, DayNumber shown, const std::vector<NameDay>& days,
                       std::ostream& out);

}  // namespace zdarki
