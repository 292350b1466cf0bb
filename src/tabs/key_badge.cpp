#include "tabs/key_badge.h"

#include "app/qstr.h"
#include "base/text.h"
#include "systems/harmony.h"

namespace mv {

QLabel* _key_badge(const LibraryEntry& track, int dj_skill, bool harmonic_mix) {
  const std::string code = to_upper(get_key_for_track(track));
  if (code.empty() || !is_camelot_code(code)) return nullptr;
  if (!harmonic_mix && dj_skill < 30) return nullptr;
  const bool minor = code.back() == 'A';
  std::string text;
  if (harmonic_mix && dj_skill >= 60)
    text = key_label(code, 60);
  else if (harmonic_mix && dj_skill >= 30)
    text = key_label(code, 30);
  else
    text = code;
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(qs(text));
  l->setProperty("kit", "keybadge");
  l->setProperty("mode", minor ? "minor" : "major");
  l->setToolTip(qs("Camelot Key: " + code));
  return l;
}

}  // namespace mv
