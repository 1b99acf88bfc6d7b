// Qt's own texts follow the user's language: Polish from Qt's translations under a Polish
// locale, Qt's English under any locale Qt has no translation for.
#include "ui/qt_translation.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <memory>

namespace zdarki {
namespace {

// The texts of a text field's context menu, and of the standard Cancel button, as made now.
struct QtTexts {
  QStringList contextMenu;
  QString cancel;
};

QtTexts textsMadeNow() {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QtTexts texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts.contextMenu << action->text().section(u'\t', 0, 0);
  }
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  texts.cancel = buttons.button(QDialogButtonBox::Cancel)->text();
  return texts;
}

TEST(QtTranslation, QtsOwnTextsArePolishUnderAPolishLocaleAndEnglishOtherwise) {
  const QtTexts english = textsMadeNow();  // the tests run under the C locale
  ASSERT_EQ(english.cancel, QStringLiteral("Cancel"));
  ASSERT_TRUE(english.contextMenu.contains(QStringLiteral("&Undo")));
  const struct {
    const char* locale;
    bool polish;
  } cases[] = {{"pl_PL", true}, {"pl", true}, {"C", false}, {"en_GB", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QTranslator translator;
    const bool installed = installQtTranslation(translator, QLocale(QString::fromLatin1(c.locale)));
    const QtTexts made = textsMadeNow();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(installed, c.polish);
    if (c.polish) {
      EXPECT_EQ(made.cancel, QStringLiteral("Anuluj"));
      EXPECT_EQ(made.contextMenu.size(), english.contextMenu.size());
      for (qsizetype item = 0; item < made.contextMenu.size(); ++item) {
        EXPECT_NE(made.contextMenu[item], english.contextMenu[item])
            << made.contextMenu.join(u'|').toStdString();
      }
    } else {
      EXPECT_EQ(made.cancel, english.cancel);
      EXPECT_EQ(made.contextMenu, english.contextMenu);
    }
  }
}

}  // namespace
}  // namespace zdarki
