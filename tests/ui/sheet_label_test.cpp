// A window label sized to its text takes the size QLabel's own size hint gives that text:
// plain captions, which the label measures itself, and rich ones alike.
#include "ui/sheet_label.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>

namespace zdarki {
namespace {

struct Caption {
  const char* utf8;
  const char* why;
};

const Caption kCaptions[] = {
    {"", "an empty label"},
    {"Piątek", "Polish letters"},
    {"Dziś: 16 grudnia 2026 r., 350. dzień roku", "a long line"},
    {"Adam,\nEwa,\nKrzysztof,", "several lines, the widest in the middle"},
    {"a\tb", "a tab"},
    {"<b>x</b> < y", "markup-like text stays plain"},
    {"Z&apis", "an underlined character: rich text"},
};

const Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

TEST(SheetLabel, TakesTheSizeQLabelsHintGivesItsText) {
  QFont font;
  font.setPixelSize(13);
  for (const Qt::Alignment alignment : kAlignments) {
    for (const Caption& caption : kCaptions) {
      SCOPED_TRACE(std::string(caption.why) + ", alignment " + std::to_string(alignment.toInt()));
      TLabel fitted(QStringLiteral("first caption"), TLabel::Sizing::ToText);
      TLabel widthOnly(QStringLiteral("first caption"), TLabel::Sizing::WidthToText);
      for (TLabel* label : {&fitted, &widthOnly}) {
        label->setFont(font);
        label->setAlignment(alignment | Qt::AlignTop);
        label->setGeometry(10, 20, 5, 40);
        ASSERT_TRUE(label->setCaption(QString::fromUtf8(caption.utf8)));
      }
      QLabel reference(QStringLiteral("first caption"));  // a text label, an empty one too
      reference.setFont(font);
      reference.setAlignment(alignment | Qt::AlignTop);
      reference.setTextFormat(fitted.textFormat());
      reference.setText(fitted.text());
      const QSize hint = reference.sizeHint();
      EXPECT_EQ(fitted.geometry(), QRect(QPoint(10, 20), hint));
      EXPECT_EQ(widthOnly.geometry(), QRect(10, 20, hint.width(), 40));
    }
  }
}

}  // namespace
}  // namespace zdarki
