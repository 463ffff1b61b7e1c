// The record slots of an instrument list, the further members of a selection
// and the like: room for up to a fixed number of values that is taken only as
// slots are written, so that a scene of a few instruments holds, copies and
// snapshots a few records, not the whole capacity.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace scene {

/// Slots 0 .. kCapacity - 1 of T. Writing a slot (the non-const operator[])
/// makes room up to it; a slot never written reads as T{}. Making room never
/// moves the values already held, so a reference to one slot stays valid
/// while others are written.
template <class T, int32_t kCapacity>
class RecordSlots {
 public:
  static constexpr int32_t kSlots = kCapacity;

  /// The slot at `i`, 0 <= i < kCapacity (the callers check their capacity).
  T& operator[](int32_t i) {
    assert(i >= 0 && i < kCapacity);
    const auto at = static_cast<std::size_t>(i);
    if (at >= values_.size()) values_.resize(at + 1);
    return values_[at];
  }

  const T& operator[](int32_t i) const {
    const auto at = static_cast<std::size_t>(i);
    if (i < 0 || at >= values_.size()) return Blank();
    return values_[at];
  }

  /// How many slots hold room: the highest written slot plus one.
  int32_t Held() const { return static_cast<int32_t>(values_.size()); }

  /// The first n slots (those never written as T{}).
  std::vector<T> First(int32_t n) const {
    std::vector<T> out;
    if (n <= 0) return out;
    const auto held = std::min(static_cast<std::size_t>(n), values_.size());
    out.reserve(static_cast<std::size_t>(n));
    out.assign(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(held));
    out.resize(static_cast<std::size_t>(n));
    return out;
  }

  /// Holds exactly `values` in slots 0 .. size - 1; the later slots read as T{}.
  void Assign(const std::vector<T>& values) { values_.assign(values.begin(), values.end()); }

  /// Gives up the slots from `n` on; they read as T{} again.
  void KeepFirst(int32_t n) {
    if (n >= 0 && static_cast<std::size_t>(n) < values_.size())
      values_.resize(static_cast<std::size_t>(n));
  }

 private:
  static const T& Blank() {
    static const T blank{};
    return blank;
  }

  std::deque<T> values_;
};

}  // namespace scene
