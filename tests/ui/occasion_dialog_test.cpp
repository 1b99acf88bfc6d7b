/*
 * Tests OccasionDialog, the form that builds one line of the occasions file from a date, the "Bez
 * roku", "Co miesiąc" and "Pilne" check boxes and a description. Each test opens a fresh dialog
 * for adding or changing, with a starting entry, the shown day `kShown` and the file's encoding.
 * It then works the fields found by object name and reads back the line (`line()` and the "Wiersz
 * w pliku" label), the reason for refusal (`problem()` and the "Uwaga" label) and whether the
 * accept button is enabled. Other tests cover tab order and accessible names, keyboard entry into
 * the date field, and the dialog's size on screen.
 */
#include "ui/occasion_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ui/date_field.h"

namespace zdarki {

using namespace std::chrono_literals;
namespace {

// `startingOn(kShown)` starts the form on 17.12.2026 with "Bez roku" checked, as
// EnterAddsAndEscCancels checks.
constexpr std::chrono::year_month_day kShown = 2026y / 12 / 17;

// The form as a person works it: each field found by its accessible name, the text typed
// character by character (Polish letters as key events with their text).
class OccasionForm : public ::testing::Test {
 protected:
  // Replaces any earlier dialog, which the unique_ptr destroys, so loops can open one dialog per
  // case.
  void open(OccasionDialog::Purpose purpose, const OccasionEntry& start,
            FileEncoding encoding = FileEncoding::Utf8) {
    dialog = std::make_unique<OccasionDialog>(purpose, start, kShown, LineForm{encoding});
    // Shown so that visibility, focus and key events behave as they do for a person.
    dialog->show();
  }
  template <typename Widget>
  Widget* field(const char* name) {
    // Object names such as "Co miesiąc" are UTF-8 literals, hence fromUtf8.
    auto* widget = dialog->findChild<Widget*>(QString::fromUtf8(name));
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a void function and this one
    // returns the widget.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Appends to "Opis" without clearing it, so type("x") followed by type("y") leaves "xy".
  void type(const QString& text) {
    auto* edit = field<QLineEdit>("Opis");
    edit->setFocus();
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(ch), {});
  }
  QString shownLine() { return field<QLabel>("Wiersz w pliku")->text(); }
  QString shownProblem() { return field<QLabel>("Uwaga")->text(); }

  std::unique_ptr<OccasionDialog> dialog;
};

struct FormCase {
  // The field values to set and the line that the dialog must then build from them.
  DateParts date;
  bool withoutYear;
  bool everyMonth;
  QString description;
  bool urgent;
  QString line;
};

// The expected lines follow one rule: year 0000 without a year, month 00 every month, and " !!!"
// when urgent. For example, {10,12,2026} with all three set gives "0000.00.10 Czynsz za mieszkanie
// !!!". A 31 April or 29 February passes once the month or the year is dropped.
TEST_F(OccasionForm, EachCombinationOfTheFieldsWritesItsLine) {
  const FormCase cases[] = {
      {{17, 4, 1985}, false, false, "Urodziny Kasi", false, "1985.04.17 Urodziny Kasi"},
      {{17, 4, 1985}, false, false, "Urodziny Kasi", true, "1985.04.17 Urodziny Kasi !!!"},
      {{17, 4, 1985}, true, false, "Imieniny Łucji", false, "0000.04.17 Imieniny Łucji"},
      {{10, 12, 2026}, true, true, "Czynsz za mieszkanie", true, "0000.00.10 Czynsz za mieszkanie !!!"},
      {{31, 1, 2004}, false, true, "Rachunek", false, "2004.00.31 Rachunek"},
      {{29, 2, 2000}, true, false, "Przestępny dzień", false, "0000.02.29 Przestępny dzień"},
      {{29, 2, 2027}, true, false, "Przestępny dzień", false, "0000.02.29 Przestępny dzień"},  // any year has
                                                                                               // it
      {{31, 4, 2027}, false, true, "Co miesiąc", false, "2027.00.31 Co miesiąc"},
  };
  for (const FormCase& form : cases) {
    open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
    field<DateField>("Data")->setParts(form.date);
    field<QCheckBox>("Bez roku")->setChecked(form.withoutYear);
    field<QCheckBox>("Co miesiąc")->setChecked(form.everyMonth);
    type(form.description);
    field<QCheckBox>("Pilne")->setChecked(form.urgent);
    EXPECT_EQ(shownLine(), form.line);
    EXPECT_EQ(QString::fromStdString(dialog->line()), form.line);
    EXPECT_TRUE(field<QPushButton>("Dodaj")->isEnabled()) << form.line.toStdString();
    EXPECT_FALSE(field<QLabel>("Uwaga")->isVisible());
  }
}

// The reason is matched as a substring of the shown problem. Each case unchecks "Bez roku", so the
// year is checked too. The Cyrillic case fails only because the file form is Windows-1250.
TEST_F(OccasionForm, RefusesWithTheReasonWhatTheFileCouldNotHold) {
  const struct {
    QString description;
    DateParts date;
    FileEncoding encoding;
    QString reason;
  } cases[] = {
      {"", {17, 4, 1985}, FileEncoding::Utf8, "Wpisz opis zdarzenia."},
      {"x", {17, 4, 1985}, FileEncoding::Utf8, "co najmniej dwa znaki"},
      {"Ślub", {1, 6, 2031}, FileEncoding::Utf8, "Rok 2031 jest za późny"},
      {"Escape \x1b", {17, 4, 1985}, FileEncoding::Utf8, "znaków sterujących"},
      {"День рождения", {17, 4, 1985}, FileEncoding::Cp1250, "Windows-1250, które nie ma znaku „Д”"},
      {"Ślub", {31, 4, 2027}, FileEncoding::Utf8, "Kwiecień ma 30 dni: nie ma dnia 31 kwietnia."},
      {"Ślub", {29, 2, 2027}, FileEncoding::Utf8, "Rok 2027 nie jest przestępny"},
      {"Ślub", {32, 1, 2027}, FileEncoding::Utf8, "Dzień 32 nie istnieje"},
      {"Ślub", {1, 13, 2027}, FileEncoding::Utf8, "Miesiąc 13 nie istnieje"},
      {"Ślub", {1, 0, 2027}, FileEncoding::Utf8, "Miesiąc 00 nie istnieje"},
  };
  for (const auto& refused : cases) {
    open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown), refused.encoding);
    field<QCheckBox>("Bez roku")->setChecked(false);
    field<DateField>("Data")->setParts(refused.date);
    field<QLineEdit>("Opis")->setText(refused.description);
    EXPECT_TRUE(shownProblem().contains(refused.reason)) << shownProblem().toStdString();
    EXPECT_TRUE(field<QLabel>("Uwaga")->isVisible());
    EXPECT_FALSE(field<QPushButton>("Dodaj")->isEnabled()) << refused.description.toStdString();
    // The dialog was never accepted, so Enter on a refused form leaves result() at Rejected and
    // keeps the dialog open.
    QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Return);  // Enter adds nothing that is refused
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->isVisible());
  }
}

// First the defaults and the line they give, then Enter accepting and Escape rejecting, each on a
// fresh dialog.
TEST_F(OccasionForm, EnterAddsAndEscCancels) {
  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  EXPECT_EQ(dialog->windowTitle(), "Dodaj zdarzenie");
  EXPECT_EQ(field<DateField>("Data")->parts(), (DateParts{17, 12, 2026}));  // the shown date to start with
  EXPECT_TRUE(field<QCheckBox>("Bez roku")->isChecked());  // a year of origin is the person's to give
  type("Urodziny Kasi");
  EXPECT_EQ(dialog->line(), "0000.12.17 Urodziny Kasi");

  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  type("Urodziny Kasi");
  QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);

  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  type("Urodziny Kasi");
  QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

// For Change, the entry comes from parsing a file line, and line() must give that line back
// unchanged. Year-less dates show kShown's year and month-less dates show its month. The exception
// is 0000.02.29, which shows 2000 because 2026 has no 29 February.
TEST_F(OccasionForm, AChangeStartsFromTheRowsLine) {
  const struct {
    std::string line;
    DateParts date;
    bool withoutYear, everyMonth, urgent;
    QString description;
  } cases[] = {
      {"1985.04.17 Urodziny Kasi !!!", {17, 4, 1985}, false, false, true, "Urodziny Kasi"},
      {"0000.12.24 Wigilia Bożego Narodzenia",
       {24, 12, 2026},
       true,
       false,
       false,
       "Wigilia Bożego Narodzenia"},
      {"0000.00.10 Czynsz", {10, 12, 2026}, true, true, false, "Czynsz"},
      {"0000.02.29 Przestępny dzień", {29, 2, 2000}, true, false, false, "Przestępny dzień"},
      {"0000.00.31 Koniec miesiąca", {31, 12, 2026}, true, true, false, "Koniec miesiąca"},
  };
  for (const auto& change : cases) {
    open(OccasionDialog::Purpose::Change, occasionEntryOf(change.line).value());
    EXPECT_EQ(dialog->windowTitle(), "Zmień zdarzenie");
    EXPECT_EQ(field<DateField>("Data")->parts(), change.date) << change.line;
    EXPECT_EQ(field<QCheckBox>("Bez roku")->isChecked(), change.withoutYear);
    EXPECT_EQ(field<QCheckBox>("Co miesiąc")->isChecked(), change.everyMonth);
    EXPECT_EQ(field<QCheckBox>("Pilne")->isChecked(), change.urgent);
    EXPECT_EQ(field<QLineEdit>("Opis")->text(), change.description);
    EXPECT_EQ(dialog->line(), change.line);
    EXPECT_TRUE(field<QPushButton>("Zmień")->isEnabled());
  }
}

// Walks the focus chain from "Data" and checks each stop's accessible name against the expected
// tab order.
TEST_F(OccasionForm, ScreenReadersAndTheKeyboardReachEveryField) {
  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  // Names as a screen reader reads them, in the order Tab visits them.
  const QStringList inTabOrder = {"Data", "Bez roku", "Co miesiąc", "Opis", "Pilne", "Dodaj", "Anuluj"};
  QWidget* widget = field<DateField>("Data");
  for (const QString& name : inTabOrder) {
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name.toStdString());
    // The next that Tab stops at; a field's own parts (the date's text) are the field.
    const QWidget* field = widget;
    // Skips widgets that take no Tab focus and widgets inside the current field, such as the
    // date's inner editor, so each step lands on the next whole field.
    do {
      widget = widget->nextInFocusChain();
    } while (widget && (!(widget->focusPolicy() & Qt::TabFocus) || field->isAncestorOf(widget)));
  }
  // The labels name their fields: Alt+D and Alt+O move to them.
  const auto buddyOf = [this](const char* text) {
    // Matches the label text exactly, "&" mnemonic included. The buddy is the widget that Alt plus
    // the letter moves to.
    for (auto* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text)) return label->buddy();
    }
    // Null when no label has that text.
    return static_cast<QWidget*>(nullptr);
  };
  EXPECT_EQ(buddyOf("&Data:"), field<DateField>("Data"));
  EXPECT_EQ(buddyOf("&Opis:"), field<QLineEdit>("Opis"));
}

// Keys typed into the date field: digits and separators as typed, and "<" ">" Left and
// Right, "H" "E" Home and End, "T" Tab, "^" Up.
void typeKeys(QWidget* field, const char* keys) {
  // Letters other than those mapped below, plus digits and separators, go through as plain key
  // clicks.
  for (const char* key = keys; *key != '\0'; ++key) {
    switch (*key) {
      case '<':
        QTest::keyClick(field, Qt::Key_Left);
        break;
      case '>':
        QTest::keyClick(field, Qt::Key_Right);
        break;
      case 'H':
        QTest::keyClick(field, Qt::Key_Home);
        break;
      case 'E':
        QTest::keyClick(field, Qt::Key_End);
        break;
      case 'T':
        QTest::keyClick(field, Qt::Key_Tab);
        break;
      case '^':
        QTest::keyClick(field, Qt::Key_Up);
        break;
      default:
        QTest::keyClick(field, *key);
        break;
    }
  }
}

// Each key sequence must leave the given parts in the date field. The problem must start with the
// given reason, or be empty when the reason is empty. Impossible dates stay as typed, for example
// "3104" gives day 31 and month 4 with the year still 2026.
TEST_F(OccasionForm, TheDateTakesWhatIsTypedInAnyOrderAndRefusesAnImpossibleDate) {
  const struct {
    const char* keys;
    DateParts date;
    const char* reason;  // empty: the line can be added
  } cases[] = {
      {"29022028", {29, 2, 2028}, ""},      // day, month, year: no day made to fit halfway
      {"E2028<02H29", {29, 2, 2028}, ""},   // the year first, part by part
      {"TT2028<<2902", {29, 2, 2028}, ""},  // Tab moves on to the next part
      {"29.2.2028", {29, 2, 2028}, ""},     // separators; a month's 2 ends the month by itself
      {"1.6.2028", {1, 6, 2028}, ""},
      {"H^", {18, 12, 2026}, ""},  // Up steps the part
      {"3104", {31, 4, 2026}, "Kwiecień ma 30 dni: nie ma dnia 31 kwietnia."},
      {"29022027", {29, 2, 2027}, "Rok 2027 nie jest przestępny: nie ma w nim dnia 29 lutego."},
      {"3002", {30, 2, 2026}, "Luty ma 28 dni: nie ma dnia 30 lutego."},
      {"00", {0, 12, 2026}, "Dzień 00 nie istnieje: wpisz dzień od 01 do 31."},
  };
  for (const auto& typed : cases) {
    SCOPED_TRACE(typed.keys);
    open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
    // Unchecked so that the year counts and 29 February 2027 is refused.
    field<QCheckBox>("Bez roku")->setChecked(false);
    type("Urodziny");
    auto* date = field<DateField>("Data");
    // Key events reach the focused part only once the dialog is the active window.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    date->setFocus(Qt::ShortcutFocusReason);  // as Alt+D gives it: the day part first
    typeKeys(date, typed.keys);
    EXPECT_EQ(date->parts(), typed.date);
    // startsWith("") always holds, so the next line separately checks that an expected-empty
    // reason means no problem.
    EXPECT_TRUE(QString::fromStdString(dialog->problem()).startsWith(QString::fromUtf8(typed.reason)))
        << dialog->problem();
    EXPECT_EQ(dialog->problem().empty(), *typed.reason == '\0') << dialog->problem();
    EXPECT_EQ(field<QPushButton>("Dodaj")->isEnabled(), *typed.reason == '\0');
    // The label must show exactly the dialog's problem text.
    EXPECT_EQ(shownProblem(), QString::fromStdString(dialog->problem()));  // said, never silently changed
  }
}

// Lengths around the 100-character boundary that the list shows. The description repeats `words`
// and is cut to the exact length.
TEST_F(OccasionForm, NeverWiderThanTheScreenAndSaysHowMuchOfTheDescriptionTheListShows) {
  const QString words = QStringLiteral("Urodziny Kasi i Łucji w Gdańsku, ");
  for (const int length : {0, 100, 101, 200, 255}) {
    SCOPED_TRACE(length);
    QString description;
    while (description.size() < length) description += words;
    description.truncate(length);
    open(OccasionDialog::Purpose::Change, {1985, 4, 17, description.toStdString(), length > 0});
    // Lets layout and geometry settle before the sizes are measured.
    QApplication::processEvents();
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_LE(dialog->frameGeometry().width(), screen.width());
    for (const char* button : {"Zmień", "Anuluj"}) {
      auto* shown = field<QPushButton>(button);
      // Each button must lie wholly inside the dialog's rectangle.
      EXPECT_TRUE(dialog->rect().contains(QRect(shown->mapTo(dialog.get(), QPoint()), shown->size())))
          << button;
    }
    auto* line = field<QLabel>("Wiersz w pliku");
    // The label must be at least as tall as its wrapped text needs at its width, so no part of the
    // line is cut off.
    EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "the line wraps whole into sight";
    auto* shownPart = field<QLabel>("Widoczna część opisu");
    // Shown only above 100 characters. For 101 the label reads "…ten ma 101."
    EXPECT_EQ(shownPart->isVisible(), length > 100);
    if (length > 100) {
      EXPECT_EQ(shownPart->text(),
                QStringLiteral("Lista pokaże pierwsze 100 znaków opisu, ten ma %1.").arg(length));
    }
  }
}

// A one-character description is refused. The reason must be the "Uwaga" label's accessible name
// and the accessible description of both "Opis" and "Data". The line label still reads the line as
// typed.
TEST_F(OccasionForm, TheReasonAndTheLineAreReadAsTheirWordsAndTheReasonIsTheFieldsDescription) {
  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  type("x");
  const auto accessibleText = [](QWidget* widget, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(widget)->text(which);
  };
  const QString reason = QStringLiteral("Opis musi mieć co najmniej dwa znaki.");
  EXPECT_EQ(accessibleText(field<QLabel>("Uwaga"), QAccessible::Name), reason);
  EXPECT_EQ(accessibleText(field<QLineEdit>("Opis"), QAccessible::Description), reason);
  EXPECT_EQ(accessibleText(field<DateField>("Data"), QAccessible::Description), reason);
  EXPECT_EQ(accessibleText(field<QLabel>("Wiersz w pliku"), QAccessible::Name), "0000.12.17 x");
  type("y");
  // Once a second character makes the description valid, the field's accessible description
  // becomes empty.
  EXPECT_EQ(accessibleText(field<QLineEdit>("Opis"), QAccessible::Description), QString());
  EXPECT_EQ(accessibleText(field<QLabel>("Wiersz w pliku"), QAccessible::Name), "0000.12.17 xy");
}

}  // namespace
}  // namespace zdarki
