// The rays of a scene traced for showing at once after every change: a run
// that never waits and leaves the tool and RunState alone, made of the same
// pieces a fast Run makes (render::DrawLivePicture draws them). A trace keeps each ray's path, so
// the next trace steps again only the rays that the change can have reached.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "optics/ray_images.h"
#include "optics/traced_run.h"
#include "scene/workbench.h"

namespace optics {

class LiveTrace {
 public:
  LiveTrace();
  ~LiveTrace();
  LiveTrace(const LiveTrace&) = delete;
  LiveTrace& operator=(const LiveTrace&) = delete;

  /// Traces every light's ray of work.scene for a surface of width by
  /// height pixels, into a Picture that, drawn right after ReDraw, leaves
  /// exactly the pixels a fast Run leaves: no wait, trapped rays ended after
  /// kFastRunStepCap hits. work.sim is the trace's scratch tables; the scene,
  /// its tool and RunState are not changed. A ray whose launch, and every
  /// surface it met or could meet, are as they were at the previous trace is
  /// taken from what that trace kept.
  void Trace(scene::Workbench& work, int32_t width, int32_t height);

  /// The pieces of the last Trace's rays, each line once at the last place
  /// a fast run draws it (a line drawn again in copy mode covers its earlier
  /// drawing), in drawing order.
  const std::vector<Piece>& Picture() const;

  /// Drops what the previous trace kept: the next Trace steps every ray.
  void Forget();

  /// The hits of every light's ray as the last Trace traced them, as a
  /// LeavingRays observer of a fast run reports them (path i is ray i's, and
  /// every ray went to its end), so FindImages finds the fast run's images.
  const std::vector<LightPath>& Paths() const;

  /// How many rays the last Trace stepped anew (the others came from the
  /// previous trace).
  int32_t SteppedRays() const;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace optics
