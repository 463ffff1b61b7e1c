// The predictions' readouts after a run; see prediction_readout.h.
#include "render/prediction_readout.h"

#include <algorithm>
#include <memory>

#include "geometry/plane_geometry.h"
#include "optics/prediction_offset.h"
#include "optics/ray_launch.h"
#include "scene/workbench.h"

namespace render {

namespace {

void UseReadoutFont(platform::Canvas& canvas, platform::TColor color) {
  platform::TFont font;
  font.Size = kReadoutFontSize;
  font.Color = color;
  canvas.Font = font;
}

}  // namespace

std::vector<PredictionReadout> PredictionReadouts(const scene::Scene& s,
                                                  const optics::TracedRun& run,
                                                  platform::Canvas& canvas, char decimalSeparator) {
  std::vector<PredictionReadout> out;
  if (s.HideRays) return out;
  const platform::TFont kept = canvas.Font;
  const int32_t count = std::clamp(s.Predictions.Count, 0, scene::kMaxPerKind);
  for (int32_t i = 0; i < count; ++i) {
    const scene::TPredictionRec& p = s.Predictions.Items[i];
    if (p.Vertices.size() < 2) continue;
    const scene::VertexPoint &a = p.Vertices[0], &b = p.Vertices[1];
    const auto offset = optics::OffsetOfPrediction(s, run, a.X, a.Y, b.X, b.Y);
    if (!offset) continue;
    PredictionReadout r;
    r.Text = optics::OffByText(offset->Degrees, decimalSeparator);
    r.Color = scene::ColorOf(p);
    UseReadoutFont(canvas, r.Color);
    const int width = canvas.TextWidth(r.Text), height = canvas.TextHeight(r.Text);
    r.X = geometry::ToPixel(b.X) + kReadoutGap;
    r.Y = geometry::ToPixel(b.Y) - kReadoutGap - height;
    r.X = std::max(0, std::min(r.X, canvas.Width() - width));
    r.Y = std::max(0, std::min(r.Y, canvas.Height() - height));
    out.push_back(std::move(r));
  }
  canvas.Font = kept;
  return out;
}

void DrawPredictionReadouts(const scene::Scene& s, const optics::TracedRun& run,
                            platform::Canvas& canvas, char decimalSeparator) {
  const std::vector<PredictionReadout> readouts =
      PredictionReadouts(s, run, canvas, decimalSeparator);
  if (readouts.empty()) return;
  const platform::TFont font = canvas.Font;
  const platform::TBrush brush = canvas.Brush;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
  for (const PredictionReadout& r : readouts) {
    UseReadoutFont(canvas, r.Color);
    canvas.TextOut(r.X, r.Y, r.Text);
  }
  canvas.Font = font;
  canvas.Brush = brush;
}

optics::TracedRun FirstLegsOf(const scene::Scene& s) {
  optics::TracedRun run;
  if (s.Predictions.Count <= 0) return run;
  // A workbench of its own: the launch writes the run's tables.
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  optics::LaunchRays(*wb);
  for (int32_t i = 0; i < wb->sim.RayCount; ++i) {
    optics::RayPath path;
    path.Launch = wb->sim.Rays[static_cast<size_t>(i)];
    run.Rays.push_back(std::move(path));
  }
  return run;
}

}  // namespace render
