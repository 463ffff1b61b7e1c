// The image markers a run leaves on the picture where the rays of one object
// point meet again (optics/ray_images.h): a small cross in the lights' colour
// with "real image" beside it, or a dashed cross (the dotted pen) with
// "virtual image". Like the rays, the markers stay until the next ReDraw.
#pragma once

#include <optional>
#include <vector>

#include "optics/ray_images.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace render {

inline constexpr const char* kRealImageText = "real image";
inline constexpr const char* kVirtualImageText = "virtual image";

/// Draws one marker per image, in the colour of the image's first light, at
/// the image's point converted to surface pixels. Leaves the pen solid.
void DrawImageMarkers(platform::Canvas& canvas, const scene::Scene& s,
                      const std::vector<optics::RayImage>& images);

/// Run with the image markers: the run as optics::Run makes it
/// (options.Observer, if any, watches it too), the predictions' readouts,
/// then, when every ray was traced to its end, the images of the lights'
/// groups, drawn and returned. A stopped
/// run, or Run pressed while a run waits (the waiting run starts afresh and
/// marks its own images), marks and returns nothing.
std::vector<optics::RayImage> RunAndMarkImages(scene::Workbench& wb, platform::Canvas& canvas,
                                               platform::Shell& shell,
                                               const optics::RunOptions& options = {});

/// The window's Run: optics::RunRecorded (the run with its ledger and its
/// record; when a source sends light of wavelengths, on the scene repainted
/// first, as such rays add to the rays already drawn), the predictions'
/// readouts, then the image markers, drawn on the canvas and kept with the
/// record, with one ledger row per image after the rays' rows. Nothing when a
/// run was waiting (that run starts afresh and is recorded by its own caller).
std::optional<optics::RecordedRun> RunRecordedWithImages(scene::Workbench& wb,
                                                         platform::Canvas& canvas,
                                                         platform::Shell& shell,
                                                         const optics::RunOptions& options = {});

}  // namespace render
