#pragma once
// The values of vCard properties as UTF-8 text: quoted-printable and character sets
// undone, the text escapes of 3.0 and 4.0 too, and the structured names (N, ORG) put in
// the order a line names a person by.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcard_lines.h"

namespace zdarki {

// Text decoded as far as it is valid, and what stopped it; no fault when it is whole.
struct Decoded {
  std::string text;
  std::string fault;
};

// The value's text as UTF-8, decoded as far as it is valid.
Decoded decodedValue(const Property& property);

// The text escapes of 3.0 and 4.0; a line break becomes a blank, since an occasion is one line.
std::string unescaped(std::string_view text);

// Blanks for control characters and runs of blanks, none at either end.
std::string oneLine(std::string_view text);

// The components of a structured value (N, ORG, X-ANDROID-CUSTOM), split at ";" not
// escaped by a backslash, each unescaped and made one line.
std::vector<std::string> components(std::string_view decoded);

// The structured name N (family;given;additional;prefixes;suffixes) as "given additional family".
std::string structuredName(std::string_view decoded);

// ORG (organisation;unit;unit...) in its own order.
std::string organisationName(std::string_view decoded);

// The file's text as UTF-8: a UTF-16 file (with its byte-order mark) converted, a UTF-8
// byte-order mark dropped. The rest is read line by line as written.
Decoded fileText(std::string_view bytes);

}  // namespace zdarki
