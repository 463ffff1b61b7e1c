// A set of media (blocks and prisms) named by kind and index: the media a ray
// travels in, and those whose records decided the sides of a face. It holds
// any number of them, kept in the order of kind codes and, within a kind, of
// indices, so that walking a set meets its media in a fixed order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace scene {

/// One medium of a set: its kind code and its index in the kind's list.
struct MediumKey {
  int32_t Kind = 0;
  int32_t Index = 0;
  friend constexpr auto operator<=>(const MediumKey&, const MediumKey&) = default;
};

class MediaSet {
 public:
  MediaSet() = default;

  /// The set of the one medium (kind, index).
  static MediaSet Of(int32_t kind, int32_t index) {
    MediaSet one;
    one.keys_.push_back({kind, index});
    return one;
  }

  bool Empty() const { return keys_.empty(); }
  explicit operator bool() const { return !keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  bool Contains(const MediumKey& key) const {
    return std::binary_search(keys_.begin(), keys_.end(), key);
  }

  /// Adds the medium (kind, index) when the set does not hold it yet.
  void Add(int32_t kind, int32_t index) {
    const MediumKey key{kind, index};
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at == keys_.end() || *at != key) keys_.insert(at, key);
  }

  /// The media of this set that `other` does not hold.
  MediaSet Without(const MediaSet& other) const {
    MediaSet out;
    std::set_difference(keys_.begin(), keys_.end(), other.keys_.begin(), other.keys_.end(),
                        std::back_inserter(out.keys_));
    return out;
  }

  MediaSet& operator|=(const MediaSet& other) {
    if (other.keys_.empty()) return *this;
    if (keys_.empty()) return *this = other;
    *this = *this | other;
    return *this;
  }

  friend MediaSet operator|(const MediaSet& a, const MediaSet& b) {
    MediaSet out;
    std::set_union(a.keys_.begin(), a.keys_.end(), b.keys_.begin(), b.keys_.end(),
                   std::back_inserter(out.keys_));
    return out;
  }
  friend MediaSet operator&(const MediaSet& a, const MediaSet& b) {
    MediaSet out;
    std::set_intersection(a.keys_.begin(), a.keys_.end(), b.keys_.begin(), b.keys_.end(),
                          std::back_inserter(out.keys_));
    return out;
  }
  /// The media in exactly one of the two sets.
  friend MediaSet operator^(const MediaSet& a, const MediaSet& b) {
    MediaSet out;
    std::set_symmetric_difference(a.keys_.begin(), a.keys_.end(), b.keys_.begin(), b.keys_.end(),
                                  std::back_inserter(out.keys_));
    return out;
  }
  friend bool operator==(const MediaSet&, const MediaSet&) = default;

  auto begin() const { return keys_.begin(); }
  auto end() const { return keys_.end(); }

 private:
  std::vector<MediumKey> keys_;  ///< sorted, no two alike
};

}  // namespace scene
