#pragma once
// Cover pictures stored in records (their Base64 `cover_b64`), decoded once per run
// and kept at the size a card shows them. Decoding a cover costs milliseconds; a card
// built again (every page switch rebuilds the page) takes the kept picture.
#include <QByteArray>
#include <QImage>
#include <string>

#include "data/library_entry.h"

namespace mv {

// The size of the record store's cover square.
inline constexpr int STORE_COVER_PX = 80;
// Covers larger than this on either side are not decoded at all.
inline constexpr int STORE_COVER_MAX_SOURCE_PX = 4096;
// How many decoded pictures are kept; the least recently used one goes first.
inline constexpr size_t STORE_COVER_CACHE_MAX = 600;

// The entry's stored cover scaled smoothly to `px` x `px` in 32-bit RGB. A null
// picture when the entry holds none, or when it cannot be decoded (then the console
// gets "[Cover] Fehler: " and the reason, once per cover and size).
QImage stored_cover(const LibraryEntry& entry, int px = STORE_COVER_PX);

// Decodes a picture (PNG, JPEG, WebP with the image-formats plugin, ...) to `px` x `px`
// in 32-bit RGB, scaled smoothly. The picture's size is read from its header first:
// one wider or higher than `max_source_px` is refused before any pixel is decoded. A
// null picture with the reason in `error` when it cannot be had.
QImage decode_cover_bytes(const QByteArray& bytes, int px, int max_source_px, std::string& error);

// Forgets every kept picture (for tests and a changed catalog).
void forget_stored_covers();

}  // namespace mv
