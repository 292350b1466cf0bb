#pragma once
// The edge between core strings (UTF-8 std::string) and the interface (QString).
#include <QString>
#include <string>

#include "base/lang.h"

namespace mv {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline QString qs(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// A translated text as QString.
inline QString tq(std::string_view key) { return qs(t(key)); }
inline QString tq(std::string_view key, const TArgs& values) { return qs(t(key, values)); }

}  // namespace mv
