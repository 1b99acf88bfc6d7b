#pragma once
// A month calendar: a plain 7 x 7 grid, weekday names on top (Monday first), the days of
// the held date's month below, the held date always drawn selected. It keeps the setter
// rules of CalendarDate and never moves to today by itself.
#include <QFrame>
#include <QPalette>

#include "dayview/calendar_date.h"

namespace zdarki {

class TCalendar : public QFrame {
  Q_OBJECT
 public:
  explicit TCalendar(std::chrono::year_month_day held, QWidget* parent = nullptr);

  void setYear(int year);
  void setMonth(int month);
  void setDay(int day);
  int year() const { return date_.year(); }
  int month() const { return date_.month(); }
  int day() const { return date_.day(); }

  // Between these two the setters only note the date: a refresh passes through day 1 on its
  // way to the shown day, and the grid is drawn again at the end alone, and only where the
  // date it shows and the new one differ (the two selected cells within one month).
  void holdRepaints();
  void repaintChanges();

  // The cell at column 0..6 (Monday..Sunday) and row 0..6; row 0 holds the weekday
  // names, rows 1..6 the weeks of the held month.
  QRect cellRect(int column, int row) const;
  QRect selectedCell() const;                         // the cell of the held date
  static int columnOf(int year, int month, int day);  // Monday 0 .. Sunday 6
  static int rowOf(int year, int month, int day);     // 1..6

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void changed(bool didChange);
  void repaintCellsBetween(std::chrono::year_month_day shown, std::chrono::year_month_day next);
  std::chrono::year_month_day held() const { return date_.date(); }
  QColor colour(QPalette::ColorRole role) const;
  void paintGrid(QPainter& painter) const;
  void paintHeaders(QPainter& painter) const;
  void paintDays(QPainter& painter, const QRect& dirty) const;
  CalendarDate date_;
  bool holding_ = false;
  std::chrono::year_month_day drawn_;  // the date the grid shows while repaints are held
};

}  // namespace zdarki
