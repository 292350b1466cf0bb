#pragma once
// The one process-wide random generator of the simulation. Tests seed it;
// the game seeds it once from the system and never again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace mv {

class Rng {
 public:
  static Rng& global();

  void seed(uint64_t s) { eng_.seed(s); }
  std::mt19937_64& engine() { return eng_; }

  // Whole number from a to b, both ends included; reversed bounds are swapped.
  int64_t randint(int64_t a, int64_t b);
  // Real number between a and b; reversed bounds are accepted as they are.
  double uniform(double a, double b);
  // Real number in [0, 1).
  double random();
  // True with probability p (p <= 0 never, p >= 1 always).
  bool chance(double p) { return random() < p; }

  // Index of a weighted choice; weights <= 0 never win unless all are <= 0 (then uniform).
  size_t weighted_index(const std::vector<double>& weights);

  template <class T>
  const T& choice(const std::vector<T>& v) {
    if (v.empty()) throw std::out_of_range("choice from empty list");
    return v[static_cast<size_t>(randint(0, static_cast<int64_t>(v.size()) - 1))];
  }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(randint(0, static_cast<int64_t>(i) - 1));
      std::swap(v[i - 1], v[j]);
    }
  }
  // k distinct elements in random order (k is capped at the size).
  template <class T>
  std::vector<T> sample(const std::vector<T>& v, size_t k) {
    std::vector<T> pool = v;
    k = std::min(k, pool.size());
    for (size_t i = 0; i < k; ++i) {
      size_t j = i + static_cast<size_t>(randint(0, static_cast<int64_t>(pool.size() - i) - 1));
      std::swap(pool[i], pool[j]);
    }
    pool.resize(k);
    return pool;
  }

 private:
  Rng();
  std::mt19937_64 eng_;
};

inline Rng& rng() { return Rng::global(); }

// A generator of its own for what must look the same on every rebuild of a page.
class LocalRng {
 public:
  explicit LocalRng(uint64_t seed) : eng_(seed) {}
  std::mt19937_64& engine() { return eng_; }
  int64_t randint(int64_t a, int64_t b);
  double uniform(double a, double b);
  double random();

 private:
  std::mt19937_64 eng_;
};

// Fixed 64-bit FNV-1a hash: stable across runs and platforms.
uint64_t fnv1a(const std::string& s);

}  // namespace mv
