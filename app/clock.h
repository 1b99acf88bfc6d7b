#pragma once
// The local clock as a date value: days since 30 December 1899, the fraction the time of day.
namespace zdarki {

double localDateTimeNow();

}  // namespace zdarki
