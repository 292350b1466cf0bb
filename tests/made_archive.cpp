/*
 * Feeds libzip entries that are generated while they are deflated, so an archive of huge
 * repetitive files is written without holding an entry whole. make_made_zip adds one function
 * source per entry, and the bytes are drawn from made_source when zip_close writes the archive. A
 * source's state is its own heap copy of the entry, whose read position moves with each read.
 * peak_memory_mb stands apart and takes its figure from Linux's /proc.
 */
#include "made_archive.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstring>

namespace mvtest {

namespace {

zip_int64_t made_source(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* m = static_cast<MadeEntry*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      m->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      auto* out = static_cast<char*>(data);
      zip_uint64_t n = 0;
      // A pass serves one part and stops at its border. With a 3-byte head, size 10 and len 8, the
      // first pass copies 3 bytes and the second fills 5.
      while (n < len && m->at < m->whole()) {
        const zip_uint64_t at = m->at;
        zip_uint64_t step = 0;
        if (at < m->head.size()) {
          step = std::min(len - n, m->head.size() - at);
          std::memcpy(out + n, m->head.data() + at, step);
        } else if (at < m->head.size() + m->size) {
          step = std::min(len - n, m->head.size() + m->size - at);
          std::memset(out + n, m->fill, step);
        } else {
          const zip_uint64_t in_tail = at - m->head.size() - m->size;
          step = std::min(len - n, m->tail.size() - in_tail);
          std::memcpy(out + n, m->tail.data() + in_tail, step);
        }
        n += step;
        m->at += step;
      }
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = m->whole();
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
      // Ends the copy that made_entry_source allocated; the state must not be used after this
      // command.
      delete m;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

}  // namespace

zip_source_t* made_entry_source(zip_t* za, const MadeEntry& entry) {
  return zip_source_function(za, made_source, new MadeEntry(entry));
}

bool make_made_zip(const std::string& path, const std::vector<std::pair<std::string, MadeEntry>>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (const auto& [name, made] : entries) {
    zip_source_t* src = made_entry_source(za, made);
    const zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    // The fastest level: the archive is as small, and made in a fraction of the time.
    if (idx < 0 || zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 1) != 0) {
      // zip_file_add owns the source only once it succeeds, so a refused one is freed here; an
      // added one goes with zip_discard.
      if (src && idx < 0) zip_source_free(src);
      zip_discard(za);
      return false;
    }
  }
  return zip_close(za) == 0;
}

double peak_memory_mb(bool reset) {
  if (reset) {
    QFile clear("/proc/self/clear_refs");
    // Writing 5 sets the kernel's peak figure back to the present resident size.
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // The kernel gives kB: "VmHWM: 20480 kB" becomes 20 MB.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

}  // namespace mvtest
