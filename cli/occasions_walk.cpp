/*
 * Reads the file's lines, each paired with the editor's number of its start offset.
 */
#include "occasions_walk.h"

namespace zdarki {

WalkedLine OccasionsWalk::next() {
  // Taken before readLine, which moves past the line.
  const std::size_t start = reader_.offset();
  const std::string_view text = reader_.readLine();
  return {++count_, numbers_.lineOf(start), text, reader_.atEnd()};
}

int editorLineOf(std::string_view text, int number) {
  OccasionsWalk walk(text);
  while (!walk.atEnd()) {
    const WalkedLine line = walk.next();
    if (line.number == number) return line.editorLine;
  }
  return 0;
}

}  // namespace zdarki
