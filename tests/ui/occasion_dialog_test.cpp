#include "ui/occasion_dialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zdarki {

using namespace std::chrono_literals;
namespace {

constexpr std::chrono::year_month_day kShown = 2026y / 12 / 17;

// The form as a person works it: each field found by its accessible name, the text typed
// character by character (Polish letters as key events with their text).
class OccasionForm : public ::testing::Test {
 protected:
  void open(OccasionDialog::Purpose purpose, const OccasionEntry& start, FileEncoding encoding = FileEncoding::Utf8) {
    dialog = std::make_unique<OccasionDialog>(purpose, start, kShown, encoding);
    dialog->show();
  }
  template <typename Widget>
  Widget* field(const char* name) {
    auto* widget = dialog->findChild<Widget*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void type(const QString& text) {
    auto* edit = field<QLineEdit>("Opis");
    edit->setFocus();
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(ch), {});
  }
  QString shownLine() { return field<QLabel>("Wiersz w pliku")->text(); }
  QString shownProblem() { return field<QLabel>("Uwaga")->text(); }

  std::unique_ptr<OccasionDialog> dialog;
};

struct FormCase {
  QDate date;
  bool withoutYear;
  bool everyMonth;
  QString description;
  bool urgent;
  QString line;
};

TEST_F(OccasionForm, EachCombinationOfTheFieldsWritesItsLine) {
  const FormCase cases[] = {
      {{1985, 4, 17}, false, false, "Urodziny Kasi", false, "1985.04.17 Urodziny Kasi"},
      {{1985, 4, 17}, false, false, "Urodziny Kasi", true, "1985.04.17 Urodziny Kasi !!!"},
      {{1985, 4, 17}, true, false, "Imieniny Łucji", false, "0000.04.17 Imieniny Łucji"},
      {{2026, 12, 10}, true, true, "Czynsz za mieszkanie", true, "0000.00.10 Czynsz za mieszkanie !!!"},
      {{2004, 1, 31}, false, true, "Rachunek", false, "2004.00.31 Rachunek"},
      {{2000, 2, 29}, true, false, "Przestępny dzień", false, "0000.02.29 Przestępny dzień"},
  };
  for (const FormCase& form : cases) {
    open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
    field<QDateEdit>("Data")->setDate(form.date);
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

TEST_F(OccasionForm, RefusesWithTheReasonWhatTheFileCouldNotHold) {
  const struct {
    QString description;
    QDate date;
    FileEncoding encoding;
    QString reason;
  } cases[] = {
      {"", {1985, 4, 17}, FileEncoding::Utf8, "Wpisz opis zdarzenia."},
      {"x", {1985, 4, 17}, FileEncoding::Utf8, "co najmniej dwa znaki"},
      {"Ślub", {2031, 6, 1}, FileEncoding::Utf8, "Rok 2031 jest za późny"},
      {"Escape \x1b", {1985, 4, 17}, FileEncoding::Utf8, "znaków sterujących"},
      {"День рождения", {1985, 4, 17}, FileEncoding::Cp1250, "Windows-1250, które nie ma znaku „Д”"},
  };
  for (const auto& refused : cases) {
    open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown), refused.encoding);
    field<QDateEdit>("Data")->setDate(refused.date);
    field<QLineEdit>("Opis")->setText(refused.description);
    EXPECT_TRUE(shownProblem().contains(refused.reason)) << shownProblem().toStdString();
    EXPECT_TRUE(field<QLabel>("Uwaga")->isVisible());
    EXPECT_FALSE(field<QPushButton>("Dodaj")->isEnabled()) << refused.description.toStdString();
    QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Return);  // Enter adds nothing that is refused
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(OccasionForm, EnterAddsAndEscCancels) {
  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  EXPECT_EQ(dialog->windowTitle(), "Dodaj zdarzenie");
  EXPECT_EQ(field<QDateEdit>("Data")->date(), QDate(2026, 12, 17));  // the shown date to start with
  EXPECT_FALSE(field<QCheckBox>("Bez roku")->isChecked());
  type("Urodziny Kasi");
  QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);

  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  type("Urodziny Kasi");
  QTest::keyClick(field<QLineEdit>("Opis"), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OccasionForm, AChangeStartsFromTheRowsLine) {
  const struct {
    std::string line;
    QDate date;
    bool withoutYear, everyMonth, urgent;
    QString description;
  } cases[] = {
      {"1985.04.17 Urodziny Kasi !!!", {1985, 4, 17}, false, false, true, "Urodziny Kasi"},
      {"0000.12.24 Wigilia Bożego Narodzenia", {2026, 12, 24}, true, false, false, "Wigilia Bożego Narodzenia"},
      {"0000.00.10 Czynsz", {2026, 12, 10}, true, true, false, "Czynsz"},
      {"0000.02.29 Przestępny dzień", {2000, 2, 29}, true, false, false, "Przestępny dzień"},
      {"0000.00.31 Koniec miesiąca", {2026, 12, 31}, true, true, false, "Koniec miesiąca"},
  };
  for (const auto& change : cases) {
    open(OccasionDialog::Purpose::Change, occasionEntryOf(change.line).value());
    EXPECT_EQ(dialog->windowTitle(), "Zmień zdarzenie");
    EXPECT_EQ(field<QDateEdit>("Data")->date(), change.date) << change.line;
    EXPECT_EQ(field<QCheckBox>("Bez roku")->isChecked(), change.withoutYear);
    EXPECT_EQ(field<QCheckBox>("Co miesiąc")->isChecked(), change.everyMonth);
    EXPECT_EQ(field<QCheckBox>("Pilne")->isChecked(), change.urgent);
    EXPECT_EQ(field<QLineEdit>("Opis")->text(), change.description);
    EXPECT_EQ(dialog->line(), change.line);
    EXPECT_TRUE(field<QPushButton>("Zmień")->isEnabled());
  }
}

TEST_F(OccasionForm, ScreenReadersAndTheKeyboardReachEveryField) {
  open(OccasionDialog::Purpose::Add, OccasionDialog::startingOn(kShown));
  // Names as a screen reader reads them, in the order Tab visits them.
  const QStringList inTabOrder = {"Data", "Bez roku", "Co miesiąc", "Opis", "Pilne", "Dodaj", "Anuluj"};
  QWidget* widget = field<QDateEdit>("Data");
  for (const QString& name : inTabOrder) {
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name.toStdString());
    // The next that Tab stops at; a field's own parts (the date's text) are the field.
    const QWidget* field = widget;
    do {
      widget = widget->nextInFocusChain();
    } while (widget && (!(widget->focusPolicy() & Qt::TabFocus) || field->isAncestorOf(widget)));
  }
  // The labels name their fields: Alt+D and Alt+O move to them.
  const auto buddyOf = [this](const char* text) {
    for (auto* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text)) return label->buddy();
    }
    return static_cast<QWidget*>(nullptr);
  };
  EXPECT_EQ(buddyOf("&Data:"), field<QDateEdit>("Data"));
  EXPECT_EQ(buddyOf("&Opis:"), field<QLineEdit>("Opis"));
}

}  // namespace
}  // namespace zdarki
