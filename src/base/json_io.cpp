#include "base/json_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace mv {

bool read_file(const std::string& path, std::string& out) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray b = f.readAll();
  out.assign(b.constData(), static_cast<size_t>(b.size()));
  return true;
}

Json parse_json(const std::string& text, const Json& fallback, std::string* error) {
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return fallback;
  }
}

Json read_json_file(const std::string& path, const Json& fallback, std::string* error) {
  std::string text;
  if (!read_file(path, text)) {
    if (error) *error = "cannot read " + path;
    return fallback;
  }
  return parse_json(text, fallback, error);
}

std::string dump_json(const Json& j, const JsonWriteOptions& opt) {
  try {
    if (opt.indent >= 0) return j.dump(opt.indent, ' ', opt.ensure_ascii, Json::error_handler_t::replace);
    // Compact form with Python's default separators (", " and ": ").
    std::string compact = j.dump(-1, ' ', opt.ensure_ascii, Json::error_handler_t::replace);
    std::string out;
    out.reserve(compact.size() + compact.size() / 8);
    bool in_str = false, esc = false;
    for (char c : compact) {
      out += c;
      if (in_str) {
        if (esc) esc = false;
        else if (c == '\\') esc = true;
        else if (c == '"') in_str = false;
      } else if (c == '"') {
        in_str = true;
      } else if (c == ',' || c == ':') {
        out += ' ';
      }
    }
    return out;
  } catch (const std::exception&) {
    return "null";
  }
}

bool write_file_atomic(const std::string& path, const std::string& bytes, std::string* error) {
  QString qpath = QString::fromStdString(path);
  QFileInfo info(qpath);
  if (!QDir().mkpath(info.absolutePath())) {
    if (error) *error = "cannot create folder " + info.absolutePath().toStdString();
    return false;
  }
  QSaveFile f(qpath);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString().toStdString();
    return false;
  }
  if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    if (error) *error = f.errorString().toStdString();
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) {
    if (error) *error = f.errorString().toStdString();
    return false;
  }
  return true;
}

bool write_json_file(const std::string& path, const Json& j, const JsonWriteOptions& opt, std::string* error) {
  return write_file_atomic(path, dump_json(j, opt), error);
}

double to_number(const Json& v, double def) {
  double x = def;
  if (v.is_number()) {
    x = v.get<double>();
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    try {
      size_t used = 0;
      x = std::stod(s, &used);
      if (used != s.size()) return def;
    } catch (...) {
      return def;
    }
  } else {
    return def;
  }
  return std::isfinite(x) ? x : def;
}

double jdouble(const Json& obj, const char* key, double def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return def;
  double x = it->get<double>();
  return std::isfinite(x) ? x : def;
}

int64_t jint(const Json& obj, const char* key, int64_t def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return def;
  if (it->is_number_integer()) return it->get<int64_t>();
  double x = it->get<double>();
  if (!std::isfinite(x) || std::fabs(x) > 9.0e18) return def;
  return static_cast<int64_t>(std::trunc(x));
}

bool jbool(const Json& obj, const char* key, bool def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_boolean()) return def;
  return it->get<bool>();
}

std::string jstr(const Json& obj, const char* key, const std::string& def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return def;
  return it->get<std::string>();
}

const Json& jobj(const Json& obj, const char* key) {
  static const Json empty = Json::object();
  if (!obj.is_object()) return empty;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_object()) return empty;
  return *it;
}

const Json& jarr(const Json& obj, const char* key) {
  static const Json empty = Json::array();
  if (!obj.is_object()) return empty;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return empty;
  return *it;
}

}  // namespace mv
