#pragma once
// The one walk over the occasions file's lines for zdarki-sheet: each line as the program
// reads it (text_file.h) with the number an editor shows for it (line_numbers.h). The
// checker and the iCalendar export walk with it, and the place of a refresh's error is
// found by it, so that all three name the same line.
#include <string_view>

#include "dayview/text_file.h"
#include "line_numbers.h"

namespace zdarki {

struct WalkedLine {
  int number = 0;      // as the program counts lines, from 1: the days ahead
  int editorLine = 0;  // as an editor counts lines, where an LF alone ends one too
  std::string_view text;
  bool last = false;  // nothing the program reads follows it
};

class OccasionsWalk {
 public:
  // `text`: the file's bytes or its text; the lines of either are the same.
  explicit OccasionsWalk(std::string_view text) : numbers_(text), reader_(text) {}

  bool atEnd() const { return reader_.atEnd(); }
  WalkedLine next();
  const LineNumbers& lineNumbers() const { return numbers_; }

 private:
  LineNumbers numbers_;
  LineReader reader_;
  int count_ = 0;
};

// The editor's number of the program's line `number` of the file; 0 when the file has
// fewer lines.
int editorLineOf(std::string_view text, int number);

}  // namespace zdarki
