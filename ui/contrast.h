#pragma once
// How readable a colour is on another: the contrast ratio of their relative luminances
// (1 for the same colour, 21 for black on white), as accessibility guidelines measure it.
#include <QColor>

class QWidget;

namespace zdarki {

// Text should stand at least this far from its background.
constexpr double kReadableContrast = 4.5;

double contrastRatio(const QColor& one, const QColor& other);

// `preferred` where it reads on `background`, otherwise black or white, whichever reads better.
QColor readableOn(const QColor& background, const QColor& preferred);

// Gives `widget`'s button text the colour the window's look fixes, where that colour reads
// on the application palette's button face (a light palette); elsewhere (a dark one) the
// palette's own button text. It chooses again whenever the application's palette or style changes.
void keepFixedButtonTextWhereReadable(QWidget* widget, const QColor& fixed);

}  // namespace zdarki
