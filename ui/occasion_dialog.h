#pragma once
// The form that adds an occasion to the occasions file, or changes one, without the file's
// columns: a date, "Bez roku", "Co miesiąc", the description and "Pilne". It shows the line
// as the file will hold it and, while the line cannot be written, the reason instead of
// letting it be added.
#include <QDialog>
#include <string>

#include "dayview/date.h"
#include "dayview/encoding.h"
#include "dayview/occasion_entry.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zdarki {

class OccasionDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Purpose { Add, Change };

  // `start` fills the form; its year and month of 0 ("Bez roku", "Co miesiąc") leave the
  // date's year and month at the shown date's. `encoding` is the occasions file's.
  OccasionDialog(Purpose purpose, const OccasionEntry& start, std::chrono::year_month_day shown,
                 FileEncoding encoding, QWidget* parent = nullptr);

  OccasionEntry entry() const;
  std::string line() const { return occasionLine(entry()); }

  // The entry a new occasion starts from: the shown date, with its year.
  static OccasionEntry startingOn(std::chrono::year_month_day shown) {
    return {numberOf(shown.year()), numberOf(shown.month()), numberOf(shown.day()), {}, false};
  }

 private:
  void createFields(Purpose purpose);
  void layOut();
  void showLineAndProblem();

  FileEncoding encoding_;
  QDateEdit* date_ = nullptr;
  QCheckBox* withoutYear_ = nullptr;
  QCheckBox* everyMonth_ = nullptr;
  QLineEdit* description_ = nullptr;
  QCheckBox* urgent_ = nullptr;
  QLabel* line_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zdarki
