#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zdarki {

bool installQtTranslation(QTranslator& translator, const QLocale& locale) {
  // "qtbase_pl.qm" for a Polish locale: the locale's languages are tried in turn.
  if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace zdarki
