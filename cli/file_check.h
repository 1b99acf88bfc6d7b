#pragma once
// The checker of the two data files: every place where the window would stop, read a
// value other than the one written, pass over a line, or show nothing. Unlike the
// window it reads each file to its end and reports every problem.
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct Problem {
  int line = 0;  // as a text editor counts lines, from 1; 0 for the file as a whole
  std::string message;
  // What is wrong, in a word a script can test: "not_a_number", "read_otherwise",
  // "short_line", "invalid_byte", "missing_file", ... (zdarki-sheet(1) lists them); "" for
  // the notes of the iCalendar export, which give none.
  std::string kind{};
  std::string field{};  // "window", "year", "month", "day", "description"; "" for none
  int column = 0;       // of the problem's first character, counted in characters from 1; 0: unknown
  friend bool operator==(const Problem&, const Problem&) = default;
};

// Both files: a file in neither encoding (UTF-16, binary), bytes that are no character in
// the file's encoding, and a file that mixes line-end styles.
// The occasions file: the window field, the year, month and day fields of every line of
// 13 characters or more, lines too short to be occasions, lines joined by a lone line
// feed, a "!!!" beyond the 100 characters shown, and text hidden behind a Ctrl-Z.
std::vector<Problem> checkOccasionsFile(std::string_view bytes);

// The names file: numbers that are not whole numbers, dates outside the calendar, empty
// names, second records for a date, names running over a lone line feed, text hidden
// behind a Ctrl-Z, and the days of the year (29 February too) without a record.
std::vector<Problem> checkNamesFile(std::string_view bytes);

// The holidays file: the lines whose rule the program does not know (an unknown rule, days
// from Easter out of range, a week, weekday or month that does not exist), lines joined by
// a lone line feed, and text hidden behind a Ctrl-Z.
std::vector<Problem> checkHolidaysFile(std::string_view bytes);

// How the file is written, for the summary: "UTF-8, LF", "Windows-1250, CR LF".
std::string fileFormText(std::string_view bytes);

// "FILE:LINE: message", or "FILE: message" for the file as a whole (UTF-8).
std::string problemLine(const std::string& fileName, const Problem& problem);

}  // namespace zdarki
