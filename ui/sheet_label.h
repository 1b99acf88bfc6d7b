#pragma once
// A label of the window: transparent, no word wrap, a new line at each line break, a single
// "&" underlining the next character ("&&" shows one "&"), and sized to its text.
#include <QLabel>

namespace zdarki {

class TLabel : public QLabel {
  Q_OBJECT
 public:
  enum class Sizing {
    ToText,       // keeps its left and top edges and takes the size of its text
    WidthToText,  // keeps its place and height (aligned to its parent's left edge)
    Fixed,        // keeps its place and size
  };
  TLabel(const QString& caption, Sizing sizing, QWidget* parent = nullptr);

  // Returns whether the caption differed from the one shown: the same caption again leaves
  // the label as it is, neither laid out nor drawn again.
  bool setCaption(const QString& caption);

  // A caption of more lines than this shows in two columns side by side, and whole in the
  // label's tooltip; 0 (the default) keeps every caption in one column.
  void setLinesPerColumn(int lines) { linesPerColumn_ = lines; }

 private:
  void fitToText();
  QSize textSize() const;
  void showInTwoColumns(const QStringList& lines);
  Sizing sizing_;
  int linesPerColumn_ = 0;
  QString caption_;
  bool captionSet_ = false;
};

// The rich text that shows a caption's "&" rules; the caption itself when it has no "&".
QString captionMarkup(const QString& caption);

}  // namespace zdarki
