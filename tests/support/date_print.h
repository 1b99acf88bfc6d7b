#pragma once
// Dates in test failure messages as 2024-12-20: the standard library at hand has no
// operator<< for std::chrono's calendar types, and googletest would print their bytes.
#include <chrono>
#include <ostream>

namespace std::chrono {

inline void PrintTo(const year_month_day& date, std::ostream* out) {
  *out << static_cast<int>(date.year()) << "-" << static_cast<unsigned>(date.month()) << "-"
       << static_cast<unsigned>(date.day());
}

}  // namespace std::chrono
