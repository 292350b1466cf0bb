/*
 * Draws random numbers for the shared generator and for separately seeded local ones. Both go
 * through the same two helpers, so equal seeds and equal calls give equal results. Each draw
 * advances the engine, so adding or reordering calls changes what follows.
 */
#include "base/rng.h"

#include <string>

namespace mv {

namespace {
double unit(std::mt19937_64& e) {
  // 53 random bits -> [0, 1)
  return static_cast<double>(e() >> 11) * (1.0 / 9007199254740992.0);
}
int64_t between(std::mt19937_64& e, int64_t a, int64_t b) {
  if (a > b) std::swap(a, b);
  uint64_t span = static_cast<uint64_t>(b - a) + 1;
  if (span == 0) return static_cast<int64_t>(e());
  // Rejection sampling keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = e();
  } while (r >= limit);
  return a + static_cast<int64_t>(r % span);
}
}  // namespace

Rng& Rng::global() {
  static Rng r;
  return r;
}

Rng::Rng() : eng_(std::random_device{}()) {}

int64_t Rng::randint(int64_t a, int64_t b) { return between(eng_, a, b); }
double Rng::uniform(double a, double b) { return a + (b - a) * unit(eng_); }
double Rng::random() { return unit(eng_); }

size_t Rng::weighted_index(const std::vector<double>& weights) {
  if (weights.empty()) throw std::out_of_range("weighted choice from empty list");
  double total = 0;
  for (double w : weights)
    if (w > 0) total += w;
  if (total <= 0) return static_cast<size_t>(randint(0, static_cast<int64_t>(weights.size()) - 1));
  // With weights {1, 0, 3} x lies in [0, 4): 0.5 gives index 0, while 2.5 drops to 1.5 and gives
  // index 2.
  double x = random() * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    if (x < weights[i]) return i;
    x -= weights[i];
  }
  // Rounding in the subtractions can leave x past the last weight; the last positive one then
  // wins.
  for (size_t i = weights.size(); i-- > 0;)
    if (weights[i] > 0) return i;
  return 0;
}

int64_t LocalRng::randint(int64_t a, int64_t b) { return between(eng_, a, b); }
double LocalRng::uniform(double a, double b) { return a + (b - a) * unit(eng_); }
double LocalRng::random() { return unit(eng_); }

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace mv
