// The full-capacity scene every benchmark measures on, and the tests that want
// a crowded one: 30 instruments of each of the ten kinds on the 800 by 600
// surface. Half of the lights start inside glass blocks whose faces their
// rays meet beyond the angle of total reflection, most others inside closed
// boxes of plane mirrors facing each other, so those rays bounce until a fast
// run's step cap ends them.
#pragma once

#include "scene/scene.h"

namespace bench {

/// The scene: origin (400, 300), scale 1, every list full, nothing selected.
scene::Scene FullScene();

}  // namespace bench
