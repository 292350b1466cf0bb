#pragma once
// A short list of names found by text, for look-ups made for every key of every
// record read or written: a name is compared only with the names of its length (the
// few names of a record mostly differ in length), with neither hashing nor a tree.
// The names are views: the texts they stand for must outlive the list.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace mv {

class NamesByLength {
 public:
  NamesByLength() = default;
  template <class Names>
  explicit NamesByLength(const Names& names) {
    for (const auto& name : names) add(name);
  }

  // Adds a name; its index is the number of names added before it.
  void add(std::string_view name) { bucket(name).emplace_back(name, count_++); }
  // The index of the name, or -1 when the list does not hold it.
  int find(std::string_view name) const {
    for (const auto& [have, index] : bucket(name))
      if (have == name) return index;
    return -1;
  }
  bool has(std::string_view name) const { return find(name) >= 0; }

 private:
  static constexpr size_t kLongest = 24;  // names as long or longer share the last bucket
  using Bucket = std::vector<std::pair<std::string_view, int>>;
  Bucket& bucket(std::string_view name) { return by_length_[std::min(name.size(), kLongest)]; }
  const Bucket& bucket(std::string_view name) const { return by_length_[std::min(name.size(), kLongest)]; }

  std::array<Bucket, kLongest + 1> by_length_;
  int count_ = 0;
};

}  // namespace mv
