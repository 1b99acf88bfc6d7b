// The window as built: every control in its place, the splitter's limits, maximising, the
// focus order, the menu and its short cut, and labels that grow with their lines.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QScrollBar>
#include <QToolTip>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeView>

#include "dayview/date.h"
#include "dayview/day_facts.h"
#include "dayview/encoding.h"
#include "dayview/refresh.h"
#include "ui/pictures.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using testing::WindowTest;
using Layout = WindowTest;

using testing::part;

QString captionOf(const QObject* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return {};
}

enum class Fit { Exact, ToText, WidthToText };

struct Placed {
  const char* name;
  const char* parent;  // ClientArea: the window's client area
  QRect place;
  const char* caption;  // nullptr: the control has none
  int pixels;           // font height; 0 where no font of its own is set
  Fit fit;
};

const Placed kComponents[] = {
    {"Label1", "ClientArea", {0, 285, 630, 16}, "Zdarki:", 11, Fit::Exact},
    {"Splitter1", "ClientArea", {0, 301, 630, 3}, nullptr, 0, Fit::Exact},
    {"ListView1", "ClientArea", {0, 304, 630, 126}, nullptr, 11, Fit::Exact},
    {"Panel1", "ClientArea", {0, 0, 630, 285}, nullptr, 11, Fit::Exact},
    {"Image1", "Panel1", {420, 200, 53, 53}, nullptr, 0, Fit::Exact},
    {"Image2", "Panel1", {372, 200, 53, 53}, nullptr, 0, Fit::Exact},
    {"Label3", "Panel1", {8, 8, 50, 20}, "Label3", 16, Fit::ToText},
    {"Label4", "Panel1", {8, 140, 50, 20}, "Label4", 16, Fit::ToText},
    {"Image4", "Panel1", {376, 204, 53, 53}, nullptr, 0, Fit::Exact},
    {"Calendar1", "Panel1", {4, 28, 229, 113}, nullptr, 0, Fit::Exact},
    {"Calendar2", "Panel1", {4, 160, 229, 117}, nullptr, 11, Fit::Exact},
    {"BitBtn1", "Panel1", {476, 8, 145, 29}, "&Koniec", 16, Fit::Exact},
    {"ScrollBar1", "Panel1", {236, 8, 17, 269}, nullptr, 0, Fit::Exact},
    {"GroupBox1", "Panel1", {256, 136, 365, 141}, "Imieniny i Święta", 11, Fit::Exact},
    {"Label2", "GroupBox1", {8, 15, 48, 16}, "Label2", 13, Fit::ToText},
    {"Image3", "GroupBox1", {286, 15, 77, 124}, nullptr, 0, Fit::Exact},
    {"GroupBox2", "Panel1", {256, 4, 201, 133}, "Data", 12, Fit::Exact},
    {"Label6", "GroupBox2", {11, 16, 16, 25}, "X", 21, Fit::ToText},
    {"Label5", "GroupBox2", {11, 44, 13, 20}, "X", 17, Fit::ToText},
    {"Label9", "GroupBox2", {11, 76, 7, 12}, "X", 10, Fit::ToText},
    {"ProgressBar1", "GroupBox2", {2, 115, 197, 16}, nullptr, 0, Fit::Exact},
    {"GroupBox3", "Panel1", {460, 76, 161, 61}, "Znak zodiaku", 11, Fit::Exact},
    {"label7", "GroupBox3", {2, 15, 186, 44}, "label7", 33, Fit::WidthToText},
    {"Label8", "GroupBox3", {44, 36, 4, 10}, "x", 8, Fit::ToText},
    {"Label10", "GroupBox3", {49, 20, 6, 13}, "x", 12, Fit::ToText},
    {"GroupBox4", "Panel1", {460, 44, 161, 33}, "Pora roku", 12, Fit::Exact},
    {"Label11", "GroupBox4", {50, 15, 109, 16}, "Pora Roku", 8, Fit::Exact},
    {"Label12", "GroupBox4", {2, 15, 48, 16}, "Pora Roku", 10, Fit::Exact},
};

QRect expectedGeometry(const Placed& placed, const QWidget* control) {
  switch (placed.fit) {
    case Fit::ToText: return {placed.place.topLeft(), control->sizeHint()};
    case Fit::WidthToText: return {placed.place.topLeft(), QSize(control->sizeHint().width(), placed.place.height())};
    case Fit::Exact: break;
  }
  return placed.place;
}

TEST_F(Layout, EveryControlHasItsParentPlaceCaptionAndFont) {
  TForm1 form;
  form.show();
  ASSERT_EQ(form.centralWidget()->size(), QSize(630, 430));
  for (const Placed& placed : kComponents) {
    SCOPED_TRACE(placed.name);
    const QWidget* control = part(form, placed.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(placed.parent));
    EXPECT_EQ(control->geometry(), expectedGeometry(placed, control));
    EXPECT_EQ(captionOf(control), placed.caption ? QString::fromUtf8(placed.caption) : QString());
    if (placed.pixels) {
      EXPECT_EQ(control->font().pixelSize(), placed.pixels);
    }
  }
}

// Where a label's text must end: a label sized to its text stays off its group box's frame
// (one pixel between) or, on the panel, left of the scroll bar; a label of fixed size holds
// its whole text.
void expectTextInside(const TForm1& form, const char* name, const std::string& shown) {
  const auto* label = part<QLabel>(form, name);
  const QWidget* parent = label->parentWidget();
  const int sizedWidth = label->sizeHint().width();
  if (name == std::string_view("Label11") || name == std::string_view("Label12")) {
    EXPECT_LE(sizedWidth, label->width()) << name << " " << shown;
    return;
  }
  const int limit = qobject_cast<const QGroupBox*>(parent) ? parent->width() - 3 : part(form, "ScrollBar1")->x() - 1;
  EXPECT_EQ(label->width(), sizedWidth) << name;
  EXPECT_LE(label->geometry().right(), limit) << name << " " << shown;
}

TEST_F(Layout, TheLongestTextOfEveryLabelStaysInsideItsParent) {
  struct Case {
    SheetLabel which;
    const char* name;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {SheetLabel::Label5, "Label5", "28 października 2024"},
      {SheetLabel::Label6, "Label6", "poniedziałek"},
      {SheetLabel::Label9, "Label9", "4 kwartał\r52 tydzień, 366 dzień roku"},
      {SheetLabel::Label8, "Label8", "22 wrzesień - 22 październik"},
      {SheetLabel::Label8, "Label8", "23 październik - 21 listopad"},
      {SheetLabel::Label10, "Label10", "Koziorożec"},
      {SheetLabel::Label11, "Label11", "22 wrzesień - 20 grudzień"},
      {SheetLabel::Label11, "Label11", "21 czerwiec - 21 wrzesień"},
      {SheetLabel::Label12, "Label12", "Jesień"},
      {SheetLabel::Label12, "Label12", "Wiosna"},
      {SheetLabel::Label3, "Label3", "październik 2024"},
      {SheetLabel::Label4, "Label4", "październik 2024"},
  };
  TForm1 form;
  form.show();
  for (const Case& c : cases) {
    form.setLabelText(c.which, c.text);
    expectTextInside(form, c.name, c.text);
  }
}

TEST_F(Layout, EveryDayOfALeapYearShowsItsFactsInsideTheLabels) {
  TForm1 form;
  form.show();
  for (DayNumber day = encodeDate(2024y / 1 / 1); day <= encodeDate(2024y / 12 / 31); ++day) {
    showDayFacts(dayFactsOf(day), form);
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label8", "Label9", "Label10", "Label11", "Label12"}) {
      expectTextInside(form, name, std::to_string(day));
    }
  }
}

// The names of the day as the names file gives them, one per line (no empty last line).
QStringList namesOfTheDay(const QString& caption) {
  QStringList names = caption.split(QLatin1Char('\n'));
  while (!names.isEmpty() && names.last().isEmpty()) names.removeLast();
  return names;
}

TEST_F(Layout, EveryNameOfEveryDayOfALeapYearShowsInsideTheNamesBox) {
  copySample("imiona.txt");
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  const auto* names = part<QLabel>(form, "Label2");
  const QWidget* box = part(form, "GroupBox1");
  const QWidget* rose = part(form, "Image3");
  int longDays = 0;
  for (DayNumber day = encodeDate(2024y / 1 / 1); day <= encodeDate(2024y / 12 / 31); ++day) {
    form.wyswietlanie(day);
    const std::chrono::year_month_day date = decodeDate(day);
    const QString shown = QString::fromStdString(std::to_string(numberOf(date.month())) + "/" +
                                                 std::to_string(numberOf(date.day())));
    SCOPED_TRACE(shown.toStdString());
    EXPECT_EQ(names->width(), names->sizeHint().width());
    EXPECT_EQ(names->height(), names->sizeHint().height());
    EXPECT_LT(names->geometry().right(), rose->x());
    if (names->textFormat() == Qt::PlainText) {
      // The empty line after the last comma may run past the box: the last name may not.
      QLabel lastName(namesOfTheDay(names->text()).join(QLatin1Char('\n')));
      lastName.setFont(names->font());
      EXPECT_LE(names->y() + lastName.sizeHint().height() - 1, box->height() - 3);  // above the box's frame
      EXPECT_LE(namesOfTheDay(names->text()).size(), 7);  // as it always was: one column
      EXPECT_TRUE(names->toolTip().isEmpty());
      continue;
    }
    ++longDays;
    EXPECT_LE(names->geometry().bottom(), box->height() - 3);
    for (const QString& name : namesOfTheDay(QTextDocumentFragment::fromHtml(names->toolTip()).toPlainText())) {
      EXPECT_TRUE(names->text().contains(name.toHtmlEscaped())) << name.toStdString();
    }
  }
  EXPECT_GT(longDays, 10);  // the sample names file has days of eight, nine and ten names
}

TEST_F(Layout, ADayOfMoreThanSevenNamesShowsThemInTwoColumnsAndWholeInTheTooltip) {
  TForm1 form;
  form.show();
  const auto* names = part<QLabel>(form, "Label2");
  form.setLabelText(SheetLabel::Label2, "Anny\rJana\rPiotra\rZofii\rEwy\rAdama\rMarka\r");  // seven and the comma
  EXPECT_EQ(names->textFormat(), Qt::PlainText);
  EXPECT_EQ(names->text(), "Anny\nJana\nPiotra\nZofii\nEwy\nAdama\nMarka\n");
  const int sevenHigh = names->height();
  form.setLabelText(SheetLabel::Label2, "Anny\rJana\rPiotra\rZofii\rEwy\rAdama\rMarka\rA&<b\r");
  EXPECT_EQ(names->textFormat(), Qt::RichText);
  EXPECT_LT(names->height(), sevenHigh);  // four lines a column
  EXPECT_EQ(QTextDocumentFragment::fromHtml(names->toolTip()).toPlainText(),
            QString::fromUtf8("Anny\nJana\nPiotra\nZofii\nEwy\nAdama\nMarka\nA&<b"));
  EXPECT_TRUE(names->text().contains("A<u>&lt;</u>b"));  // the ampersand rule holds in a column
}

TEST_F(Layout, TheListsColumnsFitItsWidthWithOneSixOrTwoHundredRows) {
  TForm1 form;
  form.show();
  auto* list = part<QTreeView>(form, "ListView1");
  for (const int rows : {1, 6, 200}) {
    SCOPED_TRACE(rows);
    form.clearOccasions();
    std::vector<OccasionRow> due(static_cast<std::size_t>(rows));
    for (OccasionRow& row : due) {
      row.date = 2024y / 12 / 24;
      row.weekday = std::chrono::Tuesday;
      row.description = "Wigilia Bożego Narodzenia u babci Zofii i dziadka Jana w Zakopanem !!!";
    }
    form.addOccasions(due);
    QApplication::processEvents();  // the vertical scroll bar comes and goes with the rows
    int columns = 0;
    for (int column = 0; column < 4; ++column) columns += list->columnWidth(column);
    EXPECT_EQ(columns, list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    if (rows != 6) {
      EXPECT_EQ(list->verticalScrollBar()->isVisible(), rows == 200);
    }
    EXPECT_GE(list->columnWidth(3), 280);
  }
}

TEST_F(Layout, ADescriptionItsColumnCutsShowsWholeInATooltip) {
  TForm1 form;
  form.show();
  auto* list = part<QTreeView>(form, "ListView1");
  std::vector<OccasionRow> due(2);
  due[0].description = "Nowy Rok";
  due[1].description = "Wigilia Bożego Narodzenia u babci Zofii i dziadka Jana w Zakopanem <3 !!!";
  form.addOccasions(due);
  const auto tooltipOver = [list](int row) {
    QToolTip::hideText();
    const QRect cell = list->visualRect(list->model()->index(row, 3));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
  };
  EXPECT_EQ(tooltipOver(0), QString());  // whole in its column
  EXPECT_EQ(tooltipOver(1), QString::fromStdString(due[1].description));
  QToolTip::hideText();
}

TEST_F(Layout, TheWindowStaysOnTopWithItsTitleAndWithoutImagesOrTimerBeforeActivation) {
  TForm1 form;
  EXPECT_EQ(form.windowTitle(), "Zdarki");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(part<ImageList>(form, "ImageList1")->count(), 0);
  const auto* timer = part<QTimer>(form, "Timer1");
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 400);
  for (const char* image : {"Image1", "Image2", "Image4"}) EXPECT_FALSE(part(form, image)->isVisible()) << image;
  for (const char* calendar : {"Calendar1", "Calendar2"}) EXPECT_FALSE(part(form, calendar)->isEnabled()) << calendar;
}

TEST_F(Layout, TheListHasFourFixedColumnsAndNoSortingByHeader) {
  TForm1 form;
  const auto* list = part<QTreeView>(form, "ListView1");
  const QStringList headers{"Ile dni", "Dzień tygodnia", "Data", "Jaka zdarka"};
  const int widths[] = {61, 101, 136};
  ASSERT_EQ(list->model()->columnCount(), 4);
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
  }
  for (int column = 0; column < 3; ++column) EXPECT_EQ(list->columnWidth(column), widths[column]);
  // The description takes the rest of the list's width.
  EXPECT_EQ(list->columnWidth(3), list->viewport()->width() - 61 - 101 - 136);
  EXPECT_FALSE(list->header()->sectionsClickable());
  EXPECT_FALSE(list->header()->sectionsMovable());  // no dragging of columns
  EXPECT_FALSE(list->rootIsDecorated());
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}

// Drags the splitter bar by so many pixels (down is positive) with the mouse. Each event is
// made just before it is sent: mouse events share the pointing device's point.
void drag(QWidget* bar, int pixelsDown) {
  const QPointF from = bar->mapToGlobal(QPointF(bar->width() / 2.0, 1));
  const QPointF to(from.x(), from.y() + pixelsDown);
  const auto send = [bar](QEvent::Type type, QPointF global, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, bar->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST_F(Layout, DraggingTheSplitterKeepsTheListAndThePanelAtLeast30High) {
  struct Case {
    int pixelsDown;
    int listHeight;
  };
  // 430 = panel + heading 16 + bar 3 + list: the tallest list leaves the panel 30 high.
  const Case cases[] = {{-50, 176}, {50, 76}, {-1000, 381}, {1000, 30}, {0, 126}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsDown);
    TForm1 form;
    form.show();
    QWidget* bar = part(form, "Splitter1");
    drag(bar, c.pixelsDown);
    const QWidget* list = part(form, "ListView1");
    EXPECT_EQ(list->height(), c.listHeight);
    EXPECT_EQ(list->geometry().bottom(), 429);
    EXPECT_EQ(bar->geometry().bottom() + 1, list->y());
    EXPECT_EQ(part(form, "Label1")->geometry().bottom() + 1, bar->y());  // the heading moves with it
    EXPECT_EQ(part(form, "Panel1")->height(), 430 - 16 - 3 - c.listHeight);
  }
}

TEST_F(Layout, MaximisingKeepsTheBottomHeightsAndThePanelControlsInPlace) {
  TForm1 form;
  form.show();
  const QRect calendar = part(form, "Calendar1")->geometry();
  const QRect button = part(form, "BitBtn1")->geometry();
  form.showMaximized();
  QTest::qWait(0);  // the platform's new geometry arrives as an event
  const QSize client = form.centralWidget()->size();
  ASSERT_GT(client.width(), 630);
  EXPECT_EQ(part(form, "ListView1")->geometry(), QRect(0, client.height() - 126, client.width(), 126));
  EXPECT_EQ(part(form, "Splitter1")->geometry(), QRect(0, client.height() - 129, client.width(), 3));
  EXPECT_EQ(part(form, "Label1")->geometry(), QRect(0, client.height() - 145, client.width(), 16));
  EXPECT_EQ(part(form, "Panel1")->geometry(), QRect(0, 0, client.width(), client.height() - 145));
  EXPECT_EQ(part(form, "Calendar1")->geometry(), calendar);
  EXPECT_EQ(part(form, "BitBtn1")->geometry(), button);
  // The description takes the room the other columns leave, at any width.
  const auto* list = part<QTreeView>(form, "ListView1");
  EXPECT_EQ(list->columnWidth(3), list->viewport()->width() - 61 - 101 - 136);
}

TEST_F(Layout, ADraggedSizeGoesBackToTheNormalSizeAndAMaximisedOneStays) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize normal = form.size();
  EXPECT_EQ(form.minimumSize(), normal);
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));  // so maximising is offered
  form.resize(normal + QSize(60, 40));  // as the window manager does during a drag of the frame
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == normal; }, 2000));
  form.showMaximized();
  QTest::qWait(500);
  EXPECT_GT(form.width(), normal.width());
}

TEST_F(Layout, TabAndShiftTabGoRoundTheListTheButtonAndTheScrollBar) {
  struct Case {
    Qt::Key key;
    std::vector<const char*> focusAfterEachPress;
  };
  const Case cases[] = {
      {Qt::Key_Tab, {"BitBtn1", "ScrollBar1", "ListView1", "BitBtn1"}},
      {Qt::Key_Backtab, {"ScrollBar1", "BitBtn1", "ListView1", "ScrollBar1"}},
  };
  for (const Case& c : cases) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), part(form, "ListView1"));
    for (const char* next : c.focusAfterEachPress) {
      QTest::keyClick(QApplication::focusWidget(), c.key);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
  }
}

TEST_F(Layout, TheMenuBarReadsEdycjaSzukajKoniecPomocWithTheirItems) {
  TForm1 form;
  const auto* bar = part<QMenuBar>(form, "MainMenu1");
  QStringList onTheBar;
  QStringList names;
  for (const QAction* action : bar->actions()) {
    onTheBar << action->text();
    names << (action->menu() ? action->menu()->objectName() : action->objectName());
  }
  EXPECT_EQ(onTheBar, (QStringList{"&Edycja", "&Szukaj", "&Koniec", "&Pomoc"}));
  EXPECT_EQ(names, (QStringList{"Edycja1", "Szukaj1", "Koniec1", "Pomoc"}));

  struct Submenu {
    const char* menu;
    QStringList names;
    QStringList captions;
  };
  const Submenu submenus[] = {
      // The form that adds an occasion comes after the three file commands.
      {"Edycja1",
       {"ZDARKITXT1", "IMIENINYTXT1", "SWIETATXT1", "DodajZdarzenie1"},
       {"&Zdarki.TXT", "&Imiona.TXT", "&Swieta.TXT", "&Dodaj zdarzenie…"}},
      {"Pomoc", {"ZDARKIHLP1", "Autor1"}, {"ZDARKI.HLP", "Autor"}},
  };
  for (const Submenu& submenu : submenus) {
    QStringList names;
    QStringList captions;
    for (const QAction* action : part<QMenu>(form, submenu.menu)->actions()) {
      names << action->objectName();
      captions << action->text();
    }
    EXPECT_EQ(names, submenu.names);
    EXPECT_EQ(captions, submenu.captions);
  }
  EXPECT_EQ(part<QAction>(form, "Koniec1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
  EXPECT_TRUE(part<QAction>(form, "Szukaj1")->menu() == nullptr);
}

// Ctrl+F4 (the menu's short cut) and one press of Alt+K (the menu's letter, which the
// button gives up) end the program whichever control has the focus.
TEST_F(Layout, CtrlF4AndOnePressOfAltKEndTheProgramFromEachFocusableControl) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifier modifier;
  } presses[] = {{Qt::Key_F4, Qt::ControlModifier}, {Qt::Key_K, Qt::AltModifier}};
  for (const auto& press : presses) {
    for (const char* control : {"ListView1", "BitBtn1", "ScrollBar1"}) {
      SCOPED_TRACE(QKeySequence(press.key | press.modifier).toString().toStdString() + " in " + control);
      TForm1 form;
      form.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
      QWidget* focused = part(form, control);
      focused->setFocus();
      inTheEventLoop([focused, &press] { QTest::keyClick(focused, press.key, press.modifier); });
      EXPECT_TRUE(form.halted());
      EXPECT_FALSE(form.isVisible());
    }
  }
}

TEST_F(Layout, TheMenusOpenWithAltAndTheirLetter) {
  struct Case {
    Qt::Key key;
    const char* menu;
  };
  const Case cases[] = {{Qt::Key_E, "Edycja1"}, {Qt::Key_P, "Pomoc"}};
  for (const Case& c : cases) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    auto* menu = part<QMenu>(form, c.menu);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << c.menu;
    menu->close();
    EXPECT_FALSE(form.halted());
  }
}

TEST_F(Layout, TheFocusedScrollBarShowsAFocusMark) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* bar = part(form, "ScrollBar1");
  part(form, "ListView1")->setFocus();
  const QImage withoutFocus = bar->grab().toImage();
  bar->setFocus();
  ASSERT_TRUE(bar->hasFocus());
  EXPECT_NE(bar->grab().toImage(), withoutFocus);
}

TEST_F(Layout, ALabelGrowsToAsManyLinesAsItsTextHas) {
  TForm1 form;
  const auto* names = part<QLabel>(form, "Label2");
  const char* const texts[] = {"Anny", "Anny\rJana", "Anny\rJana\rPiotra", "Anny\rJana\rPiotra\rZofii"};
  std::vector<int> heights;
  for (const char* text : texts) {
    form.setLabelText(SheetLabel::Label2, text);
    heights.push_back(names->height());
    EXPECT_EQ(names->width(), names->sizeHint().width()) << text;
  }
  // Every further line adds one line's height, at least the font's own.
  const int perLine = heights[1] - heights[0];
  EXPECT_GE(perLine, names->fontMetrics().height() - 1);
  for (std::size_t lines = 1; lines <= heights.size(); ++lines) {
    EXPECT_EQ(heights[lines - 1], heights[0] + static_cast<int>(lines - 1) * perLine) << lines;
  }
}

TEST_F(Layout, AnAmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
  struct Case {
    const char* text;
    QString markup;
  };
  const Case cases[] = {
      {"A&dama", "<span style=\"white-space:pre\">A<u>d</u>ama</span>"},
      {"Jan && Ewa", "<span style=\"white-space:pre\">Jan &amp; Ewa</span>"},
      {"a&<b", "<span style=\"white-space:pre\">a<u>&lt;</u>b</span>"},
  };
  TForm1 form;
  const auto* names = part<QLabel>(form, "Label2");
  for (const Case& c : cases) {
    form.setLabelText(SheetLabel::Label2, c.text);
    EXPECT_EQ(names->text(), c.markup) << c.text;
    EXPECT_EQ(names->textFormat(), Qt::RichText);
  }
  form.setLabelText(SheetLabel::Label2, "<b>");
  EXPECT_EQ(names->textFormat(), Qt::PlainText);  // shown as typed
}

}  // namespace
}  // namespace zdarki
