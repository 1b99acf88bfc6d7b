#pragma once
// Birthdays and anniversaries from an address book's export (vCard 2.1, 3.0 and 4.0, as
// phones and desktop address books write them) as lines for the occasions file:
//   "1985.04.17 Urodziny: Anna Nowak", "0000.04.17 ..." when the date has no year.
// The file may be UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order
// mark. Folded lines, quoted-printable values with their character set, and the text
// escapes of 3.0 and 4.0 are undone. BDAY gives a birthday; ANNIVERSARY and the
// anniversaries of the common address books (Evolution, Apple, Outlook, KDE, Android)
// give an anniversary.
// The reading is linear in the input: every byte is looked at a bounded number of times.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct VcardOccasions {
  std::vector<std::string> lines;  // UTF-8 occasion lines, without line ends, in the file's order
  // For each line, the same occasion named by the contact's other names (N after FN), for
  // an occasions file that cannot hold the first; in the order to try them.
  std::vector<std::vector<std::string>> otherForms;
  std::vector<std::string> notes;  // UTF-8: what was lost or read only in part, and why: a failure
  // UTF-8: dates that are no birthday or anniversary (Apple's other labels, Android's other
  // events), passed over as meant: said, but no failure.
  std::vector<std::string> passedOver;
};

// What the reading of content lines did, counted in bytes: each byte stepped over while
// splitting lines, scanned for the value's colon, compared with a property name or copied
// into a content line counts once for each time. Linear reading keeps it a small multiple
// of the input's size.
struct VcardReadingWork {
  std::size_t bytesVisited = 0;
};

VcardOccasions occasionsFromVcards(std::string_view vcfBytes, VcardReadingWork* work = nullptr);

// The bytes of the vCard input named on the command line: "-" is standard input; a
// regular file, a FIFO or a pipe (such as the shell's <(...)) is read to its end.
struct VcardInput {
  std::string bytes;
  std::string error;  // UTF-8, empty when the input was read: "no such file", "is a folder", ...
};
VcardInput readVcardInput(const std::string& path);

}  // namespace zdarki
