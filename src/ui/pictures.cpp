#include "ui/pictures.h"

#include <QImageReader>

namespace mv {

QImage load_picture_checked(const QString& path) {
  QImageReader reader(path);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
      static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
    return {};
  QImage img;
  if (!reader.read(&img)) return {};
  return img;
}

QRect bg_cover_rect(QSize picture, QSize page) {
  const QSize s = picture.scaled(page, Qt::KeepAspectRatioByExpanding);
  return QRect((page.width() - s.width()) / 2, (page.height() - s.height()) / 2, s.width(), s.height());
}

}  // namespace mv
