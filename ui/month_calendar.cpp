#include "month_calendar.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include "calendar_accessible.h"
#include "contrast.h"

namespace zdarki {
namespace {

constexpr int kGridLine = 3;
constexpr int kCells = 7;
constexpr int kSmallestHeaderPixels = 7;

// The locale's short names, Monday first.
QStringList weekdayHeaders(const QLocale& locale) {
  QStringList names;
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) names << locale.dayName(day, QLocale::ShortFormat);
  return names;
}

// Some locales abbreviate to more than a narrow cell holds ("niedz."), and a text wider
// than its cell is cut at the cell's edges: the header row steps its font down, never
// below a readable size, until the widest name fits with a pixel to spare on each side.
QFont headerFontFitting(QFont font, const QStringList& names, int cellWidth) {
  font.setPixelSize(QFontInfo(font).pixelSize());  // a font given in points steps in pixels too
  while (font.pixelSize() > kSmallestHeaderPixels) {
    const QFontMetrics metrics(font);
    bool allFit = true;
    for (const QString& name : names) allFit = allFit && metrics.horizontalAdvance(name) + 2 <= cellWidth;
    if (allFit) break;
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

}  // namespace

TCalendar::TCalendar(std::chrono::year_month_day held, QWidget* parent) : QFrame(parent), date_(held) {
  installCalendarAccessibility();  // before anything asks a screen reader's view of it
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // Disabled: it takes neither mouse nor keys and never has the focus.
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
}

void TCalendar::changed(bool didChange) {
  if (!didChange || holding_) return;
  update();
  // The cells read the new date: a screen reader reads them again.
  QAccessibleEvent event(this, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&event);
}

void TCalendar::holdRepaints() {
  if (holding_) return;
  holding_ = true;
  drawn_ = held();
}

void TCalendar::repaintChanges() {
  if (!holding_) return;
  holding_ = false;
  if (drawn_ == held()) return;
  repaintCellsBetween(drawn_, held());
  QAccessibleEvent event(this, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&event);
}

void TCalendar::repaintCellsBetween(std::chrono::year_month_day shown, std::chrono::year_month_day next) {
  if (shown.year() / shown.month() != next.year() / next.month()) {
    update();
    return;
  }
  const int year = numberOf(shown.year()), month = numberOf(shown.month()), day = numberOf(shown.day());
  update(cellRect(columnOf(year, month, day), rowOf(year, month, day)));
  update(selectedCell());
}

void TCalendar::setYear(int year) { changed(date_.setYear(year)); }
void TCalendar::setMonth(int month) { changed(date_.setMonth(month)); }
void TCalendar::setDay(int day) { changed(date_.setDay(day)); }

int TCalendar::columnOf(int year, int month, int day) {
  return mondayFirstColumn(encodeDate(asYear(year) / asMonth(month) / asDay(day)));
}

int TCalendar::rowOf(int year, int month, int day) {
  // Row 1 holds the week of the 1st; a 31-day month starting on a Sunday reaches row 6.
  return (columnOf(year, month, 1) + day - 1) / 7 + 1;
}

QRect TCalendar::cellRect(int column, int row) const {
  const QRect area = contentsRect();
  // Six grid lines of 3 px between seven cells, in whole pixels.
  const int width = (area.width() - 6 * kGridLine) / kCells;
  const int height = (area.height() - 6 * kGridLine) / kCells;
  return {area.left() + column * (width + kGridLine), area.top() + row * (height + kGridLine), width, height};
}

QRect TCalendar::selectedCell() const {
  return cellRect(columnOf(year(), month(), day()), rowOf(year(), month(), day()));
}

// The calendar is always disabled, yet it is drawn in the active colours so that the
// held date stays plainly selected.
QColor TCalendar::colour(QPalette::ColorRole role) const { return palette().color(QPalette::Active, role); }

void TCalendar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // A move of the selection within the month repaints two cells: the texts of the others
  // are not laid out again.
  const QRect dirty = event->rect();
  paintGrid(painter);
  if (dirty.intersects(cellRect(0, 0).united(cellRect(kCells - 1, 0)))) paintHeaders(painter);
  paintDays(painter, dirty);
}

void TCalendar::paintGrid(QPainter& painter) const {
  // Whole-pixel cells leave a few pixels over at the right and bottom: those stay plain
  // button face, and the lines show through only between the cells.
  painter.fillRect(contentsRect(), colour(QPalette::Button));
  painter.fillRect(cellRect(0, 0).united(cellRect(kCells - 1, kCells - 1)), colour(QPalette::Mid));
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column)
      painter.fillRect(cellRect(column, row), colour(QPalette::Button));
  }
}

void TCalendar::paintHeaders(QPainter& painter) const {
  const QStringList names = weekdayHeaders(locale());
  painter.setFont(headerFontFitting(font(), names, cellRect(0, 0).width()));
  painter.setPen(colour(QPalette::ButtonText));
  for (int column = 0; column < kCells; ++column)
    painter.drawText(cellRect(column, 0), Qt::AlignCenter, names[column]);
  painter.setFont(font());
}

void TCalendar::paintDays(QPainter& painter, const QRect& dirty) const {
  painter.fillRect(selectedCell(), colour(QPalette::Highlight));
  // Several styles pair their highlight with a white that reads at less than 4 to 1 on it.
  const QColor heldDayText = readableOn(colour(QPalette::Highlight), colour(QPalette::HighlightedText));
  const int days = daysInMonth(asYear(year()) / asMonth(month()));
  for (int d = 1; d <= days; ++d) {
    const QRect cell = cellRect(columnOf(year(), month(), d), rowOf(year(), month(), d));
    if (!dirty.intersects(cell)) continue;
    painter.setPen(d == day() ? heldDayText : colour(QPalette::ButtonText));
    painter.drawText(cell, Qt::AlignCenter, QString::number(d));
  }
}

}  // namespace zdarki
