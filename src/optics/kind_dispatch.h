// The kind table as the run and the picture read it where speed counts: a
// segment's kind code leads to its facts and to its list in one indexed step
// (no walk over the table per hit), and a walk over a fixed order of kinds is
// unrolled at compile time, so that each kind's records are handled by code
// made for their record shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "scene/kinds.h"
#include "scene/scene.h"

namespace optics {

namespace kinds_detail {

/// The row of `code` in scene::kKinds (and scene::kKindLists), or -1.
constexpr int RowOf(int32_t code) {
  for (size_t i = 0; i < scene::kKinds.size(); ++i) {
    if (scene::kKinds[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

template <class Rec>
using ListMember = scene::TInstrumentList<Rec> scene::Scene::*;

/// Per code, whether the kind's records have shape Rec and, where they do,
/// its list member. Presence is kept apart from the members, because GCC 12
/// at -O2 does not keep a null member pointer of a constant table null.
template <class Rec>
struct ShapeLists {
  std::array<bool, scene::kKindCount> present{};
  std::array<ListMember<Rec>, scene::kKindCount> member{};
};

template <class Rec>
inline constexpr ShapeLists<Rec> kListsOfShape = [] {
  ShapeLists<Rec> byCode{};
  std::apply(
      [&](const auto&... row) {
        (
            [&] {
              if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row)>,
                                           scene::KindList<Rec>>) {
                byCode.present[static_cast<size_t>(row.kind)] = true;
                byCode.member[static_cast<size_t>(row.kind)] = row.list;
              }
            }(),
            ...);
      },
      scene::kKindLists);
  return byCode;
}();

inline constexpr std::array<const scene::KindFacts*, scene::kKindCount> kFactsByCode = [] {
  std::array<const scene::KindFacts*, scene::kKindCount> byCode{};
  for (const scene::KindFacts& k : scene::kKinds) byCode[static_cast<size_t>(k.code)] = &k;
  return byCode;
}();

constexpr bool InCodeRange(int32_t code) {
  return code >= 0 && code < scene::kKindCount;
}

}  // namespace kinds_detail

/// The facts of kind `code`, or nullptr for codes without a kind (the
/// selection, the reserved codes, a damaged value).
inline const scene::KindFacts* FactsAt(int32_t code) {
  return kinds_detail::InCodeRange(code) ? kinds_detail::kFactsByCode[static_cast<size_t>(code)]
                                         : nullptr;
}

/// Whether the records of kind `code` have shape Rec (false for codes without
/// a kind).
template <class Rec>
bool HasShape(int32_t code) {
  return kinds_detail::InCodeRange(code) &&
         kinds_detail::kListsOfShape<Rec>.present[static_cast<size_t>(code)];
}

/// The list of kind `code` when that kind's records have shape Rec (a lens,
/// a spherical mirror, ...), otherwise nullptr.
template <class Rec>
const scene::TInstrumentList<Rec>* ListAt(const scene::Scene& s, int32_t code) {
  if (!HasShape<Rec>(code)) return nullptr;
  return &(s.*kinds_detail::kListsOfShape<Rec>.member[static_cast<size_t>(code)]);
}

/// Calls fn(list, facts) with the list and facts of kind `code` through a
/// table indexed by the code, and returns true; returns false for codes
/// without a kind. fn is instantiated for each record shape.
template <class S, class Fn>
bool VisitKindAt(S& s, int32_t code, Fn&& fn) {
  using Thunk = void (*)(S&, Fn&);
  static constexpr std::array<Thunk, scene::kKindCount> kThunks =
      []<size_t... I>(std::index_sequence<I...>) {
    std::array<Thunk, scene::kKindCount> byCode{};
    ((byCode[static_cast<size_t>(std::get<I>(scene::kKindLists).kind)] =
          [](S& where, Fn& f) {
            f(where.*(std::get<I>(scene::kKindLists).list), scene::kKinds[I]);
          }),
     ...);
    return byCode;
  }
  (std::make_index_sequence<scene::kKinds.size()>{});
  if (!kinds_detail::InCodeRange(code)) return false;
  const Thunk thunk = kThunks[static_cast<size_t>(code)];
  if (!thunk) return false;
  thunk(s, fn);
  return true;
}

/// Calls fn(list, facts) for every kind of `Order` (an array of codes such as
/// scene::kSurfaceOrder), in its order; the walk is unrolled at compile time.
template <const auto& Order, class S, class Fn>
void ForEachKindOf(S& s, Fn&& fn) {
  [&]<size_t... J>(std::index_sequence<J...>) {
    static_assert(((kinds_detail::RowOf(Order[J]) >= 0) && ...),
                  "every code of the order is a kind");
    (fn(s.*(std::get<static_cast<size_t>(kinds_detail::RowOf(Order[J]))>(scene::kKindLists).list),
        scene::kKinds[static_cast<size_t>(kinds_detail::RowOf(Order[J]))]),
     ...);
  }
  (std::make_index_sequence<Order.size()>{});
}

}  // namespace optics
