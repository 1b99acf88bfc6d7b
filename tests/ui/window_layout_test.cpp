// The window as a person sees it: no two controls on top of one another, all inside the
// window, every text whole, edges in line where the form lines them up; the splitter's
// limits, maximising, the focus order, the menu and its short cut, and labels that grow
// with their lines.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <set>
#include <utility>

#include "dayview/date.h"
#include "dayview/encoding.h"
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

// --- What a person sees: every control apart, inside the window, its text whole -------

// The controls the form places: the named children of the client area, the panel and the
// group boxes that are shown (a control's own parts, such as the list's header, belong to
// it).
std::vector<const QWidget*> placedControls(const TForm1& form) {
  const QWidget* client = form.centralWidget();
  std::vector<const QWidget*> controls;
  for (const QWidget* widget : client->findChildren<const QWidget*>()) {
    const QWidget* parent = widget->parentWidget();
    const bool placedByTheForm = parent == client || parent->objectName() == QLatin1String("Panel1") ||
                                 qobject_cast<const QGroupBox*>(parent) != nullptr;
    if (placedByTheForm && !widget->objectName().isEmpty() && widget->isVisible()) controls.push_back(widget);
  }
  return controls;
}

// Where the form lets two controls share pixels, one line at most: group boxes stacked on
// one another share a frame line, and the second calendar's heading starts on the first
// calendar's last row.
bool sharesALineByDesign(const QWidget* one, const QWidget* other) {
  static const std::set<std::pair<QString, QString>> kSharing = {{"GroupBox1", "GroupBox2"},
                                                                 {"GroupBox1", "GroupBox3"},
                                                                 {"GroupBox3", "GroupBox4"},
                                                                 {"Calendar1", "Label4"}};
  const QString first = one->objectName();
  const QString second = other->objectName();
  return kSharing.contains(first < second ? std::pair(first, second) : std::pair(second, first));
}

// The inside of a group box, where its controls stand: below its caption, and two pixels in
// from its outer edges (its frame line and one pixel of space).
QRect insideOf(const QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect caption =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  const QRect frame =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
  return QRect(QPoint(frame.left() + 2, caption.bottom() + 1), frame.bottomRight() - QPoint(2, 2));
}

// The part of a control a person sees: a label's lines up to its last one with text (the
// names label ends in an empty line after the last comma, which may run past its box).
QRect seenPart(const QWidget* control) {
  const auto* label = qobject_cast<const QLabel*>(control);
  if (label == nullptr || label->textFormat() == Qt::RichText || !label->text().endsWith(QLatin1Char('\n'))) {
    return control->geometry();
  }
  QLabel written(label->text().trimmed());
  written.setFont(label->font());
  return {label->pos(), QSize(label->width(), written.sizeHint().height())};
}

// Where a control must stay: a group box's inside, or the whole of any other parent.
QRect roomIn(const QWidget* parent) {
  if (const auto* box = qobject_cast<const QGroupBox*>(parent)) return insideOf(box);
  return parent->rect();
}

void expectEveryControlApartInsideAndWhole(const TForm1& form, const std::string& when) {
  SCOPED_TRACE(when);
  const std::vector<const QWidget*> controls = placedControls(form);
  ASSERT_GT(controls.size(), 20u);
  const QRect client = form.centralWidget()->rect();
  for (const QWidget* control : controls) {
    const std::string name = control->objectName().toStdString();
    const QRect seen = seenPart(control);
    const QRect inClient(control->parentWidget()->mapTo(form.centralWidget(), seen.topLeft()), seen.size());
    EXPECT_TRUE(client.contains(inClient)) << name;
    EXPECT_TRUE(roomIn(control->parentWidget()).contains(seen)) << name;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      // Its text at its own font, every line whole.
      EXPECT_LE(label->sizeHint().width(), label->width()) << name << ": " << label->text().toStdString();
      EXPECT_LE(label->sizeHint().height(), label->height()) << name << ": " << label->text().toStdString();
    }
    for (const QWidget* other : controls) {
      if (other <= control || other->parentWidget() != control->parentWidget()) continue;
      const QRect shared = seen.intersected(seenPart(other));
      if (shared.isEmpty()) continue;
      const std::string pair = name + " and " + other->objectName().toStdString();
      EXPECT_TRUE(sharesALineByDesign(control, other)) << pair << " overlap";
      EXPECT_EQ(std::min(shared.width(), shared.height()), 1) << pair;
    }
  }
}

// Every day of a leap year with the bundled names: the labels grow with their texts and
// stay apart, inside and whole.
TEST_F(Layout, EveryDayOfALeapYearKeepsEveryControlApartInsideAndWhole) {
  copySample("imiona.txt");
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  for (DayNumber day = encodeDate(2024y / 1 / 1); day <= encodeDate(2024y / 12 / 31); ++day) {
    form.wyswietlanie(day);
    expectEveryControlApartInsideAndWhole(form, std::to_string(day));
  }
}

// Where the form lines controls up, their edges meet: the four rows of the client area
// stacked over its whole width, the aligned controls of the group boxes on their edges,
// and the fixed controls of the panel in lines and columns.
TEST_F(Layout, EdgesLineUpWhereTheFormAlignsThem) {
  TForm1 form;
  form.show();
  const auto at = [&form](const char* name) { return part(form, name)->geometry(); };
  const QRect client = form.centralWidget()->rect();
  for (const char* row : {"Panel1", "Label1", "Splitter1", "ListView1"}) {
    EXPECT_EQ(at(row).left(), client.left()) << row;
    EXPECT_EQ(at(row).right(), client.right()) << row;
  }
  EXPECT_EQ(at("Panel1").top(), client.top());
  EXPECT_EQ(at("Panel1").bottom() + 1, at("Label1").top());
  EXPECT_EQ(at("Label1").bottom() + 1, at("Splitter1").top());
  EXPECT_EQ(at("Splitter1").bottom() + 1, at("ListView1").top());
  EXPECT_EQ(at("ListView1").bottom(), client.bottom());

  enum Edge { Left, Top, Right, Bottom };
  const auto edge = [](const QRect& place, Edge which) {
    switch (which) {
      case Left:
        return place.left();
      case Top:
        return place.top();
      case Right:
        return place.right();
      case Bottom:
        return place.bottom();
    }
    return 0;
  };
  // The controls aligned in a group box keep to these edges of its inside.
  struct Aligned {
    const char* name;
    const char* box;
    std::vector<Edge> edges;
  };
  // Those aligned to the top stand on one line below the captions of all four boxes.
  const Aligned aligned[] = {
      {"Image3", "GroupBox1", {Top, Right, Bottom}},  {"ProgressBar1", "GroupBox2", {Left, Right, Bottom}},
      {"label7", "GroupBox3", {Left, Top, Bottom}},   {"Label12", "GroupBox4", {Left, Top, Bottom}},
      {"Label11", "GroupBox4", {Top, Right, Bottom}},
  };
  const int topLine = at("Image3").top();
  for (const Aligned& control : aligned) {
    const QRect inside = insideOf(part<QGroupBox>(form, control.box));
    for (const Edge which : control.edges) {
      if (which == Top) {
        EXPECT_EQ(at(control.name).top(), topLine) << control.name;
        for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"}) {
          EXPECT_GE(topLine, insideOf(part<QGroupBox>(form, box)).top()) << box;
        }
      } else {
        EXPECT_EQ(edge(at(control.name), which), edge(inside, which)) << control.name << " edge " << which;
      }
    }
  }
  EXPECT_EQ(at("Label12").right() + 1, at("Label11").left());  // the range fills what the name leaves
  // The panel's controls that share an edge.
  struct Line {
    Edge edge;
    std::vector<const char*> names;
  };
  const Line lines[] = {
      {Left, {"Label3", "Label4"}},
      {Left, {"Calendar1", "Calendar2"}},
      {Right, {"Calendar1", "Calendar2"}},
      {Left, {"GroupBox2", "GroupBox1"}},
      {Left, {"GroupBox4", "GroupBox3"}},
      {Right, {"BitBtn1", "GroupBox4", "GroupBox3", "GroupBox1"}},
      {Top, {"Label3", "BitBtn1", "ScrollBar1"}},
      {Bottom, {"Calendar2", "ScrollBar1", "GroupBox1"}},
      {Bottom, {"GroupBox4"}},  // on the top line of the box below it
  };
  for (const Line& line : lines) {
    for (const char* name : line.names) {
      EXPECT_EQ(edge(at(name), line.edge), edge(at(line.names.front()), line.edge))
          << name << " edge " << line.edge;
    }
  }
  EXPECT_EQ(at("GroupBox4").bottom(), at("GroupBox3").top());
  EXPECT_EQ(at("GroupBox2").bottom(), at("GroupBox1").top());
  EXPECT_EQ(at("GroupBox3").bottom(), at("GroupBox1").top());
}

// What a person reads before the first refresh: the titles, the button and the labels'
// first captions.
TEST_F(Layout, TheCaptionsBeforeTheFirstRefresh) {
  TForm1 form;
  const struct {
    const char* name;
    const char* caption;
  } captions[] = {
      {"Label1", "Zdarki:"},
      {"Label2", "Label2"},
      {"Label3", "Label3"},
      {"Label4", "Label4"},
      {"Label5", "X"},
      {"Label6", "X"},
      {"Label9", "X"},
      {"label7", "label7"},
      {"Label8", "x"},
      {"Label10", "x"},
      {"Label11", "Pora Roku"},
      {"Label12", "Pora Roku"},
      {"BitBtn1", "&Koniec"},
      {"GroupBox1", "Imieniny i Święta"},
      {"GroupBox2", "Data"},
      {"GroupBox3", "Znak zodiaku"},
      {"GroupBox4", "Pora roku"},
  };
  for (const auto& c : captions)
    EXPECT_EQ(captionOf(part(form, c.name)), QString::fromUtf8(c.caption)) << c.name;
}

// The longest text each label can be given stays whole, inside and apart from the others.
TEST_F(Layout, TheLongestTextOfEveryLabelStaysWholeAndInside) {
  struct Case {
    SheetLabel which;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {SheetLabel::Label5, "28 października 2024"},
      {SheetLabel::Label6, "poniedziałek"},
      {SheetLabel::Label9, "4 kwartał\r52 tydzień, 366 dzień roku"},
      {SheetLabel::Label8, "22 wrzesień - 22 październik"},
      {SheetLabel::Label8, "23 październik - 21 listopad"},
      {SheetLabel::Label10, "Koziorożec"},
      {SheetLabel::Label11, "22 wrzesień - 20 grudzień"},
      {SheetLabel::Label11, "21 czerwiec - 21 wrzesień"},
      {SheetLabel::Label12, "Jesień"},
      {SheetLabel::Label12, "Wiosna"},
      {SheetLabel::Label3, "październik 2024"},
      {SheetLabel::Label4, "październik 2024"},
  };
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));  // the sign's label shows a symbol, not its first caption
  form.show();
  for (const Case& c : cases) {
    form.setLabelText(c.which, c.text);
    expectEveryControlApartInsideAndWhole(form, c.text);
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
    for (const QString& name :
         namesOfTheDay(QTextDocumentFragment::fromHtml(names->toolTip()).toPlainText())) {
      EXPECT_TRUE(names->text().contains(name.toHtmlEscaped())) << name.toStdString();
    }
  }
  EXPECT_GT(longDays, 10);  // the sample names file has days of eight, nine and ten names
}

TEST_F(Layout, ADayOfMoreThanSevenNamesShowsThemInTwoColumnsAndWholeInTheTooltip) {
  TForm1 form;
  form.show();
  const auto* names = part<QLabel>(form, "Label2");
  form.setLabelText(SheetLabel::Label2,
                    "Anny\rJana\rPiotra\rZofii\rEwy\rAdama\rMarka\r");  // seven and the comma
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
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                                 : QString();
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
  for (const char* image : {"Image1", "Image2", "Image4"})
    EXPECT_FALSE(part(form, image)->isVisible()) << image;
  for (const char* calendar : {"Calendar1", "Calendar2"})
    EXPECT_FALSE(part(form, calendar)->isEnabled()) << calendar;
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
