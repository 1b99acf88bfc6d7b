#pragma once
// The day sheet and the name-day list as JSON objects for scripts.
#include <QJsonObject>
#include <string>
#include <vector>

#include "day_sheet.h"
#include "name_days.h"

namespace zdarki {

// "date", "heading", "window", "occasions", "names", the day facts, "calendars" and
// "error"; what the refresh did not reach is null.
QJsonObject daySheetJson(const DaySheet& sheet, CivilDate shown);

// {"name": <as typed>, "dates": [{"month", "day", "date", "weekday", "days_left", "names"}]}
QJsonObject nameDaysJson(const std::string& nameUtf8, const std::vector<NameDay>& days);

// The ISO form "2024-12-20".
std::string isoDate(CivilDate date);

}  // namespace zdarki
