#pragma once
// The dashboard's scene pictures: the painted studio and club that stand in for a
// missing scene file, and the scene files themselves scaled for the frame. Both
// are kept once per run, so rebuilding the dashboard neither paints nor decodes again.
#include <QImage>
#include <QPixmap>
#include <QString>

namespace mv {

inline constexpr int SCENE_W = 700;
inline constexpr int SCENE_H = 230;

// The painted studio of a level (0..4) and the painted club of a stage (0..4), 700
// by 230. Each draws from its own generator with a fixed seed, so two paintings are
// the same picture and the game's generator is never touched.
QImage paint_studio_placeholder(int level);
QImage paint_venue_placeholder(int stage);

// A picture scaled smoothly to cover the frame (aspect kept, the excess cut,
// centred). Null when it cannot be read; a changed file (size or time) is read anew.
QPixmap scene_picture(const QString& path);
// The painted pictures, kept once per run.
const QPixmap& studio_placeholder_pixmap(int level);
const QPixmap& venue_placeholder_pixmap(int stage);

}  // namespace mv
