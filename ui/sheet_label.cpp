#include "sheet_label.h"

#include <QStyle>

namespace zdarki {

QString captionMarkup(const QString& caption) {
  QString markup = QStringLiteral("<span style=\"white-space:pre\">");
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c == QLatin1Char('&') && i + 1 < caption.size()) {
      const QChar next = caption[++i];
      markup += next == QLatin1Char('&')
                    ? QStringLiteral("&amp;")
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

namespace {

// Space between the two columns of a long caption, in pixels.
constexpr int kColumnGap = 12;

// The lines of a caption without the empty ones at its end (a names line ends with a comma).
QStringList shownLines(const QString& caption) {
  QStringList lines = caption.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

bool TLabel::setCaption(const QString& caption) {
  if (captionSet_ && caption == caption_) return false;
  caption_ = caption;
  captionSet_ = true;
  if (linesPerColumn_ > 0) {
    const QStringList lines = shownLines(caption);
    setToolTip(
        lines.size() > linesPerColumn_
            ? lines.join(QLatin1Char('\n')).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
            : QString());
    if (lines.size() > linesPerColumn_) {
      showInTwoColumns(lines);
      return true;
    }
  }
  // Plain text unless a "&" asks for an underline: a "<" in a name must stay a "<".
  const bool hasMnemonic = caption.contains(QLatin1Char('&'));
  setTextFormat(hasMnemonic ? Qt::RichText : Qt::PlainText);
  setText(hasMnemonic ? captionMarkup(caption) : caption);
  fitToText();
  return true;
}

void TLabel::showInTwoColumns(const QStringList& lines) {
  const qsizetype firstColumn = (lines.size() + 1) / 2;
  const QString left = captionMarkup(lines.mid(0, firstColumn).join(QLatin1Char('\n')));
  const QString right = captionMarkup(lines.mid(firstColumn).join(QLatin1Char('\n')));
  setTextFormat(Qt::RichText);
  setText(
      QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"padding-right:%1px\">%2</td>"
                     "<td>%3</td></tr></table>")
          .arg(kColumnGap)
          .arg(left, right));
  fitToText();
}

void TLabel::fitToText() {
  switch (sizing_) {
    case Sizing::ToText:
      resize(textSize());
      break;
    case Sizing::WidthToText:
      resize(textSize().width(), height());
      break;
    case Sizing::Fixed:
      break;
  }
}

// QLabel's size hint measures its text three times (for no width, for one line and for the
// narrowest width), which a label without word wrap, frame, margin or indent does not need:
// a caption of plain text is measured once here, by QLabel's rule (tabs expanded, centring
// left out so that no halving rounds the size). A browse step changes several labels, and
// their measuring was a fifth of its time. Any other label keeps QLabel's own hint.
QSize TLabel::textSize() const {
  const bool plainLine = textFormat() == Qt::PlainText && !text().isEmpty() && !wordWrap() &&
                         frameWidth() == 0 && indent() < 0 && margin() == 0 && contentsMargins().isNull();
  if (!plainLine) return sizeHint();
  constexpr int kRoom = 2000;  // the room QLabel measures a text without word wrap in
  const Qt::Alignment placing =
      QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
  const int flags = static_cast<int>(placing.toInt()) | Qt::TextExpandTabs;
  return fontMetrics().boundingRect(0, 0, kRoom, kRoom, flags, text()).size().expandedTo(minimumSize());
}

}  // namespace zdarki
