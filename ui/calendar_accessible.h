#pragma once
// What a screen reader finds in a month calendar: a table of six weeks by seven days
// (Monday first) named by the calendar's heading, whose cells read the day numbers and
// whose held date is the one selected cell. The grid is painted, so without this the
// calendar would be an empty frame.
#include <QAccessibleWidget>
#include <array>

namespace zdarki {

class TCalendar;

class CalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  static constexpr int kWeeks = 6;
  static constexpr int kDays = 7;
  static constexpr std::size_t kCells = std::size_t{kWeeks} * kDays;

  explicit CalendarAccessible(TCalendar* calendar);
  ~CalendarAccessible() override;
  CalendarAccessible(const CalendarAccessible&) = delete;
  CalendarAccessible& operator=(const CalendarAccessible&) = delete;

  // The day number a cell shows, 0 for the cells before the first and after the last day.
  int dayAt(int row, int column) const;
  QRect cellScreenRect(int row, int column) const;
  bool isHeldDay(int row, int column) const;

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::Role role() const override { return QAccessible::Table; }
  // A read-only table that can be read: the widget is disabled only so that it takes no
  // mouse and no keys, and a screen reader would call a disabled table unavailable.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = false;
    state.readOnly = true;
    return state;
  }
  int childCount() const override { return static_cast<int>(kCells); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kDays; }
  int rowCount() const override { return kWeeks; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  TCalendar* calendar() const;
  // The cells are made when first asked for and kept, each with its place in the grid; what
  // a cell reads is worked out from the calendar's date whenever it is asked.
  mutable std::array<QAccessible::Id, kCells> cells_{};
};

// Makes every month calendar known to screen readers as a CalendarAccessible; once.
void installCalendarAccessibility();

}  // namespace zdarki
