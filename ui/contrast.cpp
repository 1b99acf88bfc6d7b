#include "contrast.h"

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
  QPalette palette = widget->palette();
  if (contrastRatio(fixed, palette.color(QPalette::Button)) < kReadableContrast) return;
  palette.setColor(QPalette::ButtonText, fixed);
  widget->setPalette(palette);
}

}  // namespace zdarki
