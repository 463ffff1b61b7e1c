#include "scene/kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scene/scene.h"

namespace {

using scene::Optics;

TEST(KindTable, EveryKindWithAListHasOneRowAndNothingElseHasOne) {
  std::set<int32_t> withFacts;
  for (int32_t code = -1; code <= scene::kKindCount + 3; ++code) {
    const scene::KindFacts* facts = scene::FactsOf(code);
    EXPECT_EQ(facts != nullptr, scene::HasList(code)) << code;
    if (facts) {
      EXPECT_EQ(facts->code, code);
      EXPECT_FALSE(facts->step.empty()) << code;
      EXPECT_FALSE(facts->caption.empty()) << code;
      EXPECT_FALSE(facts->noun.empty()) << code;
      withFacts.insert(code);
    }
  }
  EXPECT_EQ(withFacts.size(), scene::kKinds.size());
}

template <class Order>
std::multiset<int32_t> Codes(const Order& order) {
  return {order.begin(), order.end()};
}

TEST(KindTable, OrdersNameEachKindTheyNeedOnce) {
  std::multiset<int32_t> all, optical;
  for (const scene::KindFacts& k : scene::kKinds) {
    all.insert(k.code);
    // What a ray meets has surfaces and a ledger name; a light or a drawing has neither.
    const bool meetsRays = k.optics == Optics::Medium || k.optics == Optics::Lens ||
                           k.optics == Optics::Mirror || k.optics == Optics::Absorber ||
                           k.optics == Optics::Splitter || k.optics == Optics::Detector;
    EXPECT_EQ(!scene::LedgerNameOf(k).empty(), meetsRays) << k.code;
    if (meetsRays) optical.insert(k.code);
  }
  EXPECT_EQ(Codes(scene::kPaintOrder), all);
  EXPECT_EQ(Codes(scene::kPickOrder), all);
  EXPECT_EQ(Codes(scene::kSurfaceOrder), optical);
}

TEST(KindTable, VisitKindHandsTheListOfTheCodeWithItsFacts) {
  scene::Scene s;
  s.ConcaveMirrors.Count = 2;
  s.ConvexMirrors.Count = 5;
  int32_t seen = 0;
  bool converging = false;
  EXPECT_TRUE(scene::VisitKind(s, scene::tlConcaveMirror,
                               [&](const auto& list, const scene::KindFacts& facts) {
                                 seen = list.Count;
                                 converging = facts.converging;
                               }));
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(converging);
  EXPECT_FALSE(scene::VisitKind(s, scene::tlReserved4, [&](const auto&, const auto&) {}));

  std::vector<int32_t> painted;
  scene::ForEachKindIn(s, scene::kPaintOrder,
                       [&](const auto&, const scene::KindFacts& f) { painted.push_back(f.code); });
  EXPECT_TRUE(std::equal(painted.begin(), painted.end(), scene::kPaintOrder.begin(),
                         scene::kPaintOrder.end()));
}

}  // namespace
