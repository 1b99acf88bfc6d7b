#include "occasion_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "dayview/date.h"
#include "dayview/file_names.h"
#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kMonthOf31Days = 1;
constexpr int kDescriptionWidth = 320;
constexpr int kLongestDescription = 255;

// The date the form shows for an entry: its own year and month, else the shown date's; a
// leap year or a month of 31 days where the day needs one ("0000.02.29", "0000.00.31").
QDate dateShownFor(const OccasionEntry& entry, std::chrono::year_month_day shown) {
  const int year = entry.year != 0 ? entry.year : numberOf(shown.year());
  const int month = entry.month != 0 ? entry.month : numberOf(shown.month());
  for (const auto& [y, m] : std::array<std::pair<int, int>, 3>{
           {{year, month}, {static_cast<int>(kLeapYear), month}, {year, kMonthOf31Days}}}) {
    const QDate date(y, m, entry.day);
    if (date.isValid()) return date;
  }
  return {numberOf(shown.year()), numberOf(shown.month()), numberOf(shown.day())};
}

template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  widget->setAccessibleName(name);
  return widget;
}

}  // namespace

OccasionDialog::OccasionDialog(Purpose purpose, const OccasionEntry& start, std::chrono::year_month_day shown,
                               FileEncoding encoding, QWidget* parent)
    : QDialog(parent), encoding_(encoding) {
  setObjectName(QStringLiteral("OccasionDialog"));
  setWindowTitle(purpose == Purpose::Add ? QStringLiteral("Dodaj zdarzenie") : QStringLiteral("Zmień zdarzenie"));
  setWindowIcon(pictureIcon(Picture::LightBulb));
  createFields(purpose);
  layOut();
  date_->setDate(dateShownFor(start, shown));
  withoutYear_->setChecked(start.year == 0);
  everyMonth_->setChecked(start.month == 0);
  description_->setText(qtText(start.description));
  urgent_->setChecked(start.urgent);
  showLineAndProblem();
  for (QCheckBox* box : {withoutYear_, everyMonth_, urgent_}) {
    connect(box, &QCheckBox::toggled, this, &OccasionDialog::showLineAndProblem);
  }
  connect(date_, &QDateEdit::dateChanged, this, &OccasionDialog::showLineAndProblem);
  connect(description_, &QLineEdit::textChanged, this, &OccasionDialog::showLineAndProblem);
  description_->setFocus();
}

void OccasionDialog::createFields(Purpose purpose) {
  date_ = named(new QDateEdit(this), QStringLiteral("Data"));
  date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  date_->setCalendarPopup(true);
  date_->setMinimumDate(QDate(1, 1, 1));
  withoutYear_ = named(new QCheckBox(QStringLiteral("&Bez roku"), this), QStringLiteral("Bez roku"));
  everyMonth_ = named(new QCheckBox(QStringLiteral("Co &miesiąc"), this), QStringLiteral("Co miesiąc"));
  description_ = named(new QLineEdit(this), QStringLiteral("Opis"));
  description_->setMaxLength(kLongestDescription);
  description_->setMinimumWidth(kDescriptionWidth);
  urgent_ = named(new QCheckBox(QStringLiteral("&Pilne (miga na liście)"), this), QStringLiteral("Pilne"));
  line_ = named(new QLabel(this), QStringLiteral("Wiersz w pliku"));
  line_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  line_->setTextFormat(Qt::PlainText);
  problem_ = named(new QLabel(this), QStringLiteral("Uwaga"));
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);
  const QString acceptText = purpose == Purpose::Add ? QStringLiteral("Dodaj") : QStringLiteral("Zmień");
  accept_ = named(new QPushButton(acceptText, this), acceptText);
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
  setTabOrder(date_, withoutYear_);
  setTabOrder(withoutYear_, everyMonth_);
  setTabOrder(everyMonth_, description_);
  setTabOrder(description_, urgent_);
  setTabOrder(urgent_, accept_);
  setTabOrder(accept_, cancel_);
}

OccasionEntry OccasionDialog::entry() const {
  const QDate date = date_->date();
  return {withoutYear_->isChecked() ? 0 : date.year(), everyMonth_->isChecked() ? 0 : date.month(), date.day(),
          description_->text().toStdString(), urgent_->isChecked()};
}

void OccasionDialog::showLineAndProblem() {
  const OccasionEntry now = entry();
  const std::string problem = occasionEntryProblem(now, encoding_, std::string(kOccasionsFileName));
  line_->setText(qtText(occasionLine(now)));
  problem_->setText(qtText(problem));
  problem_->setVisible(!problem.empty());
  accept_->setEnabled(problem.empty());
}

}  // namespace zdarki
