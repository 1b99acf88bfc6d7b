// The window as it is built: its controls, their places and fonts, the menu, the timers and
// the connections of the handlers. What the window does is in tform1_sheet.cpp (the day
// sheet) and tform1_commands.cpp (its life, keys and commands).
#include "tform1.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgWidget>
#include <QTimer>

#include "app/clock.h"
#include "client_area.h"
#include "contrast.h"
#include "dayview/tables.h"
#include "month_calendar.h"
#include "occasions_list.h"
#include "pictures.h"
#include "qt_text.h"
#include "scroll_bar.h"
#include "sheet_label.h"

namespace zdarki {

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
    glyph.addFile(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-cancel-%1.png").arg(side),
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
// One label a line.
// clang-format off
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
// clang-format on

// The caption sits on the frame's top line, as the children's places expect.
const QString kGroupBoxStyle = QStringLiteral(
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; "
    "}");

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
  state_.sheet.calendars.emplace(today);  // the day sheet moves them from there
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
  BitBtn1->setAutoDefault(false);                        // neither the window's Enter nor its Esc button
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
    label->setFont(entry.which == SheetLabel::label7 ? symbolFont(entry.pixels)
                                                     : pixelFont(entry.pixels, entry.bold));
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
  holidaysNote_ =
      named(new QLabel(QStringLiteral("W swieta.txt są wiersze nie do odczytania"), heading), "HolidaysNote");
  holidaysNote_->setFont(pixelFont(11, false));
  holidaysNote_->setToolTip(
      QStringLiteral("Te wiersze pominięto; zdarki-sheet --check wskaże je z numerami."));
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
  connect(
      DodajZdarzenie1, &QAction::triggered, this, [this] { DodajZdarzenie1Click(DodajZdarzenie1); },
      Qt::QueuedConnection);
  connect(
      Zmien1, &QAction::triggered, this, [this] { Zmien1Click(Zmien1); }, Qt::QueuedConnection);
  connect(
      Usun1, &QAction::triggered, this, [this] { Usun1Click(Usun1); }, Qt::QueuedConnection);
  connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { enableRowCommands(); });
  connect(ListView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { enableRowCommands(); });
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
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      resize(normalSize_);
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

}  // namespace zdarki
