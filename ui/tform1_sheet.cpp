// The day sheet on the window: the rest of start-up, the refresh and what the window does
// to show it (the list, the labels, the calendars, screen readers), the shown date with
// the scroll bar that shows it, the new day and the data files' changes.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

#include "app/clock.h"
#include "app/new_day.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "dayview/tables.h"
#include "error_box.h"
#include "file_watch.h"
#include "month_calendar.h"
#include "occasions_list.h"
#include "qt_text.h"
#include "sheet_label.h"
#include "tform1.h"

namespace zdarki {

bool TForm1::FinishStartUp(const ModuleState& passedTheGate) {
  const SheetState sheet = state_.sheet;  // the calendars as the window created them
  state_ = passedTheGate;
  state_.sheet = sheet;
  startedUp_ = true;  // the start date is set from here on, and the window follows the day
  StartupEnd end = StartupEnd::ShowWindow;
  guarded([&] { end = startupWithWindow(state_, *this); });
  showTheShownDateOnTheScrollBar();
  return end == StartupEnd::ShowWindow;
}

void TForm1::wyswietlanie(DayNumber shown) { refresh(shown); }

DaySheet TForm1::refresh(DayNumber shown) {
  DaySheet sheet = readDaySheet(shown);
  applyWithRepaintsHeld(sheet);
  return sheet;
}

// The refresh passes the list and the calendars through states it does not end in (an empty
// list, day 1): they are laid out and drawn once it is over, and only where they changed.
void TForm1::applyWithRepaintsHeld(const DaySheet& sheet) {
  hideNotice();
  windowDays_ = sheet.windowDays;
  ListView1->holdRepaints();
  Calendar1->holdRepaints();
  Calendar2->holdRepaints();
  const auto repaint = qScopeGuard([this] {
    ListView1->repaintChanges();
    Calendar1->repaintChanges();
    Calendar2->repaintChanges();
    tellTheShownDate();
  });
  showHolidaysNote(sheet);
  applyDaySheet(sheet, state_.sheet, *this);
}

// Lines of the holidays file that hold no rule never stop the sheet: they are passed over,
// and one short line says so for as long as the file has them (a refresh stopped by the
// occasions file did not read it, and leaves the note as it was).
void TForm1::showHolidaysNote(const DaySheet& sheet) {
  if (sheet.end == RefreshEnd::AtConversionError) return;
  const bool unreadable = !sheet.unreadableHolidayLines.empty();
  if (unreadable == !holidaysNote_->isHidden()) return;
  holidaysNote_->setVisible(unreadable);
  placeHolidaysNote();
}

void TForm1::placeHolidaysNote() {
  const QWidget* heading = label(SheetLabel::Label1);
  const QSize size = holidaysNote_->sizeHint();
  holidaysNote_->setGeometry(heading->width() - size.width() - 4, 0, size.width(), heading->height());
}

DaySheet TForm1::readDaySheet(DayNumber shown) {
  // The watch starts from the files as the first refresh reads them, so that a change made
  // before the window is shown or activated shows too; every refresh reads both afresh.
  if (FileWatch1 == nullptr) {
    watchTheDataFiles();
  } else {
    FileWatch1->filesRead();
  }
  return buildDaySheet(shown, filesInFolder("", state_.occasionsFileName), state_.runMode);
}

void TForm1::DayTimer1Timer(QObject*) {
  // A dialog open over the window keeps the sheet as it is: the first look after it closes
  // catches up.
  if (!lifeStarted_ || QApplication::activeModalWidget() != nullptr) return;
  handle([this] { followTheDay(); });
}

// A new local date makes the new today the start date. The scroll bar keeps the date the
// person browsed to (or shows the new today from its first position), and the sheet is
// refreshed once, its changes announced to screen readers as at any refresh.
void TForm1::followTheDay() {
  if (!startedUp_) return;
  if (!followTheCalendarDay(state_, [this] { return now(); })) return;
  showTheShownDateOnTheScrollBar();
  showWithTimerPaused(readDaySheet(shownDate()));
}

// The scroll bar shows the shown date as its days from the start date; setting it is no
// browse step of its own.
void TForm1::showTheShownDateOnTheScrollBar() {
  const QSignalBlocker oneRefresh(ScrollBar1);  // the caller's refresh is the only one
  ScrollBar1->setValue(browsePosition(state_));
}

// A browse step: the date at the scroll bar's new position becomes the shown date.
void TForm1::ScrollBar1Change(QObject*) {
  handle([this] {
    state_.shownDate = state_.startDate + ScrollBar1->value();
    showTheShownDate();
  });
}

// The sheet of the shown date, read afresh (a browse step, a change of the files, an edit).
void TForm1::showTheShownDate() {
  const DaySheet sheet = readDaySheet(shownDate());
  if (!waitsForTheFileToSettle(sheet)) showWithTimerPaused(sheet);
}

// A file that reads as broken may be one still being written (an editor saving in place
// has emptied it): the sheet keeps what it shows until the file has stood still for long,
// and the watch then refreshes it again at the position shown; only a file still broken
// then shows its error. True when the sheet waits.
bool TForm1::waitsForTheFileToSettle(const DaySheet& sheet) {
  if (sheet.end != RefreshEnd::AtConversionError || FileWatch1 == nullptr) return false;
  FileWatch1->lookNow();  // a browse step may come before the watch has heard of the change
  if (FileWatch1->settledForLong()) return false;
  FileWatch1->retryWhenSettledForLong();
  return true;
}

void TForm1::FileWatch1Change(QObject*) {
  // A change that comes while a dialog is open waits until it is closed, so that a file
  // the window stops at shows one error box at a time.
  if (QApplication::activeModalWidget() != nullptr) {
    FileWatch1->retryLater();
    return;
  }
  // The same refresh as a browse step to the date shown.
  handle([this] { showTheShownDate(); });
}

void TForm1::showWithTimerPaused(const DaySheet& sheet) {
  // A refresh error leaves the timer off: nothing blinks until a refresh completes.
  Timer1->stop();
  applyWithRepaintsHeld(sheet);
  Timer1->start();
}

void TForm1::watchTheDataFiles() {
  if (halted_ || FileWatch1 != nullptr) return;
  const QDir folder = QDir::current();
  FileWatch1 = new FileWatch({folder.absoluteFilePath(QFile::decodeName(state_.occasionsFileName.c_str())),
                              folder.absoluteFilePath(qtText(std::string(kNamesFileName))),
                              folder.absoluteFilePath(qtText(std::string(kHolidaysFileName)))},
                             fileSettling_, this);
  FileWatch1->setObjectName(QStringLiteral("FileWatch1"));
  connect(FileWatch1, &FileWatch::changed, this, [this] { FileWatch1Change(FileWatch1); });
}

void TForm1::clearOccasions() { ListView1->clearRows(); }

void TForm1::addOccasion(const OccasionRow& row) { ListView1->appendRows({&row, 1}); }

void TForm1::addOccasions(std::span<const OccasionRow> rows) { ListView1->appendRows(rows); }

void TForm1::setLabelText(SheetLabel which, const std::string& text) {
  // The sign's character is drawn as its Unicode symbol.
  const QString caption = which == SheetLabel::label7
                              ? QString::fromStdString(zodiacSymbolUtf8(text.empty() ? '\0' : text.front()))
                              : qtText(text);
  if (label(which)->setCaption(caption)) readByScreenReaders(which);
}

// A screen reader reads the list and the calendars by what their labels show, and the scroll
// bar's position as the shown date. The sign is read from its own label, and its symbol as
// itself: each thing once.
void TForm1::readByScreenReaders(SheetLabel which) {
  const auto shown = [this](SheetLabel other) { return label(other)->text(); };
  switch (which) {
    case SheetLabel::Label1:
      ListView1->setAccessibleName(shown(which));
      break;
    case SheetLabel::Label3:
      Calendar1->setAccessibleName(shown(which));
      break;
    case SheetLabel::Label4:
      Calendar2->setAccessibleName(shown(which));
      break;
    case SheetLabel::Label5:
    case SheetLabel::Label6:
      shownDateChanged_ = true;  // told once the refresh is over
      break;
    default:
      break;
  }
}

// The scroll bar and the list are told the date the rows count from, once a refresh is
// over (the weekday and the date of the same day), so that a new date (a browse step, a new
// day) is announced on the list too, not only on the labels.
void TForm1::tellTheShownDate() {
  if (!std::exchange(shownDateChanged_, false)) return;
  const QString date =
      label(SheetLabel::Label6)->text() + QStringLiteral(", ") + label(SheetLabel::Label5)->text();
  ScrollBar1->setAccessibleDescription(date);
  ListView1->setAccessibleDescription(date);
}

void TForm1::setProgress(int position) { ProgressBar1->setValue(position); }

void TForm1::setCalendarYear(SheetCalendar c, int year) { calendar(c)->setYear(year); }

void TForm1::setCalendarMonth(SheetCalendar c, int month) { calendar(c)->setMonth(month); }

void TForm1::setCalendarDay(SheetCalendar c, int day) { calendar(c)->setDay(day); }

int TForm1::occasionCount() const { return ListView1->rowCount(); }

int TForm1::calendarYear(SheetCalendar c) const { return calendar(c)->year(); }

int TForm1::calendarMonth(SheetCalendar c) const { return calendar(c)->month(); }

int TForm1::calendarDay(SheetCalendar c) const { return calendar(c)->day(); }

double TForm1::now() const { return localDateTimeNow(); }

}  // namespace zdarki
