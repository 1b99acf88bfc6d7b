// Every text of the window against its background, measured on the drawn window in light
// and dark palettes: at least 4.5 to 1 everywhere.
#include "ui/contrast.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "dayview/date.h"
#include "ui/month_calendar.h"
#include "ui/sheet_label.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

TEST(Contrast, RatiosOfKnownPairs) {
  struct Case {
    QColor one, other;
    double ratio;
  };
  const Case cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::black, 21.0},
      {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
      {QColor(0x35, 0x35, 0x35), Qt::black, 1.72},
      {Qt::red, Qt::red, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(contrastRatio(c.one, c.other), c.ratio, 0.01) << c.one.name().toStdString();
}

TEST(Contrast, AFixedButtonTextColourStaysInLightPalettesAndGivesWayInDarkOnes) {
  struct Case {
    QColor button, buttonText;
    QColor shown;
  };
  const Case cases[] = {
      {QColor(0xef, 0xef, 0xef), QColor(0x2e, 0x34, 0x36), Qt::black},  // light: the window's black
      {QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0xee, 0xee, 0xec)},  // dark: the palette's
      {QColor(0x77, 0x77, 0x77), Qt::white, Qt::black},  // mid grey where black still reads (5.3:1)
  };
  const QPalette before = QApplication::palette();
  for (const Case& c : cases) {
    QPalette palette = before;
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    QApplication::setPalette(palette);
    QWidget widget;
    keepFixedButtonTextWhereReadable(&widget, Qt::black);
    EXPECT_EQ(widget.palette().color(QPalette::ButtonText), c.shown) << c.button.name().toStdString();
  }
  QApplication::setPalette(before);
}

TEST(Contrast, ATextColourThatDoesNotReadGivesWayToBlackOrWhite) {
  struct Case {
    QColor background, preferred, shown;
  };
  const Case cases[] = {
      {QColor(0x30, 0x8c, 0xc6), Qt::white, Qt::black},                 // a light blue highlight
      {QColor(0x15, 0x53, 0x9e), Qt::white, Qt::white},                 // a dark one reads white
      {QColor(0x20, 0x20, 0x20), QColor(0x40, 0x40, 0x40), Qt::white},  // grey on near black
  };
  for (const Case& c : cases)
    EXPECT_EQ(readableOn(c.background, c.preferred), c.shown) << c.background.name().toStdString();
}

QPalette darkPalette();

TEST(Contrast, AFixedButtonTextColourFollowsASwitchBetweenLightAndDarkPalettes) {
  const QPalette before = QApplication::palette();
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("Koniec"), &window);
  QPalette light = before;
  light.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
  light.setColor(QPalette::ButtonText, QColor(0x2e, 0x34, 0x36));
  QApplication::setPalette(light);
  keepFixedButtonTextWhereReadable(button, Qt::black);
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
  QApplication::setPalette(darkPalette());
  QApplication::processEvents();  // the change reaches the widgets as events
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), darkPalette().color(QPalette::ButtonText));
  QApplication::setPalette(light);
  QApplication::processEvents();
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
  QApplication::setPalette(before);
}

// A dark palette as dark desktop themes give it.
QPalette darkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
    dark.setColor(role, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

// Puts a style and a palette on the application for one case and the old ones back after.
class LookForOneCase {
 public:
  LookForOneCase(const QString& style, const QPalette* palette)
      : oldStyle_(QApplication::style()->name()), oldPalette_(QApplication::palette()) {
    // Once a palette was set on the application, a new style no longer brings its own.
    QApplication::setStyle(style);
    QApplication::setPalette(palette ? *palette : QApplication::style()->standardPalette());
  }
  ~LookForOneCase() {
    QApplication::setStyle(oldStyle_);
    QApplication::setPalette(oldPalette_);
  }
  LookForOneCase(const LookForOneCase&) = delete;
  LookForOneCase& operator=(const LookForOneCase&) = delete;

 private:
  QString oldStyle_;
  QPalette oldPalette_;
};

// The contrast of a piece of the drawn window: its commonest colour is the background, and
// the text is the pixel that stands farthest from it.
double measuredContrast(const QImage& window, const QRect& piece) {
  QMap<QRgb, int> counts;
  for (int y = piece.top(); y <= piece.bottom(); ++y) {
    for (int x = piece.left(); x <= piece.right(); ++x) ++counts[window.pixel(x, y)];
  }
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
  }
  double farthest = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    farthest = std::max(farthest, contrastRatio(QColor(background), QColor(it.key())));
  return farthest;
}

// The pieces of the window that hold text, in window coordinates, each with a name.
QList<std::pair<QString, QRect>> textPieces(const TForm1& form) {
  QList<std::pair<QString, QRect>> pieces;
  const auto inWindow = [&form](const QWidget* widget, const QRect& rect) {
    return QRect(widget->mapTo(&form, rect.topLeft()), rect.size());
  };
  for (const TLabel* label : form.findChildren<TLabel*>()) {
    if (label->isVisible()) pieces.append({label->objectName(), inWindow(label, label->contentsRect())});
  }
  for (const QGroupBox* box : form.findChildren<QGroupBox*>()) {
    QStyleOptionGroupBox title;
    title.initFrom(box);
    title.text = box->title();
    title.subControls = QStyle::SC_GroupBoxLabel;
    title.textAlignment = box->alignment();
    const QRect caption =
        box->style()->subControlRect(QStyle::CC_GroupBox, &title, QStyle::SC_GroupBoxLabel, box);
    pieces.append({box->objectName(), inWindow(box, caption)});
  }
  // A row of the occasions list that is not the chosen one, each of its columns (the chosen
  // row is drawn in the style's own selection colours).
  const auto* list = form.findChild<QTreeView*>(QStringLiteral("ListView1"));
  const int plainRow = list->currentIndex().row() == 0 ? 1 : 0;
  for (int column = 0; column < list->model()->columnCount(); ++column) {
    const QRect cell = list->visualRect(list->model()->index(plainRow, column));
    pieces.append({QStringLiteral("ListView1 column %1").arg(column), inWindow(list->viewport(), cell)});
  }
  // The caption of the exit button, right of its glyph.
  const auto* button = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  pieces.append({QStringLiteral("BitBtn1"), inWindow(button, QRect(button->width() / 2 - 12, 7, 40, 15))});
  for (const char* name : {"Calendar1", "Calendar2"}) {
    const auto* calendar = form.findChild<TCalendar*>(QString::fromLatin1(name));
    const QString calendarName = QString::fromLatin1(name);
    pieces.append({calendarName + QStringLiteral(" weekday"), inWindow(calendar, calendar->cellRect(0, 0))});
    pieces.append({calendarName + QStringLiteral(" held day"), inWindow(calendar, calendar->selectedCell())});
    const int other = calendar->day() == 10 ? 11 : 10;
    const QRect otherDay = calendar->cellRect(TCalendar::columnOf(calendar->year(), calendar->month(), other),
                                              TCalendar::rowOf(calendar->year(), calendar->month(), other));
    pieces.append({calendarName + QStringLiteral(" day"), inWindow(calendar, otherDay)});
  }
  return pieces;
}

struct Look {
  const char* name;
  const char* style;
  std::unique_ptr<QPalette> palette;  // none: the style's own
};

using WindowContrast = testing::WindowTest;

TEST_F(WindowContrast, EveryTextReadsAtLeastFourAndAHalfToOneInLightAndDarkPalettes) {
  Look looks[] = {
      {"light Fusion", "Fusion", nullptr},
      {"dark Fusion", "Fusion", std::make_unique<QPalette>(darkPalette())},
      {"Adwaita-Dark", "Adwaita-Dark", nullptr},
      {"Adwaita", "Adwaita", nullptr},
  };
  copySample("imiona.txt");
  write("zdarki.txt", "30\r\n0000.12.24 Wigilia\r\n0000.12.25 Boze Narodzenie\r\n");
  for (const Look& look : looks) {
    if (!QStyleFactory::keys().contains(QString::fromLatin1(look.style), Qt::CaseInsensitive)) {
      std::cout << "[ SKIPPED  ] " << look.name << ": the style is not installed (adwaita-qt6)\n";
      continue;
    }
    SCOPED_TRACE(look.name);
    const LookForOneCase applied(QString::fromLatin1(look.style), look.palette.get());
    TForm1 form;
    ASSERT_TRUE(testing::startWindow(form, {}));
    form.wyswietlanie(encodeDate(2024y / 12 / 20));
    // As a person reads it: the active window (some styles grey an inactive one's text).
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QImage drawn = form.grab().toImage();
    for (const auto& [name, piece] : textPieces(form)) {
      EXPECT_GE(measuredContrast(drawn, piece), kReadableContrast) << name.toStdString();
    }
  }
}

}  // namespace
}  // namespace zdarki
