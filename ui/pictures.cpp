/*
 * Turns each Picture value into an SVG resource and renders it into an icon at 16 and 32 pixels.
 * ImageList keeps icons in order, signals each append, and gives an empty icon for any index
 * outside it.
 */
#include "pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QSvgWidget>

// The resources live in this static library: the linker keeps them only when referenced.
static void loadPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace zdarki {
namespace {

QString resourcePath(Picture picture) {
  // Called before every lookup, so the resources are registered before their path is used.
  loadPictureResources();
  switch (picture) {
    case Picture::LightBulb:
      return QStringLiteral(":/pictures/light_bulb.svg");
    case Picture::LampLit:
      return QStringLiteral(":/pictures/lamp_lit.svg");
    case Picture::LampUnlit:
      return QStringLiteral(":/pictures/lamp_unlit.svg");
    case Picture::Rose:
      return QStringLiteral(":/pictures/rose.svg");
  }
  return {};
}

QPixmap rendered(QSvgRenderer& renderer, int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

}  // namespace

QIcon pictureIcon(Picture picture) {
  QSvgRenderer renderer(resourcePath(picture));
  QIcon icon;
  // Two sizes let QIcon pick the nearest one for each place it is drawn.
  for (int side : {16, 32}) icon.addPixmap(rendered(renderer, side));
  return icon;
}

QSvgWidget* createRosePicture(QWidget* parent) { return new QSvgWidget(resourcePath(Picture::Rose), parent); }

TImage::TImage(Picture picture, QWidget* parent) : QLabel(parent), icon_(pictureIcon(picture)) {
  setPixmap(icon_.pixmap(32, 32));
  // Made hidden, showing the 32-pixel pixmap once made visible.
  setVisible(false);
}

void ImageList::append(const QIcon& icon) {
  images_.append(icon);
  emit changed();
}

QIcon ImageList::image(int index) const {
  return index >= 0 && index < images_.size() ? images_[index] : QIcon();
}

}  // namespace zdarki
