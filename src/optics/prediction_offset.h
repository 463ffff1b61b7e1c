// How far a student's predicted path is off the real one: the angle between
// the prediction's first leg and the first traced leg of the ray of the light
// nearest where the prediction starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "optics/traced_run.h"
#include "scene/scene.h"

namespace optics {

/// The comparison of a prediction with a real ray.
struct PredictionOffset {
  int32_t Light = -1;  ///< the light (its place in the scene's list) compared with
  double Degrees = 0;  ///< the angle between the two first legs, 0..180
};

/// Compares the leg from (x1, y1) to (x2, y2) (surface pixels, the first two
/// points of a prediction) with the first leg of the ray of the light whose
/// drawn line passes nearest (x1, y1), as `run` traced it from the scene's
/// lights. Nothing when the leg has no length or the run traced no light's ray.
std::optional<PredictionOffset> OffsetOfPrediction(const scene::Scene& s, const TracedRun& run,
                                                   double x1, double y1, double x2, double y2);

/// The readout drawn beside a prediction: "off by 4.2°", one decimal in the
/// user's separator.
std::string OffByText(double degrees, char decimalSeparator);

}  // namespace optics
