#include "tform1.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSvgWidget>
#include <QTimer>
#include <xcb/xcb.h>

#include "app/clock.h"
#include "app/new_day.h"
#include "client_area.h"
#include "contrast.h"
#include "dayview/file_names.h"
#include "dayview/holidays.h"
#include "dayview/tables.h"
#include "error_box.h"
#include "file_watch.h"
#include "message_boxes.h"
#include "month_calendar.h"
#include "name_search.h"
#include "occasions_list.h"
#include "pictures.h"
#include "qt_text.h"
#include "scroll_bar.h"
#include "sheet_label.h"

namespace zdarki {

const char* const kAboutText = "ZDARKI 1.22 - lipiec 1998\rUwagi i pytania: zdarki@poczta.example.pl";

namespace {

constexpr int kClientWidth = 630;
constexpr int kClientHeight = 430;
constexpr int kListHeight = 126;
constexpr int kBlinkMilliseconds = 400;
// How often the window looks at the local date: the sheet shows the new day within this
// long after midnight, a resume from suspend or a change of the clock.
constexpr int kDayCheckMilliseconds = 2000;
// Longer than a drag usually rests before its button is let go: a size asked for in the
// middle of a drag can be lost.
constexpr int kSizeSettleMilliseconds = 600;
constexpr int kShowNormal = 5;     // the editor's window shown and activated
constexpr int kShowMinimized = 2;  // the player's window minimised
constexpr char kEsc = 27;
constexpr int kNamesBoxLines = 7;
constexpr int kNoticeMilliseconds = 8000;

std::chrono::year_month_day todayOnTheClock() {
  return decodeDate(static_cast<DayNumber>(localDateTimeNow()));
}

// A narrow sans-serif face at the pixel height the window was drawn with: the window's
// faces were narrow, and at these heights the wider DejaVu Sans cuts an October date in the
// "Data" box. Another sans-serif face stands in where it is not installed.
QFont pixelFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The zodiac symbols: a face that has U+2648..U+2653.
QFont symbolFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  return font;
}

// The stock cancel glyph Qt's styles fall back on, read straight from Qt's own resources:
// asking the style for it first searches every icon theme folder for a themed one, a
// search that took a quarter of the start-up.
QIcon cancelGlyph() {
  QIcon glyph;
  for (int side : {16, 32, 128}) {
    glyph.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-cancel-%1.png").arg(side),
                  QSize(side, side));
  }
  return glyph;
}

enum Parent { OnPanel, InGroupBox1, InGroupBox2, InGroupBox3, InGroupBox4 };

struct LabelLayout {
  SheetLabel which;
  const char* name;
  Parent parent;
  QRect place;
  const char* caption;
  int pixels;
  bool bold;
  Qt::Alignment alignment;
  TLabel::Sizing sizing;
};

using Sizing = TLabel::Sizing;
constexpr LabelLayout kLabels[] = {
    {SheetLabel::Label3, "Label3", OnPanel, {8, 8, 50, 20}, "Label3", 16, false, Qt::AlignHCenter, Sizing::ToText},
    {SheetLabel::Label4, "Label4", OnPanel, {8, 140, 50, 20}, "Label4", 16, false, Qt::AlignHCenter, Sizing::ToText},
    {SheetLabel::Label2, "Label2", InGroupBox1, {8, 15, 48, 16}, "Label2", 13, true, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::Label6, "Label6", InGroupBox2, {11, 16, 16, 25}, "X", 21, true, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::Label5, "Label5", InGroupBox2, {11, 44, 13, 20}, "X", 17, true, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::Label9, "Label9", InGroupBox2, {11, 76, 7, 12}, "X", 10, false, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::label7, "label7", InGroupBox3, {2, 15, 186, 44}, "label7", 33, false, Qt::AlignLeft,
     Sizing::WidthToText},
    {SheetLabel::Label8, "Label8", InGroupBox3, {44, 36, 4, 10}, "x", 8, false, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::Label10, "Label10", InGroupBox3, {49, 20, 6, 13}, "x", 12, false, Qt::AlignLeft, Sizing::ToText},
    {SheetLabel::Label11, "Label11", InGroupBox4, {50, 15, 109, 16}, "Pora Roku", 8, false, Qt::AlignLeft,
     Sizing::Fixed},
    {SheetLabel::Label12, "Label12", InGroupBox4, {2, 15, 48, 16}, "Pora Roku", 10, false, Qt::AlignHCenter,
     Sizing::Fixed},
};

// The caption sits on the frame's top line, as the children's places expect.
const QString kGroupBoxStyle = QStringLiteral(
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; }");

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TForm1::TForm1(ProgramStarter starter, QWidget* parent) : QMainWindow(parent), starter_(std::move(starter)) {
  createPanel();
  createPictures();
  createCalendars();
  createExitButtonAndScrollBar();
  createGroupBoxes();
  createLabels();
  createOccasionsList();
  createMenu();
  createTimer();
  createDayTimer();
  connectHandlers();
  layOut();
  setFocusOrder();
}

void TForm1::createPanel() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zdarki"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFont(pixelFont(11));
  Panel1 = named(new QFrame, "Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
}

void TForm1::createPictures() {
  Image1 = named(new TImage(Picture::LampLit, Panel1), "Image1");
  Image1->setGeometry(420, 200, 53, 53);
  Image2 = named(new TImage(Picture::LampUnlit, Panel1), "Image2");
  Image2->setGeometry(372, 200, 53, 53);
  Image4 = named(new TImage(Picture::LightBulb, Panel1), "Image4");
  Image4->setGeometry(376, 204, 53, 53);
  // Named by what they show, for a screen reader.
  Image1->setAccessibleName(QStringLiteral("Zapalona lampka"));
  Image2->setAccessibleName(QStringLiteral("Zgaszona lampka"));
  Image4->setAccessibleName(QStringLiteral("Żarówka"));
  ImageList1 = named(new ImageList(this), "ImageList1");
}

void TForm1::createCalendars() {
  const std::chrono::year_month_day today = todayOnTheClock();
  Calendar1 = named(new TCalendar(today, Panel1), "Calendar1");
  Calendar1->setGeometry(4, 28, 229, 113);
  Calendar2 = named(new TCalendar(today, Panel1), "Calendar2");
  Calendar2->setGeometry(4, 160, 229, 117);
  Calendar2->setFont(pixelFont(11));
}

void TForm1::createExitButtonAndScrollBar() {
  BitBtn1 = named(new QPushButton(cancelGlyph(), QStringLiteral("&Koniec"), Panel1), "BitBtn1");
  BitBtn1->setGeometry(476, 8, 145, 29);
  BitBtn1->setFont(pixelFont(16, true));
  keepFixedButtonTextWhereReadable(BitBtn1, Qt::black);  // black in light palettes
  BitBtn1->setAutoDefault(false);  // neither the window's Enter nor its Esc button
  // The menu command "&Koniec" takes Alt+K: one press ends the program. Two owners of the
  // key would make the first press only move the focus to the button.
  BitBtn1->setShortcut(QKeySequence());

  ScrollBar1 = named(new TScrollBar(Qt::Vertical, Panel1), "ScrollBar1");
  ScrollBar1->setGeometry(236, 8, 17, 269);
  ScrollBar1->setRange(0, 365);
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(30);
  ScrollBar1->setFocusPolicy(Qt::StrongFocus);
  ScrollBar1->setAccessibleName(QStringLiteral("Przeglądaj dni"));  // its description: the shown date
}

void TForm1::createGroupBoxes() {
  const auto makeGroup = [this](const char* name, const QString& title, QRect place, int pixels) {
    auto* group = named(new QGroupBox(title, Panel1), name);
    group->setGeometry(place);
    group->setFont(pixelFont(pixels));
    group->setStyleSheet(kGroupBoxStyle);
    return group;
  };
  GroupBox1 = makeGroup("GroupBox1", QStringLiteral("Imieniny i Święta"), {256, 136, 365, 141}, 11);
  GroupBox2 = makeGroup("GroupBox2", QStringLiteral("Data"), {256, 4, 201, 133}, 12);
  GroupBox3 = makeGroup("GroupBox3", QStringLiteral("Znak zodiaku"), {460, 76, 161, 61}, 11);
  GroupBox4 = makeGroup("GroupBox4", QStringLiteral("Pora roku"), {460, 44, 161, 33}, 12);

  ProgressBar1 = named(new QProgressBar(GroupBox2), "ProgressBar1");
  ProgressBar1->setGeometry(2, 115, 197, 16);
  ProgressBar1->setRange(1, 366);
  ProgressBar1->setValue(1);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setAccessibleName(QStringLiteral("Dzień roku"));

  Image3 = named(createRosePicture(GroupBox1), "Image3");
  Image3->setAccessibleName(QStringLiteral("Róża"));  // else the group's title names it too
  Image3->setGeometry(286, 15, 77, 124);
}

void TForm1::createLabels() {
  QWidget* parents[] = {Panel1, GroupBox1, GroupBox2, GroupBox3, GroupBox4};
  for (const LabelLayout& entry : kLabels) {
    auto* label = named(new TLabel(QString(), entry.sizing, parents[entry.parent]), entry.name);
    label->setFont(entry.which == SheetLabel::label7 ? symbolFont(entry.pixels) : pixelFont(entry.pixels, entry.bold));
    label->setAlignment(entry.alignment | Qt::AlignTop);
    label->setGeometry(entry.place);
    label->setCaption(QString::fromUtf8(entry.caption));
    labels_.insert(entry.which, label);
  }
  // The names box holds seven lines; a longer day shows its names in two columns.
  labels_.value(SheetLabel::Label2)->setLinesPerColumn(kNamesBoxLines);
  auto* heading = named(new TLabel(QString(), TLabel::Sizing::Fixed), "Label1");
  heading->setFont(pixelFont(11, true));
  heading->setFixedHeight(16);
  heading->setCaption(QStringLiteral("Zdarki:"));
  labels_.insert(SheetLabel::Label1, heading);
  holidaysNote_ = named(new QLabel(QStringLiteral("W swieta.txt są wiersze nie do odczytania"), heading),
                        "HolidaysNote");
  holidaysNote_->setFont(pixelFont(11, false));
  holidaysNote_->setToolTip(QStringLiteral("Te wiersze pominięto; zdarki-sheet --check wskaże je z numerami."));
  holidaysNote_->setAccessibleName(holidaysNote_->text());
  holidaysNote_->hide();
  heading->installEventFilter(this);  // the note keeps to the heading's right end
}

void TForm1::createOccasionsList() {
  ListView1 = named(new OccasionsList, "ListView1");
  ListView1->setImageList(ImageList1);
  // The selected row's commands: its context menu, and their keys while the list has the focus.
  Zmien1 = named(new QAction(QStringLiteral("&Zmień…"), ListView1), "Zmien1");
  Zmien1->setShortcut(QKeySequence(Qt::Key_F2));
  Usun1 = named(new QAction(QStringLiteral("&Usuń"), ListView1), "Usun1");
  Usun1->setShortcut(QKeySequence(QKeySequence::Delete));
  for (QAction* command : {Zmien1, Usun1}) {
    command->setShortcutContext(Qt::WidgetShortcut);
    ListView1->addAction(command);
  }
  ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
  enableRowCommands();
  Splitter1 = named(new TSplitter, "Splitter1");
  Splitter1->setFixedHeight(3);
}

void TForm1::createMenu() {
  MainMenu1 = named(menuBar(), "MainMenu1");
  Edycja1 = named(MainMenu1->addMenu(QStringLiteral("&Edycja")), "Edycja1");
  ZDARKITXT1 = named(Edycja1->addAction(QStringLiteral("&Zdarki.TXT")), "ZDARKITXT1");
  IMIENINYTXT1 = named(Edycja1->addAction(QStringLiteral("&Imiona.TXT")), "IMIENINYTXT1");
  SWIETATXT1 = named(Edycja1->addAction(QStringLiteral("&Swieta.TXT")), "SWIETATXT1");
  DodajZdarzenie1 = named(Edycja1->addAction(QStringLiteral("&Dodaj zdarzenie…")), "DodajZdarzenie1");
  Szukaj1 = named(MainMenu1->addAction(QStringLiteral("&Szukaj")), "Szukaj1");
  Koniec1 = named(MainMenu1->addAction(QStringLiteral("&Koniec")), "Koniec1");
  Koniec1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  Koniec1->setShortcutContext(Qt::WindowShortcut);  // from whichever control has the focus
  Pomoc = named(MainMenu1->addMenu(QStringLiteral("&Pomoc")), "Pomoc");
  ZDARKIHLP1 = named(Pomoc->addAction(QStringLiteral("ZDARKI.HLP")), "ZDARKIHLP1");
  Autor1 = named(Pomoc->addAction(QStringLiteral("Autor")), "Autor1");
}

void TForm1::createTimer() {
  Timer1 = named(new QTimer(this), "Timer1");
  Timer1->setInterval(kBlinkMilliseconds);
}

void TForm1::createDayTimer() {
  DayTimer1 = named(new QTimer(this), "DayTimer1");
  DayTimer1->setInterval(kDayCheckMilliseconds);
  connect(DayTimer1, &QTimer::timeout, this, [this] { DayTimer1Timer(DayTimer1); });
}

void TForm1::connectHandlers() {
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(ScrollBar1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
  connect(ZDARKITXT1, &QAction::triggered, this, [this] { ZDARKITXT1Click(ZDARKITXT1); });
  connect(IMIENINYTXT1, &QAction::triggered, this, [this] { IMIENINYTXT1Click(IMIENINYTXT1); });
  connect(SWIETATXT1, &QAction::triggered, this, [this] { SWIETATXT1Click(SWIETATXT1); });
  connect(Szukaj1, &QAction::triggered, this, [this] { Szukaj1Click(Szukaj1); });
  // The forms open once the trigger has returned: a screen reader that pressed the item
  // over the accessibility bus gets its answer at once, not when the form is closed.
  connect(DodajZdarzenie1, &QAction::triggered, this, [this] { DodajZdarzenie1Click(DodajZdarzenie1); },
          Qt::QueuedConnection);
  connect(Zmien1, &QAction::triggered, this, [this] { Zmien1Click(Zmien1); }, Qt::QueuedConnection);
  connect(Usun1, &QAction::triggered, this, [this] { Usun1Click(Usun1); }, Qt::QueuedConnection);
  connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableRowCommands(); });
  connect(ListView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { enableRowCommands(); });
  connect(Koniec1, &QAction::triggered, this, [this] { Koniec1Click(Koniec1); });
  connect(ZDARKIHLP1, &QAction::triggered, this, [this] { ZDARKIHLP1Click(ZDARKIHLP1); });
  connect(Autor1, &QAction::triggered, this, [this] { Autor1Click(Autor1); });
  for (QWidget* typedInto : {static_cast<QWidget*>(ListView1), static_cast<QWidget*>(BitBtn1),
                             static_cast<QWidget*>(ScrollBar1)}) {
    typedInto->installEventFilter(this);
  }
}

void TForm1::layOut() {
  clientArea_ = named(new ClientArea(Panel1, label(SheetLabel::Label1), Splitter1, ListView1, kListHeight),
                      "ClientArea");
  createNotice();
  setCentralWidget(clientArea_);
  normalSize_ = QSize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
  resize(normalSize_);
  keepSizeUnlessMaximised();
  centreOnScreen();
}

void TForm1::createNotice() {
  notice_ = named(new QLabel(clientArea_), "Notice");
  notice_->setTextFormat(Qt::PlainText);
  notice_->setAutoFillBackground(true);
  notice_->setBackgroundRole(QPalette::ToolTipBase);
  notice_->setForegroundRole(QPalette::ToolTipText);
  notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
  notice_->setMargin(2);
  notice_->hide();
  noticeShown_ = new QTimer(this);
  noticeShown_->setSingleShot(true);
  noticeShown_->setInterval(kNoticeMilliseconds);
  connect(noticeShown_, &QTimer::timeout, this, &TForm1::hideNotice);
}

void TForm1::setFocusOrder() {
  setTabOrder(ListView1, BitBtn1);
  setTabOrder(BitBtn1, ScrollBar1);
  ListView1->setFocus();  // taken when the window first becomes active
}

void TForm1::keepSizeUnlessMaximised() {
  // A window manager offers maximising only to a window whose size hints let it grow, and
  // offers resizing along with it. So the smallest size is the normal one, and a window
  // that is neither maximised nor minimised goes back to it once a drag of its frame has
  // settled (the window manager may report the new size before the new state, hence the
  // wait).
  setMinimumSize(normalSize_);
  sizeSettled_ = new QTimer(this);
  sizeSettled_->setSingleShot(true);
  sizeSettled_->setInterval(kSizeSettleMilliseconds);
  connect(sizeSettled_, &QTimer::timeout, this, [this] {
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) resize(normalSize_);
  });
}

void TForm1::centreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

TCalendar* TForm1::calendar(SheetCalendar which) const {
  return which == SheetCalendar::Calendar1 ? Calendar1 : Calendar2;
}

bool TForm1::FinishStartUp(const ModuleState& passedTheGate) {
  state_ = passedTheGate;
  startedUp_ = true;  // the start date is set from here on, and the window follows the day
  StartupEnd end = StartupEnd::ShowWindow;
  guarded([&] { end = startupWithWindow(state_, *this); });
  return end == StartupEnd::ShowWindow;
}

void TForm1::wyswietlanie(DayNumber shown) { applyWithRepaintsHeld(readDaySheet(shown)); }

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

int TForm1::ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                        int showCommand) {
  const ShellRequest request{winId(), file, parameters, directory, showCommand};
  if (!fitsShellBuffers(request)) return kShellFileNotFound;
  return starter_(request);
}

template <typename Body>
void TForm1::handle(Body&& body) {
  if (!halted_) guarded(std::forward<Body>(body));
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
  if (watched == ListView1) ListView1KeyPress(watched, Key);
  else if (watched == BitBtn1) BitBtn1KeyPress(watched, Key);
  else ScrollBar1KeyPress(watched, Key);
  return halted_;  // after the exit the key goes nowhere
}

void TForm1::FormActivate(QObject*) {
  handle([this] {
    if (state_.soundOn == 1) ExecuteFile("mplayer.exe", "/play /close c:\\windows\\media\\zdarki.wav", "", kShowMinimized);
    startTimer1();
    ImageList1->append(Image1->icon());
    ImageList1->append(Image2->icon());
  });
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
  const NewDay day = followTheCalendarDay(state_, ScrollBar1->value(), [this] { return now(); });
  if (!day.changed) return;
  {
    const QSignalBlocker oneRefresh(ScrollBar1);  // the refresh below is the only one
    ScrollBar1->setValue(day.position);
  }
  showWithTimerPaused(readDaySheet(shownDate()));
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

void TForm1::ScrollBar1Change(QObject*) {
  handle([this] {
    const DaySheet sheet = readDaySheet(shownDate());
    if (!waitsForTheFileToSettle(sheet)) showWithTimerPaused(sheet);
  });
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
  // The same refresh as a browse step to the same position.
  ScrollBar1Change(ScrollBar1);
}

void TForm1::showWithTimerPaused(const DaySheet& sheet) {
  // A refresh error leaves the timer off: nothing blinks until a refresh completes.
  Timer1->stop();
  applyWithRepaintsHeld(sheet);
  Timer1->start();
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

DayNumber TForm1::shownDate() const { return state_.startDate + ScrollBar1->value(); }

// The sheet follows the file the command wrote as it follows an editor's save: one refresh
// for the same shown date (which also tells the file watch that the change is seen), and
// the occasion written selected; when the list cannot show it, a line says what was done.
void TForm1::followEdit(const OccasionEdit& edit) {
  if (edit.refresh) {
    ScrollBar1Change(ScrollBar1);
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

void TForm1::halt() {
  halted_ = true;
  Timer1->stop();
  DayTimer1->stop();
  hide();
  QApplication::exit(0);
}

void TForm1::clearOccasions() { ListView1->clearRows(); }
void TForm1::addOccasion(const OccasionRow& row) { ListView1->appendRows({&row, 1}); }
void TForm1::addOccasions(std::span<const OccasionRow> rows) { ListView1->appendRows(rows); }
int TForm1::occasionCount() const { return ListView1->rowCount(); }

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
    case SheetLabel::Label1: ListView1->setAccessibleName(shown(which)); break;
    case SheetLabel::Label3: Calendar1->setAccessibleName(shown(which)); break;
    case SheetLabel::Label4: Calendar2->setAccessibleName(shown(which)); break;
    case SheetLabel::Label5:
    case SheetLabel::Label6:
      shownDateChanged_ = true;  // told once the refresh is over
      break;
    default: break;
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
int TForm1::calendarYear(SheetCalendar c) const { return calendar(c)->year(); }
int TForm1::calendarMonth(SheetCalendar c) const { return calendar(c)->month(); }
int TForm1::calendarDay(SheetCalendar c) const { return calendar(c)->day(); }

void TForm1::showErrorMessage(const std::string& text) { showErrorMessageBox(text); }
void TForm1::showInformationMessage(const std::string& text) { showInformationMessageBox(text); }

double TForm1::now() const { return localDateTimeNow(); }

}  // namespace zdarki
