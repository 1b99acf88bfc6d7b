#include "tform1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/clock.h"
#include "dayview/tables.h"
#include "error_box.h"
#include "month_calendar.h"
#include "occasions_list.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kClientWidth = 630;
constexpr int kClientHeight = 430;

CivilDate todayOnTheClock() { return decodeDate(static_cast<DayNumber>(localDateTimeNow())); }

QFont sansFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

struct LabelSpec {
  SheetLabel which;
  const char* name;
  int parent;  // 0 panel, 1..4 group boxes
  QRect place;
  const char* caption;
  int pixels;
  bool bold;
  Qt::Alignment alignment;
};

constexpr LabelSpec kLabels[] = {
    {SheetLabel::Label3, "Label3", 0, {8, 8, 50, 20}, "Label3", 16, false, Qt::AlignHCenter},
    {SheetLabel::Label4, "Label4", 0, {8, 140, 50, 20}, "Label4", 16, false, Qt::AlignHCenter},
    {SheetLabel::Label2, "Label2", 1, {8, 15, 48, 16}, "Label2", 13, true, Qt::AlignLeft},
    {SheetLabel::Label6, "Label6", 2, {11, 16, 16, 25}, "X", 21, true, Qt::AlignLeft},
    {SheetLabel::Label5, "Label5", 2, {11, 44, 13, 20}, "X", 17, true, Qt::AlignLeft},
    {SheetLabel::Label9, "Label9", 2, {11, 76, 7, 12}, "X", 10, false, Qt::AlignLeft},
    {SheetLabel::label7, "label7", 3, {2, 15, 186, 44}, "label7", 33, false, Qt::AlignLeft},
    {SheetLabel::Label8, "Label8", 3, {44, 36, 4, 10}, "x", 8, false, Qt::AlignLeft},
    {SheetLabel::Label10, "Label10", 3, {49, 20, 6, 13}, "x", 12, false, Qt::AlignLeft},
    {SheetLabel::Label11, "Label11", 4, {50, 15, 109, 16}, "Pora Roku", 8, false, Qt::AlignLeft},
    {SheetLabel::Label12, "Label12", 4, {2, 15, 48, 16}, "Pora Roku", 10, false, Qt::AlignHCenter},
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zdarki"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  createPanel();
  createCalendars();
  createGroupBoxes();
  createLabels();
  createOccasionsList();
  layOut();
}

void TForm1::createPanel() {
  Panel1 = new QFrame;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setMinimumHeight(30);

  ScrollBar1 = new QScrollBar(Qt::Vertical, Panel1);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  ScrollBar1->setGeometry(236, 8, 17, 269);
  ScrollBar1->setRange(0, 365);
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(30);
}

void TForm1::createCalendars() {
  const CivilDate today = todayOnTheClock();
  Calendar1 = new TCalendar(today, Panel1);
  Calendar1->setObjectName(QStringLiteral("Calendar1"));
  Calendar1->setGeometry(4, 28, 229, 113);
  Calendar2 = new TCalendar(today, Panel1);
  Calendar2->setObjectName(QStringLiteral("Calendar2"));
  Calendar2->setGeometry(4, 160, 229, 117);
}

void TForm1::createGroupBoxes() {
  const auto makeGroup = [this](const char* name, const QString& title, QRect place) {
    auto* group = new QGroupBox(title, Panel1);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(place);
    return group;
  };
  GroupBox1 = makeGroup("GroupBox1", QStringLiteral("Imieniny i Święta"), {256, 136, 365, 141});
  GroupBox2 = makeGroup("GroupBox2", QStringLiteral("Data"), {256, 4, 201, 133});
  GroupBox3 = makeGroup("GroupBox3", QStringLiteral("Znak zodiaku"), {460, 76, 161, 61});
  GroupBox4 = makeGroup("GroupBox4", QStringLiteral("Pora roku"), {460, 44, 161, 33});

  ProgressBar1 = new QProgressBar(GroupBox2);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(2, 115, 197, 16);
  ProgressBar1->setRange(1, 366);
  ProgressBar1->setValue(1);
  ProgressBar1->setTextVisible(false);
}

void TForm1::createLabels() {
  QWidget* parents[] = {Panel1, GroupBox1, GroupBox2, GroupBox3, GroupBox4};
  for (const LabelSpec& spec : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(spec.caption), parents[spec.parent]);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setGeometry(spec.place);
    label->setFont(sansFont(spec.pixels, spec.bold));
    label->setAlignment(spec.alignment | Qt::AlignTop);
    label->setWordWrap(false);
    if (spec.which != SheetLabel::Label12) label->adjustSize();
    labels_.insert(spec.which, label);
  }
  auto* heading = new QLabel(QStringLiteral("Zdarki:"));
  heading->setObjectName(QStringLiteral("Label1"));
  heading->setFont(sansFont(11, true));
  heading->setFixedHeight(16);
  labels_.insert(SheetLabel::Label1, heading);
}

void TForm1::createOccasionsList() {
  ListView1 = new OccasionsList;
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setMinimumHeight(30);
}

void TForm1::layOut() {
  auto* upper = new QWidget;
  auto* column = new QVBoxLayout(upper);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Panel1, 1);
  column->addWidget(label(SheetLabel::Label1));

  Splitter1 = new QSplitter(Qt::Vertical);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(upper);
  Splitter1->addWidget(ListView1);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setSizes({285 + 16, 126});
  setCentralWidget(Splitter1);
  resize(kClientWidth, kClientHeight);
}

TCalendar* TForm1::calendar(SheetCalendar which) const {
  return which == SheetCalendar::Calendar1 ? Calendar1 : Calendar2;
}

bool TForm1::FormCreate(const std::vector<std::string>& parameters) {
  StartupEnd end = StartupEnd::ShowWindow;
  guarded([&] { end = zdarki::FormCreate(state_, parameters, *this); });
  return end == StartupEnd::ShowWindow;
}

void TForm1::wyswietlanie(DayNumber shown) {
  const SheetSources sources = filesInFolder("", state_.occasionsFileName);
  zdarki::wyswietlanie(shown, sources, state_.runMode, state_.sheet, *this);
}

void TForm1::halt() {
  halted_ = true;
  hide();
  QApplication::exit(0);
}

void TForm1::clearOccasions() { ListView1->clearRows(); }
void TForm1::addOccasion(const OccasionRow& row) { ListView1->addRow(row); }
int TForm1::occasionCount() const { return ListView1->rowCount(); }

void TForm1::setLabelText(SheetLabel which, const std::string& text) {
  QLabel* target = label(which);
  if (which == SheetLabel::label7) {
    // The sign's character is drawn as its Unicode symbol.
    target->setText(QString::fromStdString(zodiacSymbolUtf8(text.empty() ? '\0' : text.front())));
  } else {
    target->setText(fromCp1250(text));
  }
  if (which != SheetLabel::Label12 && which != SheetLabel::Label1) target->adjustSize();
}

void TForm1::setProgress(int position) { ProgressBar1->setValue(position); }
void TForm1::setCalendarYear(SheetCalendar c, int year) { calendar(c)->setYear(year); }
void TForm1::setCalendarMonth(SheetCalendar c, int month) { calendar(c)->setMonth(month); }
void TForm1::setCalendarDay(SheetCalendar c, int day) { calendar(c)->setDay(day); }
int TForm1::calendarYear(SheetCalendar c) const { return calendar(c)->year(); }
int TForm1::calendarMonth(SheetCalendar c) const { return calendar(c)->month(); }
int TForm1::calendarDay(SheetCalendar c) const { return calendar(c)->day(); }

void TForm1::showErrorMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), fromCp1250(text), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorMessage"));
  box.exec();
}

void TForm1::showInformationMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), fromCp1250(text), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("InformationMessage"));
  box.exec();
}

double TForm1::now() const { return localDateTimeNow(); }

}  // namespace zdarki
