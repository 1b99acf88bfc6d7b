#pragma once
// The program's pictures, drawn from the SVG sources in resources/: the light bulb, the lit
// and the unlit red lamp, and the rose.
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QObject>

class QSvgWidget;

namespace zdarki {

enum class Picture { LightBulb, LampLit, LampUnlit, Rose };

// The picture as an icon of two images, 32 x 32 and 16 x 16.
QIcon pictureIcon(Picture picture);

// The rose, stretched to whatever size its widget gets.
QSvgWidget* createRosePicture(QWidget* parent);

// An invisible image control that holds an icon for the window to read (the window icon
// and the images of the occasions list come from these).
class TImage : public QLabel {
  Q_OBJECT
 public:
  TImage(Picture picture, QWidget* parent);
  const QIcon& icon() const { return icon_; }

 private:
  QIcon icon_;
};

// The image list the occasions list draws from: icons appended in order, addressed by index.
class ImageList : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void append(const QIcon& icon);
  int count() const { return static_cast<int>(images_.size()); }
  // No icon (a null one) for an index outside the list.
  QIcon image(int index) const;

 signals:
  void changed();

 private:
  QList<QIcon> images_;
};

}  // namespace zdarki
