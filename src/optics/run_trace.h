// The trace of a run as one JSON object, for tools and tests that check what
// a project does without looking at pixels:
// {"segments": n, "rays": [{"light": i, "start": [x, y], "angle": a, "medium": m,
//   "hits": [{"segment": k, "kind": K, "index": idx, "point": [x, y],
//             "angle": phi | null, "medium": m2}], "end": "free" | "absorbed" | "limit"}]}
// Launch values and hit points are experiment coordinates; angles radians.
// The text is written as the run goes, so a trace of any length takes the same
// memory.
#pragma once

#include <cstdio>
#include <string>

#include "optics/run_control.h"

namespace optics {

/// The shortest decimal that reads back as the same 32-bit float ("0.1",
/// "1e+20"); null for values JSON cannot hold (NaN, infinities).
std::string JsonFloat(float v);

class TraceWriter : public RunObserver {
 public:
  /// Writes the trace to out while the run goes, a piece at a time; Finish
  /// writes the end.
  TraceWriter(const scene::Workbench& wb, std::FILE* out);
  /// Keeps the trace in memory, for Json().
  explicit TraceWriter(const scene::Workbench& wb) : TraceWriter(wb, nullptr) {}

  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;

  /// Ends the object after the run and flushes the stream; false when
  /// anything could not be written.
  bool Finish();

  /// The whole object with a final newline, of a writer without a stream.
  std::string Json() const;

 private:
  void Begin();
  /// Hands the pending text to the stream once enough of it has gathered
  /// (all of it when `all`).
  void Flush(bool all);

  const scene::Workbench& wb_;
  std::FILE* out_;
  std::string text_;  ///< not yet written (everything, without a stream)
  bool begun_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool firstRay_ = true;
  bool firstHit_ = true;
};

}  // namespace optics
