#pragma once
// --from-vcard: birthdays and anniversaries from an address book's vCard export as
// occasion lines, printed or (with --add) added to the occasions file.
#include "sheet_modes.h"
#include "sheet_request.h"

namespace zdarki {

// Occasion lines for the birthdays and anniversaries of the vCard file on `out`, in UTF-8,
// for the user to append to their occasions file; what was passed over on `err`. 1 when
// the vCard file cannot be read, or a birthday or anniversary gave no line, or a line
// would be read otherwise by the occasions file.
// With --add the lines go into the occasions file instead (addToOccasionsFile), and what
// was passed over or refused is named on `err`. With --json every line, note and failure
// is in the JSON instead, with the same status.
int printVcardOccasions(const SheetRequest& request, Terminal terminal);

}  // namespace zdarki
