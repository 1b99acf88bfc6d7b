#pragma once
// Qt's own texts (the standard buttons, a text field's context menu, the accessible action
// names) in the user's language, from the translations that come with Qt. The program's own
// texts are Polish whatever the locale.
#include <QLocale>

class QTranslator;

namespace zdarki {

// Loads Qt's translation for `locale` into `translator` and installs it in the application;
// false, with nothing installed, when Qt has none for that language (English stays).
// Called before any widget is made: widgets take their texts when they are created.
bool installQtTranslation(QTranslator& translator, const QLocale& locale = QLocale::system());

}  // namespace zdarki
