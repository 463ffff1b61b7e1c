// The rays of a scene traced for showing at once after every change: a run
// that never waits and leaves the tool and RunState alone, drawn with the
// same lines a fast Run draws. A trace keeps each ray's path, so the next
// trace steps again only the rays that the change can have reached.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "optics/ray_images.h"
#include "platform/canvas.h"
#include "scene/workbench.h"

namespace optics {

class LiveTrace {
 public:
  LiveTrace();
  ~LiveTrace();
  LiveTrace(const LiveTrace&) = delete;
  LiveTrace& operator=(const LiveTrace&) = delete;

  /// Traces every light's ray of work.scene and draws the rays over the
  /// canvas, leaving exactly the pixels a fast Run leaves when it runs right
  /// after ReDraw: no wait, trapped rays ended after kFastRunStepCap hits.
  /// work.sim is the trace's scratch tables; the scene, its tool and
  /// RunState are not changed. A ray whose launch, and every surface it met or could meet,
  /// are as they were at the previous trace is drawn from what that trace
  /// kept. The canvas is left with the copy pen in its last ray's colour,
  /// solid.
  void Draw(scene::Workbench& work, platform::Canvas& canvas);

  /// Drops what the previous trace kept: the next Draw steps every ray.
  void Forget();

  /// The hits of every light's ray as the last Draw traced them, as a
  /// LeavingRays observer of a fast run reports them (path i is ray i's, and
  /// every ray went to its end), so FindImages finds the fast run's images.
  const std::vector<LightPath>& Paths() const;

  /// How many rays the last Draw stepped anew (the others came from the
  /// previous trace).
  int32_t SteppedRays() const;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace optics
