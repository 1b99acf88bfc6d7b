/*
 * Gives every TCalendar a screen-reader view as a table of day cells. calendarFactory, installed
 * once by installCalendarAccessibility, returns a CalendarAccessible for any TCalendar. That table
 * hands out CalendarCell objects through cellAt, registering each with Qt's accessibility cache
 * and keeping only its id in cells_. A cell holds just its grid place and a guarded pointer to the
 * calendar; for its day, screen rectangle and selection it asks the table afresh on each call, so
 * nothing it reports goes stale when the calendar's date changes. The table's destructor removes
 * every cell it registered.
 */
#include "calendar_accessible.h"

#include <QLocale>

#include "dayview/calendar_date.h"
#include "month_calendar.h"

namespace zdarki {
namespace {

// A place in the grid: its row (week) and column (Monday..Sunday).
struct GridPlace {
  int row = 0;
  int column = 0;
};

// One day of the grid, known by its place.
class CalendarCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // Only the place is stored; the day the cell stands for is worked out from the calendar each
  // time it is read.
  CalendarCell(TCalendar* calendar, GridPlace place)
      : calendar_(calendar), row_(place.row), column_(place.column) {}

  // QAccessibleInterface
  bool isValid() const override { return !calendar_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table() ? table()->window() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  void setText(QAccessible::Text, const QString&) override {}

  // Only the Name text is given, as the day number; padding cells, where dayAt returns 0, and
  // every other text kind read empty.
  QString text(QAccessible::Text kind) const override {
    const int day = owner() ? owner()->dayAt(row_, column_) : 0;
    return kind == QAccessible::Name && day > 0 ? QString::number(day) : QString();
  }

  QRect rect() const override { return owner() ? owner()->cellScreenRect(row_, column_) : QRect(); }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.selectable = true;
    state.selected = isSelected();
    // A cell whose calendar is gone or hidden reports itself invisible rather than failing.
    state.invisible = calendar_.isNull() || !calendar_->isVisible();
    return state;
  }

  // Only the table-cell interface is offered; every other interface type gets null.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                   : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return owner() && owner()->isHeldDay(row_, column_); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // owner() below casts this result to CalendarAccessible, so it relies on the interface Qt
  // returns for the calendar being the one calendarFactory makes.
  QAccessibleInterface* table() const override {
    return calendar_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(calendar_.data());
  }

 private:
  CalendarAccessible* owner() const { return static_cast<CalendarAccessible*>(table()); }

  // QPointer becomes null when the calendar is destroyed, which isValid, state and table check
  // before using it.
  QPointer<TCalendar> calendar_;
  int row_;
  int column_;
};

// Any object that is not a TCalendar gets null, leaving it to Qt's other factories.
QAccessibleInterface* calendarFactory(const QString&, QObject* object) {
  auto* calendar = qobject_cast<TCalendar*>(object);
  return calendar ? new CalendarAccessible(calendar) : nullptr;
}

}  // namespace

CalendarAccessible::CalendarAccessible(TCalendar* calendar)
    : QAccessibleWidget(calendar, QAccessible::Table) {}

// An id of 0 marks a cell never asked for, so only cells actually registered are deleted.
CalendarAccessible::~CalendarAccessible() {
  for (const QAccessible::Id id : cells_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

TCalendar* CalendarAccessible::calendar() const { return static_cast<TCalendar*>(widget()); }

int CalendarAccessible::dayAt(int row, int column) const {
  const TCalendar* held = calendar();
  // Shifts by the column of the 1st, so if the 1st falls in column 6, row 0 column 6 gives
  // 0*7+6-6+1 = 1 and row 1 column 0 gives 7-6+1 = 2.
  const int day = row * kDays + column - TCalendar::columnOf(held->year(), held->month(), 1) + 1;
  return day >= 1 && day <= daysInMonth(asYear(held->year()) / asMonth(held->month())) ? day : 0;
}

bool CalendarAccessible::isHeldDay(int row, int column) const {
  return dayAt(row, column) == calendar()->day();
}

QRect CalendarAccessible::cellScreenRect(int row, int column) const {
  // cellRect takes the column first and the row second.
  const QRect inWidget = calendar()->cellRect(column, row + 1);  // row 0 of the grid holds the weekday names
  // Accessibility clients expect screen coordinates, so the top-left corner is mapped to global
  // while the size is kept.
  return {calendar()->mapToGlobal(inWidget.topLeft()), inWidget.size()};
}

void* CalendarAccessible::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                             : QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* CalendarAccessible::child(int index) const {
  // Children are numbered row by row: index 9 is row 1, column 2.
  return index >= 0 && index < childCount() ? cellAt(index / kDays, index % kDays) : nullptr;
}

// Only cells already registered are compared; a slot still holding 0 cannot match.
int CalendarAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int index = 0; index < childCount(); ++index) {
    const QAccessible::Id id = cells_[static_cast<std::size_t>(index)];
    if (id != 0 && QAccessible::accessibleInterface(id) == child) return index;
  }
  return -1;
}

// Scans all 42 cells by screen rectangle, creating the hit cell on demand through child.
QAccessibleInterface* CalendarAccessible::childAt(int x, int y) const {
  for (int index = 0; index < childCount(); ++index) {
    if (cellScreenRect(index / kDays, index % kDays).contains(x, y)) return child(index);
  }
  return nullptr;
}

// Out-of-range places get null instead of touching cells_.
QAccessibleInterface* CalendarAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= kWeeks || column < 0 || column >= kDays) return nullptr;
  QAccessible::Id& id = cells_[static_cast<std::size_t>(row) * kDays + static_cast<std::size_t>(column)];
  const GridPlace place{.row = row, .column = column};
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt's accessibility cache owns the cell.
  if (id == 0) id = QAccessible::registerAccessibleInterface(new CalendarCell(calendar(), place));
  return QAccessible::accessibleInterface(id);
}

QList<QAccessibleInterface*> CalendarAccessible::selectedCells() const {
  const TCalendar* held = calendar();
  // rowOf counts the weekday-name row, hence the -1 to get the week.
  const int week = TCalendar::rowOf(held->year(), held->month(), held->day()) - 1;
  return {cellAt(week, TCalendar::columnOf(held->year(), held->month(), held->day()))};
}

QString CalendarAccessible::columnDescription(int column) const {
  // Qt::Monday is 1, so column 0 names Monday and column 6 names Sunday.
  return calendar()->locale().dayName(Qt::Monday + column, QLocale::LongFormat);
}

QString CalendarAccessible::rowDescription(int) const { return {}; }

void installCalendarAccessibility() {
  // The function-local static runs the installation once however often this is called.
  static const bool installed = [] {
    QAccessible::installFactory(calendarFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace zdarki
