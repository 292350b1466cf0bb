#pragma once
// Decoding pictures with a size check first: a file whose header announces more pixels
// than the game ever shows is refused before any memory is spent on it; and where a
// background picture lands on a page.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace mv {

// Allocation limit for Qt's image readers, in megabytes.
inline constexpr int kImageAllocLimitMb = 512;
// Largest picture the game decodes: 8192 x 8192 pixels, and at most 16384 on a side.
inline constexpr qint64 kMaxPicturePixels = 8192LL * 8192LL;
inline constexpr int kMaxPictureSide = 16384;

// Reads the picture when its announced size is within the limits; a null image otherwise.
QImage load_picture_checked(const QString& path);

// Where a picture of `picture` size lands when it covers a page of `page` size:
// scaled keeping its aspect ratio until the page is covered, centred, the overflow
// cropped evenly (offsets cut to whole pixels; negative when it overflows). The start
// menu and the game pages draw their backgrounds this way.
QRect bg_cover_rect(QSize picture, QSize page);

}  // namespace mv
