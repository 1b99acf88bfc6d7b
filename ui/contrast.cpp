#include "contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zdarki {
namespace {

// A channel of sRGB made linear.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Against the application's palette, which the window's controls inherit: at a change of it a
// widget's own palette may not have followed yet.
void applyFixedButtonText(QWidget* widget, const QColor& fixed) {
  const QPalette inherited = QApplication::palette(widget);
  const bool readable = contrastRatio(fixed, inherited.color(QPalette::Button)) >= kReadableContrast;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::ButtonText, readable ? fixed : inherited.color(QPalette::ButtonText));
  widget->setPalette(palette);
}

// Chooses again when the palette the widget inherits changes (a switch to a dark theme, a
// new style). Its own choice changes the palette too: that change is let be.
class FixedButtonText : public QObject {
 public:
  FixedButtonText(QWidget* widget, QColor fixed) : QObject(widget), fixed_(fixed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (choosing_ || (type != QEvent::PaletteChange && type != QEvent::ApplicationPaletteChange &&
                      type != QEvent::StyleChange))
      return false;
    choosing_ = true;
    applyFixedButtonText(static_cast<QWidget*>(watched), fixed_);
    choosing_ = false;
    return false;
  }

 private:
  QColor fixed_;
  bool choosing_ = false;
};

}  // namespace

double contrastRatio(const QColor& one, const QColor& other) {
  const double a = relativeLuminance(one);
  const double b = relativeLuminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred) {
  if (contrastRatio(preferred, background) >= kReadableContrast) return preferred;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

void keepFixedButtonTextWhereReadable(QWidget* widget, const QColor& fixed) {
  applyFixedButtonText(widget, fixed);
  widget->installEventFilter(new FixedButtonText(widget, fixed));
}

}  // namespace zdarki
