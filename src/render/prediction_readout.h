// The readout a run leaves beside each prediction of the scene: how far the
// predicted first leg is off the real ray's, "off by 4.2°", in the
// prediction's colour near the end of its first leg. Like the rays, the
// readouts stay until the next ReDraw; a scene whose rays are hidden gets none.
#pragma once

#include <string>
#include <vector>

#include "optics/traced_run.h"
#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

/// The readout's gap (surface pixels) right of and above the end of the
/// prediction's first leg.
inline constexpr int kReadoutGap = 6;
/// The readout's font size, that of the image markers' words.
inline constexpr int kReadoutFontSize = 8;

/// One prediction's readout: its text's top-left corner (surface pixels), the
/// text and its colour.
struct PredictionReadout {
  int X = 0, Y = 0;
  std::string Text;
  platform::TColor Color = 0;
};

/// The readouts of the scene's predictions against `run` (optics::OffsetOfPrediction
/// of each one's first leg), measured with the canvas's text size: none while
/// the rays are hidden, none for a prediction the run has no light's ray to
/// compare with. The text stands kReadoutGap right of and above the first
/// leg's end, moved back onto the surface where it would leave it.
std::vector<PredictionReadout> PredictionReadouts(const scene::Scene& s,
                                                  const optics::TracedRun& run,
                                                  platform::Canvas& canvas, char decimalSeparator);

/// Draws PredictionReadouts on the canvas (clear brush); pen, brush and font
/// are left as they were.
void DrawPredictionReadouts(const scene::Scene& s, const optics::TracedRun& run,
                            platform::Canvas& canvas, char decimalSeparator);

/// The first legs of the rays the scene's lights launch, as a run that holds
/// only each ray's launch: what a prediction is compared with when the rays
/// were traced without a record (live rays).
optics::TracedRun FirstLegsOf(const scene::Scene& s);

}  // namespace render
