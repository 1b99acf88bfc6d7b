#include "sheet_label.h"

namespace zdarki {

QString captionMarkup(const QString& caption) {
  QString markup = QStringLiteral("<span style=\"white-space:pre\">");
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c == QLatin1Char('&') && i + 1 < caption.size()) {
      const QChar next = caption[++i];
      markup += next == QLatin1Char('&') ? QStringLiteral("&amp;")
                                         : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
    } else if (c == QLatin1Char('\n')) {
      markup += QStringLiteral("<br>");
    } else {
      markup += QString(c).toHtmlEscaped();
    }
  }
  return markup + QStringLiteral("</span>");
}

TLabel::TLabel(const QString& caption, Sizing sizing, QWidget* parent) : QLabel(parent), sizing_(sizing) {
  setWordWrap(false);
  setAutoFillBackground(false);
  setForegroundRole(QPalette::ButtonText);
  setCaption(caption);
}

void TLabel::setCaption(const QString& caption) {
  // Plain text unless a "&" asks for an underline: a "<" in a name must stay a "<".
  const bool hasMnemonic = caption.contains(QLatin1Char('&'));
  setTextFormat(hasMnemonic ? Qt::RichText : Qt::PlainText);
  setText(hasMnemonic ? captionMarkup(caption) : caption);
  fitToText();
}

void TLabel::fitToText() {
  switch (sizing_) {
    case Sizing::ToText: adjustSize(); break;
    case Sizing::WidthToText: resize(sizeHint().width(), height()); break;
    case Sizing::Fixed: break;
  }
}

}  // namespace zdarki
