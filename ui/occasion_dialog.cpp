/*
 * Builds the form for adding or changing one occasion and keeps its refusal up to date. The
 * constructor creates the fields, lays them out, fills them from the starting entry and only then
 * connects their change signals. Every later change runs showLineAndProblem, which rebuilds the
 * entry from the fields, shows its file line, and shows the reason the line cannot be written.
 * While there is a reason, the accept button is disabled, and a plain Enter beeps and has the
 * reason announced again instead of accepting. Before the dialog shows, its width is capped at the
 * width of the screen.
 */
#include "occasion_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <array>

#include "date_field.h"
#include "dayview/date.h"
#include "dayview/file_names.h"
#include "dayview/occasions.h"
#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kMonthOf31Days = 1;
constexpr int kDescriptionWidth = 320;
constexpr int kLongestDescription = 255;

// The date the form shows for an entry: its own year and month, else the shown date's; a
// leap year or a month of 31 days where the day needs one ("0000.02.29", "0000.00.31").
DateParts dateShownFor(const OccasionEntry& entry, std::chrono::year_month_day shown) {
  // A year or month of 0 in the entry borrows the shown date's, so the date field always holds a
  // full date.
  const int year = entry.year != 0 ? entry.year : numberOf(shown.year());
  const int month = entry.month != 0 ? entry.month : numberOf(shown.month());
  for (const auto& [y, m] : std::array<std::pair<int, int>, 3>{
           {{year, month}, {static_cast<int>(kLeapYear), month}, {year, kMonthOf31Days}}}) {
    // Candidates are tried in order. For example, "0000.00.31" shown on 2023-04-10 gives year 2023
    // and month 4; April 31 fails in 2023 and in kLeapYear, so the third candidate gives
    // 2023-01-31.
    if (QDate(y, m, entry.day).isValid()) return {entry.day, m, y};
  }
  // A day that fits no candidate, such as 0 or 32, falls back to the whole shown date.
  return {numberOf(shown.day()), numberOf(shown.month()), numberOf(shown.year())};
}

template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  widget->setAccessibleName(name);
  return widget;
}

// A text that wraps to the form's width: its own width never widens the form.
QLabel* wrappingLabel(const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);  // a screen reader reads the label by its text
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // An Ignored horizontal policy keeps the label's one-line width out of the form's size;
  // height-for-width lets it grow taller as it wraps.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  label->setSizePolicy(policy);
  return label;
}

}  // namespace

OccasionDialog::OccasionDialog(Purpose purpose, const OccasionEntry& start, std::chrono::year_month_day shown,
                               const LineForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(QStringLiteral("OccasionDialog"));
  setWindowTitle(purpose == Purpose::Add ? QStringLiteral("Dodaj zdarzenie")
                                         : QStringLiteral("Zmień zdarzenie"));
  setWindowIcon(pictureIcon(Picture::LightBulb));
  createFields(purpose);
  layOut();
  // The fields are filled before any signal is connected, so filling them triggers no update; the
  // single call to showLineAndProblem below sets the first state.
  date_->setParts(dateShownFor(start, shown));
  withoutYear_->setChecked(start.year == 0);
  everyMonth_->setChecked(start.month == 0);
  description_->setText(qtText(start.description));
  urgent_->setChecked(start.urgent);
  showLineAndProblem();
  for (QCheckBox* box : {withoutYear_, everyMonth_, urgent_}) {
    connect(box, &QCheckBox::toggled, this, &OccasionDialog::showLineAndProblem);
  }
  connect(date_, &DateField::partsChanged, this, &OccasionDialog::showLineAndProblem);
  connect(description_, &QLineEdit::textChanged, this, &OccasionDialog::showLineAndProblem);
  description_->setFocus();
}

void OccasionDialog::createFields(Purpose purpose) {
  // Each field's object name and accessible name are the same text, through named.
  date_ = named(new DateField(this), QStringLiteral("Data"));
  withoutYear_ = named(new QCheckBox(QStringLiteral("&Bez roku"), this), QStringLiteral("Bez roku"));
  everyMonth_ = named(new QCheckBox(QStringLiteral("Co &miesiąc"), this), QStringLiteral("Co miesiąc"));
  description_ = named(new QLineEdit(this), QStringLiteral("Opis"));
  description_->setMaxLength(kLongestDescription);
  description_->setMinimumWidth(kDescriptionWidth);
  shownPart_ = wrappingLabel(QStringLiteral("Widoczna część opisu"), this);
  urgent_ = named(new QCheckBox(QStringLiteral("&Pilne (miga na liście)"), this), QStringLiteral("Pilne"));
  line_ = wrappingLabel(QStringLiteral("Wiersz w pliku"), this);
  line_->setAccessibleDescription(QStringLiteral("Wiersz w pliku"));
  line_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  problem_ = wrappingLabel(QStringLiteral("Uwaga"), this);
  const QString acceptText = purpose == Purpose::Add ? QStringLiteral("Dodaj") : QStringLiteral("Zmień");
  accept_ = named(new QPushButton(acceptText, this), acceptText);
  // As the default button, it is also what a plain Enter presses, but only while it is enabled
  // (see keyPressEvent).
  accept_->setDefault(true);  // Enter accepts
  cancel_ = named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("Anuluj"));
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
}

void OccasionDialog::layOut() {
  auto* form = new QFormLayout;
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(date_);
  dateRow->addWidget(withoutYear_);
  dateRow->addWidget(everyMonth_);
  dateRow->addStretch();
  form->addRow(QStringLiteral("&Data:"), dateRow);
  form->addRow(QStringLiteral("&Opis:"), description_);
  form->addRow(QString(), shownPart_);
  form->addRow(QString(), urgent_);
  form->addRow(QStringLiteral("W pliku:"), line_);
  // The labels name their fields for the keyboard (Alt+letter) and for screen readers.
  if (auto* dateLabel = qobject_cast<QLabel*>(form->labelForField(dateRow))) dateLabel->setBuddy(date_);
  if (auto* descriptionLabel = qobject_cast<QLabel*>(form->labelForField(description_))) {
    descriptionLabel->setBuddy(description_);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(accept_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(form);
  whole->addWidget(problem_);
  whole->addWidget(buttons);
  // The tab order follows the date row, then the description, the urgent box and the buttons; it
  // skips the read-only labels.
  setTabOrder(date_, withoutYear_);
  setTabOrder(withoutYear_, everyMonth_);
  setTabOrder(everyMonth_, description_);
  setTabOrder(description_, urgent_);
  setTabOrder(urgent_, accept_);
  setTabOrder(accept_, cancel_);
}

OccasionEntry OccasionDialog::entry() const {
  const DateParts date = date_->parts();
  // A checked "Bez roku" or "Co miesiąc" writes 0 in place of the year or month the date field
  // still shows.
  return {withoutYear_->isChecked() ? 0 : date.year, everyMonth_->isChecked() ? 0 : date.month, date.day,
          description_->text().toStdString(), urgent_->isChecked()};
}

std::string OccasionDialog::problem() const {
  // Date problems come first; the entry is checked against the file's line form only once its date
  // is sound, so only one reason shows at a time.
  std::string problem = datePartsProblem(date_->parts(), withoutYear_->isChecked(), everyMonth_->isChecked());
  if (problem.empty()) problem = occasionEntryProblem(entry(), form_, std::string(kOccasionsFileName));
  return problem;
}

void OccasionDialog::showLineAndProblem() {
  const std::string problem = this->problem();
  // The line is shown even while a problem keeps it from being written.
  line_->setText(qtText(occasionLine(entry())));
  const QString reason = qtText(problem);
  problem_->setText(reason);
  problem_->setVisible(!problem.empty());
  accept_->setEnabled(problem.empty());
  // Characters are counted as code points, not UTF-16 units: "a😀" has a QString size of 3 but a
  // length of 2 here.
  const auto length = description_->text().toUcs4().size();
  const bool longerThanShown = length > static_cast<qsizetype>(kShownDescriptionCharacters);
  shownPart_->setText(longerThanShown ? QStringLiteral("Lista pokaże pierwsze %1 znaków opisu, ten ma %2.")
                                            .arg(kShownDescriptionCharacters)
                                            .arg(length)
                                      : QString());
  shownPart_->setVisible(longerThanShown);
  // The fields a person types in carry the reason (and the note on the length), so a
  // screen reader says it when it changes, where the focus is.
  QString said = reason;
  // The reason and the length note are joined with one space, so each can show alone or both
  // together.
  if (longerThanShown) said += (said.isEmpty() ? QString() : QStringLiteral(" ")) + shownPart_->text();
  // The description is set only when it differs, so a keystroke that leaves the reason as it was
  // does not set the same description again.
  if (date_->accessibleDescription() != said) date_->setAccessibleDescription(said);
  if (description_->accessibleDescription() != said) description_->setAccessibleDescription(said);
}

// Enter on a line that cannot be written: the reason is said again, for a person who did
// not see or hear it the first time.
void OccasionDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Only an unmodified Enter on a refused line is kept here; every other key, and Enter while the
  // line can be written, goes to QDialog, which presses the default button or handles Esc.
  if (enter && event->modifiers() == Qt::NoModifier && !accept_->isEnabled()) {
    tellTheProblem();
    return;
  }
  QDialog::keyPressEvent(event);
}

void OccasionDialog::tellTheProblem() {
  QApplication::beep();
  // The alert comes from the problem label, and a description change on the focused field makes a
  // screen reader read its description, which holds the reason, again.
  QAccessibleEvent alert(problem_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  if (QWidget* focused = focusWidget()) {
    QAccessibleEvent again(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&again);
  }
}

void OccasionDialog::showEvent(QShowEvent* event) {
  // The cap is set before the base show handling, so the first layout already keeps within the
  // screen.
  keepWithinTheScreen();
  QDialog::showEvent(event);
}

void OccasionDialog::keepWithinTheScreen() {
  // The parent's screen is used when there is a parent, since the dialog opens over it; with no
  // screen found, no cap is set.
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
  if (screen != nullptr) setMaximumWidth(screen->availableGeometry().width());
}

}  // namespace zdarki
