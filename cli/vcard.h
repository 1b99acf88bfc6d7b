#pragma once
// Birthdays and anniversaries from an address book's export (vCard 2.1, 3.0 and 4.0, as
// phones and desktop address books write them) as lines for the occasions file:
//   "1985.04.17 Urodziny: Anna Nowak", "0000.04.17 ..." when the date has no year.
// Folded lines, quoted-printable values with their character set, and the text escapes
// of 3.0 and 4.0 are undone; BDAY gives a birthday, ANNIVERSARY, X-ANNIVERSARY and
// X-EVOLUTION-ANNIVERSARY an anniversary.
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct VcardOccasions {
  std::vector<std::string> lines;  // UTF-8 occasion lines, without line ends, in the file's order
  std::vector<std::string> notes;  // UTF-8: dates passed over and why
};

VcardOccasions occasionsFromVcards(std::string_view vcfBytes);

}  // namespace zdarki
