// The indexed look-ups of the kind table agree with the scene's own walks
// for every code, kinds and non-kinds alike, in the optimised build the
// suite runs.
#include "optics/kind_dispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

/// The address of kind `code`'s list if its records have shape Rec, as the
/// scene's own visit finds it; nullptr otherwise.
template <class Rec>
const void* ListOfShapeByWalk(const scene::Scene& s, int32_t code) {
  const void* found = nullptr;
  scene::VisitList(s, code, [&](const auto& list) {
    if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(list)>::Record, Rec>) {
      found = &list;
    }
  });
  return found;
}

template <class Rec>
void ExpectShapeLookupsAgree(const scene::Scene& s, int32_t code) {
  const void* want = ListOfShapeByWalk<Rec>(s, code);
  EXPECT_EQ(optics::HasShape<Rec>(code), want != nullptr) << code;
  EXPECT_EQ(static_cast<const void*>(optics::ListAt<Rec>(s, code)), want) << code;
}

TEST(KindDispatch, EveryCodeFindsTheFactsAndListsTheSceneFinds) {
  // Catches a look-up table whose empty slots read as filled (a null member
  // pointer kept as offset 0 by the optimiser): lines then met rays as arcs.
  const auto s = std::make_unique<scene::Scene>();
  for (int32_t code = -2; code <= scene::kKindCount + 2; ++code) {
    EXPECT_EQ(optics::FactsAt(code), scene::FactsOf(code)) << code;
    ExpectShapeLookupsAgree<scene::TLightRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TQuadrateRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TTriangleRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TLensRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TSphereMirrorRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TPlaneMirrorRec>(*s, code);
    ExpectShapeLookupsAgree<scene::TRemarkRec>(*s, code);

    const void* wantList = nullptr;
    const scene::KindFacts* wantFacts = nullptr;
    const bool want = scene::VisitKind(*s, code, [&](const auto& list, const auto& facts) {
      wantList = &list;
      wantFacts = &facts;
    });
    const void* gotList = nullptr;
    const scene::KindFacts* gotFacts = nullptr;
    int calls = 0;
    const bool got = optics::VisitKindAt(*s, code, [&](const auto& list, const auto& facts) {
      gotList = &list;
      gotFacts = &facts;
      ++calls;
    });
    EXPECT_EQ(got, want) << code;
    EXPECT_EQ(calls, want ? 1 : 0) << code;
    EXPECT_EQ(gotList, wantList) << code;
    EXPECT_EQ(gotFacts, wantFacts) << code;
  }
}

TEST(KindDispatch, AFixedOrderIsWalkedInItsOrderWithEachKindsList) {
  const auto s = std::make_unique<scene::Scene>();
  std::vector<int32_t> codes;
  optics::ForEachKindOf<scene::kPaintOrder>(*s, [&](const auto& list, const auto& facts) {
    codes.push_back(facts.code);
    const void* want = nullptr;
    scene::VisitList(*s, facts.code, [&](const auto& l) { want = &l; });
    EXPECT_EQ(static_cast<const void*>(&list), want) << facts.code;
  });
  EXPECT_EQ(codes, std::vector<int32_t>(scene::kPaintOrder.begin(), scene::kPaintOrder.end()));
}

}  // namespace
