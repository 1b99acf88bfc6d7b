// The window's life and what a person does with it: the first show and each activation,
// minimising and its blinking icon, the keys, the exit, the menu commands with the programs
// they start, the occasion forms and the notices they leave.
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/clock.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "error_box.h"
#include "message_boxes.h"
#include "name_search.h"
#include "occasions_list.h"
#include "pictures.h"
#include "qt_text.h"
#include "sheet_label.h"
#include "tform1.h"

namespace zdarki {

const char* const kAboutText = "ZDARKI 1.22 - lipiec 1998\rUwagi i pytania: zdarki@poczta.example.pl";

namespace {

constexpr int kShowNormal = 5;     // the editor's window shown and activated
constexpr int kShowMinimized = 2;  // the player's window minimised
constexpr char kEsc = 27;

}  // namespace

int TForm1::ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                        int showCommand) {
  const ShellRequest request{winId(), file, parameters, directory, showCommand};
  if (!fitsShellBuffers(request)) return kShellFileNotFound;
  return starter_(request);
}

// The window's life starts when it is first shown, whether or not the window manager gives
// it the focus (focus-stealing prevention at login may not); each later activation looks at
// the date, as a person coming back to the window after a suspend would expect.
bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::Show) startLifeOnce();
  if (event->type() == QEvent::WindowActivate) {
    startLifeOnce();
    DayTimer1Timer(this);
  }
  return QMainWindow::event(event);
}

void TForm1::startLifeOnce() {
  if (lifeStarted_ || halted_) return;
  lifeStarted_ = true;
  FormActivate(this);
  DayTimer1->start();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  FormResize(this);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (notice_ && notice_->isVisible()) placeNotice();
  if (sizeSettled_ && size() != normalSize_) sizeSettled_->start();
  FormResize(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == label(SheetLabel::Label1)) placeHolidaysNote();
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const QString typed = static_cast<QKeyEvent*>(event)->text();
  if (typed.size() != 1 || typed[0].unicode() > 0x7f) return false;
  char Key = typed[0].toLatin1();
  if (watched == ListView1)
    ListView1KeyPress(watched, Key);
  else if (watched == BitBtn1)
    BitBtn1KeyPress(watched, Key);
  else
    ScrollBar1KeyPress(watched, Key);
  return halted_;  // after the exit the key goes nowhere
}

void TForm1::FormActivate(QObject*) {
  handle([this] {
    if (state_.soundOn == 1)
      ExecuteFile("mplayer.exe", "/play /close c:\\windows\\media\\zdarki.wav", "", kShowMinimized);
    startTimer1();
    ImageList1->append(Image1->icon());
    ImageList1->append(Image2->icon());
  });
}

void TForm1::bringToFront() {
  handle([this] {
    if (!lifeStarted_) return;  // still starting: it is shown, on today, when start-up ends
    followTheDay();
    isMinimized() ? showNormal() : show();
    raise();
    activateWindow();
  });
}

void TForm1::FormResize(QObject*) {
  handle([this] {
    if (!isMinimized()) showWindowIcon(Image4->icon());
  });
}

void TForm1::Timer1Timer(QObject*) {
  handle([this] { isMinimized() ? showNextBlinkIcon() : ListView1->blinkUrgentRows(); });
}

void TForm1::ListView1KeyPress(QObject*, char& Key) { endOnEsc(Key); }

void TForm1::BitBtn1KeyPress(QObject*, char& Key) { endOnEsc(Key); }

void TForm1::ScrollBar1KeyPress(QObject*, char& Key) { endOnEsc(Key); }

void TForm1::BitBtn1Click(QObject*) {
  handle([this] { halt(); });
}

void TForm1::Koniec1Click(QObject*) { BitBtn1Click(BitBtn1); }

void TForm1::ZDARKITXT1Click(QObject*) { openInEditor(kOccasionsFileName); }

void TForm1::IMIENINYTXT1Click(QObject*) { openInEditor(kNamesFileName); }

void TForm1::SWIETATXT1Click(QObject*) { openInEditor(kHolidaysFileName); }

void TForm1::ZDARKIHLP1Click(QObject*) { openInEditor("zdarki.hlp"); }

void TForm1::Autor1Click(QObject*) {
  handle([this] { showInformationMessage(kAboutText); });
}

void TForm1::Szukaj1Click(QObject*) {
  handle([this] { zdarki::Szukaj1Click(this, state_.searchName); });
  giveTheFocusBack();
}

void TForm1::DodajZdarzenie1Click(QObject*) {
  handle([this] { followEdit(zdarki::addOccasion(this, shownDate(), state_.occasionsFileName)); });
}

void TForm1::Zmien1Click(QObject*) {
  handle([this] {
    if (const OccasionRow* chosen = ListView1->chosenRow()) {
      const OccasionRow row = *chosen;  // the list is refilled by the refresh that follows
      followEdit(changeOccasion(this, shownDate(), state_.occasionsFileName, row));
    }
  });
}

void TForm1::Usun1Click(QObject*) {
  handle([this] {
    const std::vector<OccasionRow> rows = ListView1->selectedRows();  // the refresh refills the list
    if (!rows.empty()) followEdit(removeOccasions(this, shownDate(), state_.occasionsFileName, rows));
  });
}

// The sheet follows the file the command wrote as it follows an editor's save: one refresh
// for the same shown date (which also tells the file watch that the change is seen), and
// the occasion written selected; when the list cannot show it, a line says what was done.
void TForm1::followEdit(const OccasionEdit& edit) {
  if (edit.refresh) {
    handle([this] { showTheShownDate(); });
    if (edit.lineNumber == 0 || !ListView1->selectLine(edit.lineNumber)) {
      showNotice(editNotice(edit, shownDate(), windowDays_));
    }
  }
  giveTheFocusBack();
}

// After a form or a box the focus is where it was, and on the list when it was on the menu.
void TForm1::giveTheFocusBack() {
  const QWidget* focused = QApplication::focusWidget();
  if (focused != BitBtn1 && focused != ScrollBar1) ListView1->setFocus(Qt::OtherFocusReason);
}

// A short line over the list's foot, read by screen readers as the list's description
// (the list has the focus); it goes at the next refresh or after a few seconds.
void TForm1::showNotice(const std::string& text) {
  if (text.empty()) return;
  notice_->setText(qtText(text));
  placeNotice();
  notice_->show();
  notice_->raise();
  ListView1->setAccessibleDescription(notice_->text());
  noticeShown_->start();
}

void TForm1::hideNotice() {
  noticeShown_->stop();
  if (notice_->isHidden()) return;
  notice_->hide();
  ListView1->setAccessibleDescription(QString());
}

void TForm1::placeNotice() {
  const QRect list = ListView1->geometry();
  const int height = notice_->sizeHint().height();
  notice_->setGeometry(list.left(), list.bottom() + 1 - height, list.width(), height);
}

void TForm1::enableRowCommands() {
  Zmien1->setEnabled(ListView1->chosenRow() != nullptr);
  Usun1->setEnabled(!ListView1->selectedRows().empty());
}

void TForm1::endOnEsc(char key) {
  if (key == kEsc) BitBtn1Click(BitBtn1);
}

void TForm1::openInEditor(std::string_view fileName) {
  // The window makes way for the editor. When none could start, it says so and stays in
  // sight: a minimised window is hard to find again on a bare window manager.
  handle([this, file = std::string(fileName)] {
    if (shellStarted(ExecuteFile("notepad.exe", file, "", kShowNormal))) {
      showMinimized();
    } else {
      showErrorMessage(noEditorMessage(QDir::current().absoluteFilePath(qtText(file)).toStdString()));
    }
  });
}

void TForm1::showNextBlinkIcon() {
  const bool secondPhase = state_.iconPhase == 1;
  showWindowIcon((secondPhase ? Image2 : Image1)->icon());
  state_.iconPhase = secondPhase ? 2 : 1;
}

void TForm1::showWindowIcon(const QIcon& icon) {
  setWindowIcon(icon);
  // The X11 back end may keep the new icon in its output buffer until some later request
  // goes out: sent at once, the window manager sees every blink.
  // (The offscreen platform answers as X11 too, with no connection.)
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) xcb_flush(connection);
}

void TForm1::startTimer1() {
  if (!Timer1->isActive()) Timer1->start();  // an enabled timer keeps its interval
}

void TForm1::halt() {
  halted_ = true;
  Timer1->stop();
  DayTimer1->stop();
  hide();
  QApplication::exit(0);
}

void TForm1::showErrorMessage(const std::string& text) { showErrorMessageBox(text); }

void TForm1::showInformationMessage(const std::string& text) { showInformationMessageBox(text); }

}  // namespace zdarki
