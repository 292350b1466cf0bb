/*
 * Loads a picture only if its announced size is within the limits; otherwise, or when reading
 * fails, the image is null.
 */
#include "app/pictures.h"

#include <QImageReader>

namespace mv {

QImage load_picture_checked(const QString& path) {
  QImageReader reader(path);
  const QSize size = reader.size();
  // Tested before any pixels are decoded; the product is formed in 64 bits so that it cannot
  // overflow an int.
  if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
      static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
    return {};
  QImage img;
  if (!reader.read(&img)) return {};
  return img;
}

}  // namespace mv
