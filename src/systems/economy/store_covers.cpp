/*
 * Turns the Base64 cover text of a catalog entry into a small square picture and remembers the
 * result. A request first looks in a process-wide cache keyed by a hash of the text, its length
 * and the target size. On a miss the text is decoded, measured, read and scaled, and the outcome
 * is stored, failures included. One mutex guards the cache and is not held while decoding.
 */
#include "systems/economy/store_covers.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <list>
#include <mutex>
#include <unordered_map>

#include "base/console.h"
#include "base/rng.h"

namespace mv {

namespace {

struct Key {
  uint64_t hash = 0;
  size_t length = 0;
  int px = 0;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    return static_cast<size_t>(k.hash ^ (k.length * 31u) ^ (uint64_t(k.px) << 48));
  }
};

struct Cache {
  // Guards both containers, which must change together: each index entry points at the list node
  // with the same key.
  std::mutex mu;
  std::list<std::pair<Key, QImage>> order;  // most recently used first
  std::unordered_map<Key, std::list<std::pair<Key, QImage>>::iterator, KeyHash> index;
};

Cache& cache() {
  static Cache c;
  return c;
}

QImage decode(const std::string& b64, int px, std::string& error) {
  // Wraps the text without copying it, so `b64` must outlive this call. A malformed character
  // fails the decoding instead of being skipped.
  const auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(b64.data(), static_cast<qsizetype>(b64.size())), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    error = "Base64";
    return {};
  }
  return decode_cover_bytes(*decoded, px, STORE_COVER_MAX_SOURCE_PX, error);
}

}  // namespace

QImage decode_cover_bytes(const QByteArray& bytes, int px, int max_source_px, std::string& error) {
  QByteArray data = bytes;  // shares the bytes; the buffer only reads them
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The size comes from the picture's header, before a single pixel is decoded.
  const QSize size = reader.size();
  if (!size.isValid()) {
    error = reader.errorString().toStdString();
    return {};
  }
  if (size.width() > max_source_px || size.height() > max_source_px) {
    error = "too large (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")";
    return {};
  }
  QImage img = reader.read();
  if (img.isNull()) {
    error = reader.errorString().toStdString();
    return {};
  }
  // Proportions are not kept: at px 80, a 400 x 200 cover is squeezed to 80 x 80.
  return img.convertToFormat(QImage::Format_RGB32)
      .scaled(px, px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

QImage stored_cover(const LibraryEntry& entry, int px) {
  if (entry.cover_b64.empty() || px <= 0) return {};
  const Key key{fnv1a(entry.cover_b64), entry.cover_b64.size(), px};
  Cache& c = cache();
  {
    std::lock_guard<std::mutex> lock(c.mu);
    if (auto it = c.index.find(key); it != c.index.end()) {
      // Splicing moves the node without invalidating iterators, so the index needs no update.
      c.order.splice(c.order.begin(), c.order, it->second);
      return it->second->second;
    }
  }
  std::string error;
  QImage img = decode(entry.cover_b64, px, error);
  if (img.isNull()) {
    console_line(log_music(), "[Cover] Fehler: " + error);
  }
  std::lock_guard<std::mutex> lock(c.mu);
  // Another thread may have stored this key during the unlocked decode; a second node would break
  // the one-to-one match with the index.
  if (auto it = c.index.find(key); it != c.index.end()) return it->second->second;
  // A cover that cannot be decoded is remembered too, so it is tried (and reported) once.
  c.order.emplace_front(key, img);
  c.index[key] = c.order.begin();
  while (c.order.size() > STORE_COVER_CACHE_MAX) {
    // The index entry goes first, because its key is read from the node being dropped.
    c.index.erase(c.order.back().first);
    c.order.pop_back();
  }
  return img;
}

void forget_stored_covers() {
  Cache& c = cache();
  std::lock_guard<std::mutex> lock(c.mu);
  c.index.clear();
  c.order.clear();
}

}  // namespace mv
