#pragma once
// The form that adds an occasion to the occasions file, or changes one, without the file's
// columns: a date, "Bez roku", "Co miesiąc", the description and "Pilne". It shows the line
// as the file will hold it and, while the line cannot be written, the reason instead of
// letting it be added. The reason is also the description of the fields a person types
// in, so that a screen reader says it when it changes, and Enter on a refused line says it
// again. The form is never wider than the screen: the line and the reason wrap.
#include <QDialog>
#include <string>

#include "dayview/date.h"
#include "dayview/encoding.h"
#include "dayview/occasion_entry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zdarki {

class DateField;

class OccasionDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Purpose { Add, Change };

  // `start` fills the form; its year and month of 0 ("Bez roku", "Co miesiąc") leave the
  // date's year and month at the shown date's. `form` is the occasions file's.
  OccasionDialog(Purpose purpose, const OccasionEntry& start, std::chrono::year_month_day shown,
                 const LineForm& form, QWidget* parent = nullptr);

  OccasionEntry entry() const;
  std::string line() const { return occasionLine(entry()); }
  // Why the form's line cannot be written; empty when it can.
  std::string problem() const;

  // The entry a new occasion starts from: the shown day and month, without a year (a year
  // of origin is the person's to give: the shown year would be an anniversary 0).
  static OccasionEntry startingOn(std::chrono::year_month_day shown) {
    return {0, numberOf(shown.month()), numberOf(shown.day()), {}, false};
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createFields(Purpose purpose);
  void layOut();
  void showLineAndProblem();
  void tellTheProblem();
  void keepWithinTheScreen();

  LineForm form_;
  DateField* date_ = nullptr;
  QCheckBox* withoutYear_ = nullptr;
  QCheckBox* everyMonth_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLabel* shownPart_ = nullptr;  // how much of a long description the list shows
  QCheckBox* urgent_ = nullptr;
  QLabel* line_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zdarki
