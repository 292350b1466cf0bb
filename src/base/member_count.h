#pragma once
// The number of members of an aggregate, counted by brace initialisation: a field
// list test holds a record's list against it, so a member added without a key fails,
// and the week snapshot holds the records it compares member by member against the
// members it compares, so a member added without being compared fails the build.
// Unlike a comparison of sizes, it also counts a member that fits in padding.
#include <cstddef>
#include <utility>

namespace mv {

namespace member_count_detail {

// Converts to any member type; only ever named in unevaluated checks.
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class T, size_t... I>
constexpr bool brace_initialisable(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyMember{})...}; };
}

}  // namespace member_count_detail

template <class T, size_t N = 0>
constexpr size_t member_count() {
  if constexpr (!member_count_detail::brace_initialisable<T>(std::make_index_sequence<N + 1>{}))
    return N;
  else
    return member_count<T, N + 1>();
}

}  // namespace mv
