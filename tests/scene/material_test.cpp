// The materials' indices against published values, and the checks that keep
// a material refracting across the visible range.
#include "scene/material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scene::Material;
using scene::MaterialLaw;

constexpr double kIndexTolerance = 2e-4;
constexpr double kAbbeTolerance = 0.3;

Material Preset(const char* name) {
  Material m;
  m.Law = MaterialLaw::Preset;
  m.Preset = name;
  return m;
}

struct PublishedCase {
  const char* preset;
  double indexD;
  double abbe;  ///< 0 where the check is the index alone
};

// Schott's data sheets for the glasses; water, fused silica and diamond as
// handbooks give them (diamond's 2.417 to the digit its formula gives, 2.4175).
const PublishedCase kPublished[] = {
    {"N-BK7", 1.5168, 64.17},       {"N-SF11", 1.78472, 25.68}, {"water", 1.333, 0},
    {"fused silica", 1.4585, 67.8}, {"diamond", 2.4175, 0},
};

TEST(Material, PresetsGiveThePublishedIndexAndAbbeNumber) {
  for (const PublishedCase& c : kPublished) {
    const Material m = Preset(c.preset);
    EXPECT_NEAR(scene::IndexD(m), c.indexD, kIndexTolerance) << c.preset;
    if (c.abbe > 0) EXPECT_NEAR(scene::AbbeNumber(m), c.abbe, kAbbeTolerance) << c.preset;
    EXPECT_TRUE(scene::MaterialHoldsVisible(m)) << c.preset;
  }
}

TEST(Material, EveryPresetIsFoundByItsNameAndDispersesNormally) {
  ASSERT_GE(scene::MaterialPresets().size(), 6u);
  for (const scene::MaterialPreset& p : scene::MaterialPresets()) {
    EXPECT_EQ(scene::FindMaterialPreset(p.name), &p);
    const Material m = Preset(std::string(p.name).c_str());
    // Violet is bent more than red in every transparent material here.
    EXPECT_GT(scene::MaterialIndexAt(m, 400), scene::MaterialIndexAt(m, 700)) << p.name;
  }
  EXPECT_EQ(scene::FindMaterialPreset("unobtainium"), nullptr);
  EXPECT_TRUE(std::isnan(scene::IndexD(Preset("unobtainium"))));
}

TEST(Material, CauchyAndSellmeierFollowTheirFormulas) {
  Material cauchy;
  cauchy.Law = MaterialLaw::Cauchy;
  cauchy.Coefficients = {1.5f, 0.004f, 0.0001f};
  EXPECT_NEAR(scene::MaterialIndexAt(cauchy, 500), 1.5 + 0.004 / 0.25 + 0.0001 / 0.0625, 1e-7);
  Material sellmeier;
  sellmeier.Law = MaterialLaw::Sellmeier;
  sellmeier.Coefficients = {1.03961212f,    0.231792344f,  1.01046945f,
                            0.00600069867f, 0.0200179144f, 103.560653f};
  EXPECT_NEAR(scene::IndexD(sellmeier), scene::IndexD(Preset("N-BK7")), 1e-6);
  EXPECT_TRUE(std::isnan(scene::IndexD(Material{})));
}

TEST(Material, OneThatGivesNoRealIndexOfAtLeastOneInTheVisibleIsRefused) {
  Material below;  // n = 0.9 + ...: less than air
  below.Law = MaterialLaw::Cauchy;
  below.Coefficients = {0.9f, 0.001f, 0};
  EXPECT_FALSE(scene::MaterialHoldsVisible(below));
  Material pole;  // a resonance at 500 nm
  pole.Law = MaterialLaw::Sellmeier;
  pole.Coefficients = {1, 0, 0, 0.25f, 0, 0};
  EXPECT_FALSE(scene::MaterialHoldsVisible(pole));
  Material endless;
  endless.Law = MaterialLaw::Cauchy;
  endless.Coefficients = {INFINITY, 0, 0};
  EXPECT_FALSE(scene::MaterialHoldsVisible(endless));
  EXPECT_FALSE(scene::MaterialHoldsVisible(Material{})) << "a constant index has no formula";
}

}  // namespace
