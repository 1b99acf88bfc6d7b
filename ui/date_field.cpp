/*
 * Holds a date as three integers plus the part under edit, shows them as "dd.mm.rrrr" with that
 * part's digits selected, and turns keys, clicks, focus moves and pasted text into changes of one
 * part. typeDigit, stepPart, Backspace and setParts change parts_ and end in showParts and
 * partsChanged; enterPart only moves between parts and reselects. datePartsProblem checks in
 * order: day range, month range, year, then the month's length.
 */
#include "date_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <chrono>

#include "dayview/date.h"
#include "dayview/tables.h"

namespace zdarki {
namespace {

// Highest value of each part: datePartsProblem's range checks and stepPart's wrap use the same
// bounds.
constexpr int kLastDay = 31;
constexpr int kLastMonth = 12;
constexpr int kLastYear = 9999;

// Where a part sits in the shown text: start is the offset of its first character; digits is its
// width there and the most digits typeDigit lets it take.
struct PartPlace {
  int start;
  int digits;
};

// "dd.mm.rrrr"
constexpr PartPlace placeOf(DateField::Part part) {
  switch (part) {
    case DateField::Part::Day:
      return {0, 2};
    case DateField::Part::Month:
      return {3, 2};
    default:
      return {6, 4};
  }
}

// Pads to two places for the messages: 7 gives "07", 0 gives "00", 13 stays "13".
std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string capitalised(std::string text) {
  if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;  // every month's name starts with a letter of plain ASCII
}

// The month's length in the year; a leap year stands for "no year", where 29 February is.
std::string monthTooShort(const DateParts& parts, bool withoutYear) {
  const std::chrono::month month(static_cast<unsigned>(parts.month));
  const std::chrono::year year = withoutYear ? kLeapYear : std::chrono::year(parts.year);
  const unsigned length =
      static_cast<unsigned>(std::chrono::year_month_day_last(year / month / std::chrono::last).day());
  // Empty means the day fits, e.g. day 30 of month 4 against a length of 30.
  if (static_cast<unsigned>(parts.day) <= length) return {};
  const std::string missing = std::to_string(parts.day) + " " + monthGenitive(month);
  if (parts.month == 2 && parts.day == 29) {
    return "Rok " + std::to_string(parts.year) + " nie jest przestępny: nie ma w nim dnia " + missing + ". " +
           "Wybierz inny rok albo zaznacz „Bez roku”.";
  }
  // Without a year the length is given as an upper bound, as February counts 29 there.
  return capitalised(monthNominative(month)) + (withoutYear ? " ma najwyżej " : " ma ") +
         std::to_string(length) + " dni: nie ma dnia " + missing + ".";
}

}  // namespace

// With everyMonth, day 1 to 31 passes alone, since day 31 exists in some month; withoutYear skips
// the year check. Day 31, month 4, year 2028 passes the first three checks and is refused by
// monthTooShort.
std::string datePartsProblem(const DateParts& parts, bool withoutYear, bool everyMonth) {
  if (parts.day < 1 || parts.day > kLastDay) {
    return "Dzień " + twoDigits(parts.day) + " nie istnieje: wpisz dzień od 01 do 31.";
  }
  if (!everyMonth && (parts.month < 1 || parts.month > kLastMonth)) {
    return "Miesiąc " + twoDigits(parts.month) + " nie istnieje: wpisz miesiąc od 01 do 12.";
  }
  if (!withoutYear && parts.year < 1) return "Wpisz rok od 0001 albo zaznacz „Bez roku”.";
  if (everyMonth) return {};  // every month that has the day
  return monthTooShort(parts, withoutYear);
}

// textEdited fires only on a person's edit, so the setText in showParts never comes back here as a
// paste.
DateField::DateField(QWidget* parent) : QLineEdit(parent) {
  showParts();
  connect(this, &QLineEdit::textEdited, this, &DateField::takeEditedText);
}

// Resets the digit count so the next digit starts the part afresh; the current part stays, and
// partsChanged goes out even when the parts are unchanged.
void DateField::setParts(const DateParts& parts) {
  parts_ = parts;
  typedDigits_ = 0;
  showParts();
  emit partsChanged();
}

int& DateField::valueOf(Part part) {
  switch (part) {
    case Part::Day:
      return parts_.day;
    case Part::Month:
      return parts_.month;
    default:
      return parts_.year;
  }
}

void DateField::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Shift is allowed, so digits and separators typed with it still count; Ctrl, Alt or Meta send
  // the key on to the later branches.
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && typed.size() == 1 && typed[0].isDigit()) {
    typeDigit(typed[0].digitValue());
  } else if (plain && typed.size() == 1 && QStringLiteral("., /-").contains(typed[0])) {
    // "29.02": the separator after a part its digits ended is the step already taken.
    const bool stepTaken = typedDigits_ == 0 && endedByDigits_;
    // After "1" in the day a separator moves to the month; after "29" the digits already moved
    // there, so the dot stays put. In the year it never moves.
    if (!stepTaken && part_ != Part::Year) enterPart(static_cast<Part>(static_cast<int>(part_) + 1));
    // Cleared so a second separator in a row does step on.
    endedByDigits_ = false;
  } else if (event->key() == Qt::Key_Left && part_ != Part::Day) {
    // At the day, Left falls through to the later branches and ends ignored; Right does the same
    // at the year.
    enterPart(static_cast<Part>(static_cast<int>(part_) - 1));
  } else if (event->key() == Qt::Key_Right && part_ != Part::Year) {
    enterPart(static_cast<Part>(static_cast<int>(part_) + 1));
  } else if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
    enterPart(event->key() == Qt::Key_Home ? Part::Day : Part::Year);
  } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    stepPart(event->key() == Qt::Key_Up ? 1 : -1);
  } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    typedDigits_ = 0;
    // Zero shows as "00" or "0000"; refusing it is left to datePartsProblem.
    valueOf(part_) = 0;
    showParts();
    emit partsChanged();
  } else if (event->matches(QKeySequence::Copy)) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->ignore();  // Enter and Esc go to the form; nothing else changes the text
  }
}

// A part takes up to its width of digits; a first digit no longer number of the part can
// start (4 in the day, 2 in the month) ends it at once, as on a date printed on paper.
void DateField::typeDigit(int digit) {
  const int width = placeOf(part_).digits;
  int& value = valueOf(part_);
  // A fresh entry, or a digit after a full part, starts over: in the year, 2028 and then 1 gives
  // 1.
  if (typedDigits_ == 0 || typedDigits_ >= width) {
    value = digit;
    typedDigits_ = 1;
  } else {
    // The second digit builds on the first: month 1 then 2 gives 12.
    value = value * 10 + digit;
    ++typedDigits_;
  }
  // Day 4 to 9 or month 2 to 9 cannot begin a two-digit value, so the part ends at one digit; day
  // 3 waits, as 30 and 31 exist.
  const bool cannotGrow =
      typedDigits_ == 1 && ((part_ == Part::Day && digit > 3) || (part_ == Part::Month && digit > 1));
  if ((typedDigits_ == width || cannotGrow) && part_ != Part::Year) {
    enterPart(static_cast<Part>(static_cast<int>(part_) + 1));
    // Marks that the part was reached by digits, so a separator typed next does not move again.
    endedByDigits_ = true;
  } else {
    if (cannotGrow) typedDigits_ = width;
    showParts();
  }
  emit partsChanged();
}

void DateField::stepPart(int by) {
  const int last = part_ == Part::Day ? kLastDay : part_ == Part::Month ? kLastMonth : kLastYear;
  int& value = valueOf(part_);
  // Adding last keeps the left side of % from going negative: day 31 up gives (30+1+31)%31+1 = 1,
  // day 1 down gives (0-1+31)%31+1 = 31.
  value = (value - 1 + by + last) % last + 1;  // round from the last back to 1 and the other way
  // A digit typed after a step replaces the value rather than extending it.
  typedDigits_ = 0;
  showParts();
  emit partsChanged();
}

// Moving only reselects: no value changes, so no partsChanged.
void DateField::enterPart(Part part) {
  part_ = part;
  typedDigits_ = 0;
  endedByDigits_ = false;
  showParts();
}

void DateField::showParts() {
  setText(QString::asprintf("%02d.%02d.%04d", parts_.day, parts_.month, parts_.year));
  const PartPlace place = placeOf(part_);
  setSelection(place.start, place.digits);
}

void DateField::takeEditedText(const QString& text) {
  // One or two digits for day and month, up to four for the year, dots only, blanks around
  // allowed: "3.7.2028" gives 3, 7 and 2028. Ranges are not checked here but left to
  // datePartsProblem.
  static const QRegularExpression kDate(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{1,4})\s*$)"));
  const QRegularExpressionMatch date = kDate.match(text);
  if (!date.hasMatch()) {
    showParts();  // what is no date goes back to the date shown before
    return;
  }
  setParts({date.captured(1).toInt(), date.captured(2).toInt(), date.captured(3).toInt()});
}

void DateField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Tab enters at the day, Shift+Tab at the year; other reasons keep the last part.
  if (event->reason() == Qt::TabFocusReason) part_ = Part::Day;
  if (event->reason() == Qt::BacktabFocusReason) part_ = Part::Year;
  // Reapplies the part's selection over what the base handler left.
  enterPart(part_);
}

void DateField::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  const int at = cursorPosition();
  // A cursor before offset 3 means the day, before 6 the month, else the year; a click at offset 4
  // picks the month.
  enterPart(at < placeOf(Part::Month).start  ? Part::Day
            : at < placeOf(Part::Year).start ? Part::Month
                                             : Part::Year);
}

bool DateField::focusNextPrevChild(bool next) {
  // Returning true keeps focus here; only Tab from the year or Shift+Tab from the day leaves the
  // field.
  if (next && part_ != Part::Year) {
    enterPart(static_cast<Part>(static_cast<int>(part_) + 1));
    return true;
  }
  if (!next && part_ != Part::Day) {
    enterPart(static_cast<Part>(static_cast<int>(part_) - 1));
    return true;
  }
  return QLineEdit::focusNextPrevChild(next);
}

}  // namespace zdarki
