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

  void setCaption(const QString& caption);

 private:
  void fitToText();
  Sizing sizing_;
};

// The rich text that shows a caption's "&" rules; the caption itself when it has no "&".
QString captionMarkup(const QString& caption);

}  // namespace zdarki
