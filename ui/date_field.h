#pragma once
// The form's date as "dd.mm.rrrr" in three parts, typed as a person types a date: the digits
// fill the part under the cursor and move on to the next one, in any order of parts. Every
// part keeps what was typed, so 29 typed before 02 and 2028 stays 29 February 2028: nothing
// is made to fit halfway. Whether the three make a date is said by datePartsProblem().
#include <QLineEdit>
#include <string>

namespace zdarki {

struct DateParts {
  int day = 1;
  int month = 1;
  int year = 1;
  friend bool operator==(const DateParts&, const DateParts&) = default;
};

// Why the parts are no date the occasions file can hold, in Polish; empty when they are.
// Without a year the day must exist in some year (29 February does), every month in some
// month (day 31 does).
std::string datePartsProblem(const DateParts& parts, bool withoutYear, bool everyMonth);

class DateField : public QLineEdit {
  Q_OBJECT
 public:
  enum class Part { Day, Month, Year };

  explicit DateField(QWidget* parent = nullptr);

  DateParts parts() const { return parts_; }
  void setParts(const DateParts& parts);
  Part currentPart() const { return part_; }

 signals:
  void partsChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;  // Tab moves from part to part, then on

 private:
  void typeDigit(int digit);
  void stepPart(int by);
  void enterPart(Part part);
  void showParts();
  void takeEditedText(const QString& text);  // a paste of a whole date
  int& valueOf(Part part);

  DateParts parts_;
  Part part_ = Part::Day;
  int typedDigits_ = 0;         // digits typed into the current part since it was entered
  bool endedByDigits_ = false;  // the current part was entered when the one before got its digits
};

}  // namespace zdarki
