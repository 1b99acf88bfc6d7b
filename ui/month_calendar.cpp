#include "month_calendar.h"

#include <QLocale>
#include <QPainter>

namespace zdarki {
namespace {

constexpr int kGridLine = 3;
constexpr int kCells = 7;

}  // namespace

TCalendar::TCalendar(CivilDate held, QWidget* parent) : QFrame(parent), date_(held) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
}

void TCalendar::changed(bool didChange) {
  if (didChange) update();
}

void TCalendar::setYear(int year) { changed(date_.setYear(year)); }
void TCalendar::setMonth(int month) { changed(date_.setMonth(month)); }
void TCalendar::setDay(int day) { changed(date_.setDay(day)); }

int TCalendar::columnOf(int year, int month, int day) {
  const int sundayFirst = dayOfWeek(encodeDate(year, month, day)) - 1;  // 0 = Sunday
  return (sundayFirst + 6) % 7;
}

int TCalendar::rowOf(int year, int month, int day) {
  return (columnOf(year, month, 1) + day - 1) / 7 + 1;
}

QRect TCalendar::cellRect(int column, int row) const {
  const QRect area = contentsRect();
  // Six grid lines of 3 px between seven cells, in whole pixels.
  const int width = (area.width() - 6 * kGridLine) / kCells;
  const int height = (area.height() - 6 * kGridLine) / kCells;
  return {area.left() + column * (width + kGridLine), area.top() + row * (height + kGridLine), width, height};
}

void TCalendar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(contentsRect(), colours.color(QPalette::Active, QPalette::Button));
  painter.setPen(colours.color(QPalette::Active, QPalette::ButtonText));
  const QLocale locale;
  for (int column = 0; column < kCells; ++column) {
    painter.drawText(cellRect(column, 0), Qt::AlignCenter, locale.dayName(column + 1, QLocale::ShortFormat));
  }
  const int days = daysInMonth(year(), month());
  for (int d = 1; d <= days; ++d) {
    const QRect cell = cellRect(columnOf(year(), month(), d), rowOf(year(), month(), d));
    const bool selected = d == day();
    if (selected) painter.fillRect(cell, colours.color(QPalette::Active, QPalette::Highlight));
    painter.setPen(colours.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(cell, Qt::AlignCenter, QString::number(d));
  }
}

}  // namespace zdarki
