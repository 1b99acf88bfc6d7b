#include "vcard.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "dayview/encoding.h"
#include "dayview/occasion_entry.h"
#include "vcard_dates.h"
#include "vcard_lines.h"
#include "vcard_values.h"

namespace zdarki {
namespace {

std::string occasionLine(const OccasionDate& date, const std::string& description) {
  return occasionLine(OccasionEntry{date.year, date.month, date.day, description, false});
}

enum class OccasionKind { Birthday, Anniversary };

// The properties that hold an anniversary alone: of vCard 4.0, Evolution, Outlook, KDE.
constexpr std::array<std::string_view, 5> kAnniversaryProperties{
    "ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY", "X-MS-ANNIVERSARY",
    "X-KADDRESSBOOK-X-ANNIVERSARY"};

const char* descriptionPrefix(OccasionKind kind) {
  return kind == OccasionKind::Birthday ? "Urodziny: " : "Rocznica ślubu: ";
}

// A property that gives an occasion: its kind and the text of its date.
struct OccasionSource {
  OccasionKind kind;
  std::string date;
};

constexpr std::string_view kAppleAnniversaryLabel = "_$!<Anniversary>!$_";
constexpr std::string_view kAndroidEvent = "vnd.android.cursor.item/contact_event";

// Apple's own labels "_$!<Other>!$_" as "Other"; a label the user typed as typed.
std::string appleLabelShown(const std::string& label) {
  if (label.starts_with("_$!<") && label.ends_with(">!$_")) return label.substr(4, label.size() - 8);
  return label;
}

class Reader {
 public:
  VcardOccasions result;

  void note(const std::string& name, const Property& property, const std::string& what) {
    std::string text = name.empty() ? "a contact without a name" : name;
    text.append(": ").append(property.name).append(" ").append(what);
    result.notes.push_back(std::move(text));
  }

  void passOver(const std::string& name, const std::string& property, const std::string& what) {
    result.passedOver.push_back(name + ": " + property + " " + what +
                                " passed over: only anniversaries and "
                                "birthdays are occasions");
  }

  void fileNote(std::string text) { result.notes.push_back(std::move(text)); }

  // A card's properties; the name of the contact, for a note about the card as a whole.
  std::string contact(const std::vector<Property>& properties) {
    const std::vector<std::string> names = namesOf(properties);
    std::string name = names.empty() ? "" : names.front();
    // Looked up in maps, so that a card of many dates takes time linear in its size.
    cardLines_.clear();
    appleLabels_.clear();
    for (const Property& p : properties) {
      if (p.name == "X-ABLABEL" && !p.group.empty()) appleLabels_.emplace(p.group, &p);
    }
    for (const Property& p : properties) {
      std::optional<OccasionSource> source = occasionSource(p, name);
      if (!source) continue;
      std::optional<OccasionDate> date = readDate(*source, p, name);
      if (!date) continue;
      if (name.empty()) {
        note(name, p, source->date + " has nobody to name in the line");
        continue;
      }
      addOccasion(*date, source->kind, names);
    }
    return name;
  }

 private:
  // The contact's names in the order to use them: FN, then N; ORG for a card that names
  // no person (a firm's). Each name once. The first is the name; a fault in its value is
  // noted.
  std::vector<std::string> namesOf(const std::vector<Property>& properties) {
    std::vector<std::string> names;
    std::string firstFault;
    for (const char* wanted : {"FN", "N", "ORG"}) {
      if (std::string_view(wanted) == "ORG" && !names.empty()) break;
      const auto p = std::find_if(properties.begin(), properties.end(),
                                  [&](const Property& property) { return property.name == wanted; });
      if (p == properties.end()) continue;
      const Decoded decoded = decodedValue(*p);
      const std::string name = p->name == "FN"  ? oneLine(unescaped(decoded.text))
                               : p->name == "N" ? structuredName(decoded.text)
                                                : organisationName(decoded.text);
      if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
      if (names.empty() && !decoded.fault.empty()) firstFault = p->name + " " + decoded.fault;
      names.push_back(name);
    }
    if (!firstFault.empty())
      result.notes.push_back(names.front() + ": " + firstFault + "; read as far as it is valid");
    return names;
  }

  void noteFault(const std::string& name, const Property& p, const Decoded& decoded) {
    if (!decoded.fault.empty()) note(name, p, decoded.fault + "; read as far as it is valid");
  }

  // The value of a date property as text, a fault in it noted.
  std::string valueNoted(const Property& p, const std::string& name) {
    Decoded decoded = decodedValue(p);
    noteFault(name, p, decoded);
    return std::move(decoded.text);
  }

  std::optional<OccasionSource> occasionSource(const Property& p, const std::string& name) {
    if (p.name == "BDAY") return OccasionSource{OccasionKind::Birthday, valueNoted(p, name)};
    if (std::find(kAnniversaryProperties.begin(), kAnniversaryProperties.end(), p.name) !=
        kAnniversaryProperties.end()) {
      return OccasionSource{OccasionKind::Anniversary, valueNoted(p, name)};
    }
    if (p.name == "X-ABDATE") return appleDate(p, name);
    if (p.name == "X-ANDROID-CUSTOM") return androidEvent(p, name);
    return std::nullopt;
  }

  // Apple's dates carry their meaning in the label of their group: item1.X-ABLabel.
  std::optional<OccasionSource> appleDate(const Property& p, const std::string& name) {
    const auto label = p.group.empty() ? appleLabels_.end() : appleLabels_.find(p.group);
    const std::string labelText =
        label == appleLabels_.end() ? "" : oneLine(unescaped(decodedValue(*label->second).text));
    const std::string date = oneLine(decodedValue(p).text);
    if (equalsIgnoringCase(labelText, kAppleAnniversaryLabel)) {
      return OccasionSource{OccasionKind::Anniversary, valueNoted(p, name)};
    }
    passOver(
        name, p.name,
        date + (labelText.empty() ? " without a label" : " labelled '" + appleLabelShown(labelText) + "'"));
    return std::nullopt;
  }

  // X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;DATE;TYPE;LABEL;... where the
  // type is Android's event type: 1 an anniversary, 3 a birthday, 2 other, 0 the label's own.
  std::optional<OccasionSource> androidEvent(const Property& p, const std::string& name) {
    const Decoded decoded = decodedValue(p);
    const std::vector<std::string> fields = components(decoded.text);
    if (fields.front() != kAndroidEvent) return std::nullopt;  // nicknames, relations, ...
    noteFault(name, p, decoded);
    const std::string date = fields.size() > 1 ? fields[1] : "";
    const std::string type = fields.size() > 2 ? fields[2] : "";
    if (type == "1") return OccasionSource{OccasionKind::Anniversary, date};
    if (type == "3") return OccasionSource{OccasionKind::Birthday, date};
    const std::string label = fields.size() > 3 && !fields[3].empty() ? " '" + fields[3] + "'" : "";
    passOver(name, p.name, "contact_event " + date + " of type " + (type.empty() ? "none" : type) + label);
    return std::nullopt;
  }

  std::optional<OccasionDate> readDate(const OccasionSource& source, const Property& p,
                                       const std::string& name) {
    // A date given as text (VALUE=text) is read when its text is a date ("--0521",
    // "1990-05-22", as address books export it); other text ("circa 1950") gives a note.
    const std::string written = oneLine(source.date);
    DateReading reading = dateOf(written);
    if (!reading.date) {
      note(name, p, reading.fault);
      return std::nullopt;
    }
    if (isYearOfNoYear(reading.date->year, p.parameter("X-APPLE-OMIT-YEAR"))) reading.date->year = 0;
    return reading.date;
  }

  void addOccasion(const OccasionDate& date, OccasionKind kind, const std::vector<std::string>& names) {
    std::vector<std::string> forms;
    forms.reserve(names.size());
    for (const std::string& name : names) forms.push_back(occasionLine(date, descriptionPrefix(kind) + name));
    if (!cardLines_.insert(forms.front()).second)
      return;  // the same date under two names (ANNIVERSARY and X-ANNIVERSARY)
    result.lines.push_back(forms.front());
    result.otherForms.emplace_back(forms.begin() + 1, forms.end());
  }

 private:
  std::unordered_set<std::string> cardLines_;                     // the lines of the card read
  std::unordered_map<std::string, const Property*> appleLabels_;  // X-ABLABEL by group
};

// The properties a card is read for; the rest (photos, addresses, notes) is not kept.
bool isRead(const std::string& name) {
  static const std::unordered_set<std::string> kRead = [] {
    std::unordered_set<std::string> read{
        "FN", "N", "ORG", "BDAY", "X-ABDATE", "X-ABLABEL", "X-ANDROID-CUSTOM"};
    for (const std::string_view anniversary : kAnniversaryProperties) read.emplace(anniversary);
    return read;
  }();
  return kRead.contains(name);
}

// The cards of a file, as their content lines come: a 2.1 card may hold another (AGENT);
// only the outer card's own lines count.
class CardReader {
 public:
  void contentLine(std::string_view line) {
    std::optional<Property> property = parseProperty(line);
    if (!property) return;
    const bool begins = property->name == "BEGIN" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    const bool ends = property->name == "END" && equalsIgnoringCase(oneLine(property->value), "VCARD");
    if (begins) {
      sawCard_ = true;
      if (depth_ == 1 && !afterAgent_) {
        // A card that begins where another has not ended: the other lacks END:VCARD.
        const std::string name = endCard();
        reader_.fileNote((name.empty() ? "a contact without a name" : name) + ": the vCard has no END:VCARD");
      }
      ++depth_;
    } else if (ends && depth_ > 0 && --depth_ == 0) {
      endCard();
    }
    afterAgent_ = property->name == "AGENT" && oneLine(property->value).empty();
    if (depth_ == 1 && !begins && isRead(property->name)) properties_.push_back(std::move(*property));
  }

  VcardOccasions finish() {
    if (depth_ > 0) {
      const std::string name = endCard();
      reader_.fileNote("the file ends inside a vCard" + (name.empty() ? std::string() : " (" + name + ")"));
    }
    if (!sawCard_) reader_.fileNote("no vCard found");
    // Notes quote what the file holds, which need not be UTF-8 (a cut sequence).
    for (auto* messages : {&reader_.result.notes, &reader_.result.passedOver}) {
      for (std::string& message : *messages) message = wellFormedUtf8(message);
    }
    return std::move(reader_.result);
  }

 private:
  std::string endCard() {
    std::string name = reader_.contact(properties_);
    properties_.clear();
    depth_ = 0;
    return name;
  }

  Reader reader_;
  std::vector<Property> properties_;
  int depth_ = 0;
  bool sawCard_ = false;
  bool afterAgent_ = false;  // the line before was an AGENT whose value is the card to come
};

}  // namespace

VcardOccasions occasionsFromVcards(std::string_view vcfBytes, VcardReadingWork* work) {
  const Decoded text = fileText(vcfBytes);
  CardReader cards;
  splitContentLines(
      text.text, [&](std::string_view line) { cards.contentLine(line); }, work);
  VcardOccasions occasions = cards.finish();
  if (!text.fault.empty()) occasions.notes.insert(occasions.notes.begin(), text.fault);
  return occasions;
}

}  // namespace zdarki
