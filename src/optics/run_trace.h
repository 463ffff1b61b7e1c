// The trace of a run as one JSON object, for tools and tests that check what
// a project does without looking at pixels:
// {"segments": n, "rays": [{"light": i, "start": [x, y], "angle": a, "medium": m,
//   "hits": [{"segment": k, "kind": K, "index": idx, "point": [x, y],
//             "angle": phi | null, "medium": m2}], "end": "free" | "absorbed" | "limit"}]}
// Launch values and hit points are experiment coordinates; angles radians.
#pragma once

#include <string>

#include "optics/run_control.h"

namespace optics {

/// The shortest decimal that reads back as the same 32-bit float ("0.1",
/// "1e+20"); null for values JSON cannot hold (NaN, infinities).
std::string JsonFloat(float v);

class TraceWriter : public RunObserver {
 public:
  explicit TraceWriter(const scene::Workbench& wb) : wb_(wb) {}

  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const StepReport& report, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;

  /// The whole object, after the run, with a final newline.
  std::string Json() const;

 private:
  const scene::Workbench& wb_;
  std::string rays_;
  bool firstRay_ = true;
  bool firstHit_ = true;
};

}  // namespace optics
