// The image markers and the run that leaves them; see image_markers.h.
#include "render/image_markers.h"

#include <cmath>
#include <string>

#include "geometry/plane_geometry.h"
#include "optics/last_passes.h"
#include "render/detector_totals.h"
#include "render/prediction_readout.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

namespace render {

namespace {

/// Half the size of a marker's cross (pixels) and where its text starts.
constexpr int kCrossReach = 5;
constexpr int kTextGap = 4;
constexpr int kMarkerFontSize = 8;
/// A marker further off the surface than this (pixels) cannot show and is
/// skipped, so that its pixel arithmetic stays within int.
constexpr double kFarOff = 1e6;

/// Whether a source sends light of wavelengths, whose rays add to what the
/// surface shows rather than paint over it.
bool SendsWavelengths(const scene::Scene& s) {
  for (int32_t i = 0; i < s.Lights.Count; ++i) {
    if (s.Lights.Items[i].Spectrum.Mode != scene::ColorMode::Rgb) return true;
  }
  for (int32_t j = 0; j < s.PointSources.Count; ++j) {
    if (s.PointSources.Items[j].Spectrum.Mode != scene::ColorMode::Rgb) return true;
  }
  return false;
}

}  // namespace

void DrawImageMarkers(platform::Canvas& canvas, const scene::Scene& s,
                      const std::vector<optics::RayImage>& images) {
  const optics::RayImage* previous = nullptr;
  for (const optics::RayImage& image : images) {
    // The marker takes the colour of the source of the group's rays, its
    // text that of the source's lamp.
    platform::TColor color = platform::clWhite, lamp = platform::clWhite;
    if (image.SourceKind == scene::tlPointSource) {
      if (image.SourceIndex < 0 || image.SourceIndex >= s.PointSources.Count) continue;
      const scene::TPointSourceRec& source = s.PointSources.Items[image.SourceIndex];
      color = scene::ColorOf(source);
      lamp = scene::LampColor(source.Spectrum, color);
    } else {
      // The light the group's first ray came from; Light numbers the traced
      // rays, which differ from the lights once a white light sends several.
      const int32_t light = image.SourceIndex >= 0 ? image.SourceIndex : image.Light;
      if (light < 0 || light >= s.Lights.Count) continue;
      color = scene::ColorOf(s.Lights.Items[light]);
      lamp = scene::LampColor(s.Lights.Items[light].Spectrum, color);
    }
    // An image of one wavelength is marked in that wavelength's colour, so
    // that the row of a lens's chromatic aberration reads as a spectrum; the
    // row's crosses lie a few pixels apart, so only its first is labelled.
    bool labelled = true;
    if (image.Wavelength > 0) {
      color = scene::WavelengthColor(image.Wavelength);
      labelled =
          !(previous && previous->Wavelength > 0 && previous->SourceKind == image.SourceKind &&
            previous->SourceIndex == image.SourceIndex && previous->Kind == image.Kind);
    } else {
      lamp = color;
    }
    previous = &image;
    const double sx = scene::ToSurfaceX(s, image.X), sy = scene::ToSurfaceY(s, image.Y);
    if (!(std::fabs(sx) < kFarOff && std::fabs(sy) < kFarOff)) continue;
    const int x = geometry::ToPixel(sx);
    const int y = geometry::ToPixel(sy);
    const bool real = image.Kind == optics::ImageKind::Real;

    canvas.Pen.Mode = platform::PenMode::pmCopy;
    canvas.Pen.Color = color;
    canvas.Pen.Style = real ? platform::PenStyle::psSolid : platform::PenStyle::psDot;
    // Diagonal strokes, so that a marker on an axis stays visible; the end
    // points are one beyond the cross because a line-to leaves its end out.
    canvas.MoveTo(x - kCrossReach, y - kCrossReach);
    canvas.LineTo(x + kCrossReach + 1, y + kCrossReach + 1);
    canvas.MoveTo(x + kCrossReach, y - kCrossReach);
    canvas.LineTo(x - kCrossReach - 1, y + kCrossReach + 1);
    canvas.Pen.Style = platform::PenStyle::psSolid;

    if (!labelled) continue;
    platform::TFont font;
    font.Size = kMarkerFontSize;
    font.Color = lamp;
    canvas.Font = font;
    canvas.Brush.Style = platform::BrushStyle::bsClear;
    // Above the cross's right arm, off an axis through the point.
    const std::string text = real ? kRealImageText : kVirtualImageText;
    canvas.TextOut(x + kCrossReach + kTextGap, y - kCrossReach - canvas.TextHeight(text), text);
  }
}

std::vector<optics::RayImage> RunAndMarkImages(scene::Workbench& wb, platform::Canvas& canvas,
                                               platform::Shell& shell,
                                               const optics::RunOptions& options) {
  if (wb.run.Running) {
    // Called from the wait of a run below: that run starts afresh and marks.
    RunOnCanvas(wb, canvas, shell, options);
    return {};
  }
  optics::LeavingRays leaving;
  optics::ObserverPair both(leaving, options.Observer);
  optics::RunOptions watched = options;
  watched.Observer = &both;
  RunOnCanvas(wb, canvas, shell, watched);
  DrawPredictionReadouts(wb.scene, FirstLegsOf(wb.scene), canvas, shell.DecimalSeparator());
  if (!leaving.Complete(wb.sim.RayCount)) return {};
  std::vector<optics::RayImage> images = optics::FindImages(wb.scene, leaving.Paths());
  DrawImageMarkers(canvas, wb.scene, images);
  if (wb.scene.Detectors.Count > 0) {
    DrawDetectorTotals(canvas, wb.scene, optics::ReadDetectors(wb.scene, leaving.Paths()),
                       shell.DecimalSeparator());
  }
  return images;
}

std::optional<optics::RecordedRun> RunRecordedWithImages(scene::Workbench& wb,
                                                         platform::Canvas& canvas,
                                                         platform::Shell& shell,
                                                         const optics::RunOptions& options) {
  // Light drawn again over the last run's would grow brighter: the rays of
  // wavelengths are drawn on the scene without the rays before them.
  if (!wb.run.Running && SendsWavelengths(wb.scene)) ReDraw(wb.scene, canvas);
  optics::LastPasses leaving;
  optics::ObserverPair both(leaving, options.Observer);
  optics::RunOptions watched = options;
  watched.Observer = &both;
  CanvasPieces drawing(canvas);
  std::optional<optics::RecordedRun> run = optics::RunRecorded(wb, drawing, shell, watched);
  if (!run) return run;
  // Each prediction's offset from the real first leg, which even a stopped
  // run has traced; nothing while the rays are hidden.
  DrawPredictionReadouts(wb.scene, run->Trace, canvas, shell.DecimalSeparator());
  if (!leaving.Complete(wb.sim.RayCount)) return run;
  run->Images = optics::FindImages(wb.scene, leaving.Paths());
  DrawImageMarkers(canvas, wb.scene, run->Images);
  if (wb.scene.Detectors.Count > 0) {
    DrawDetectorTotals(canvas, wb.scene, optics::ReadDetectors(wb.scene, run->Trace),
                       shell.DecimalSeparator());
  }
  optics::AppendImageRows(run->Rows, run->Images, run->Trace.PieceCount());
  return run;
}

}  // namespace render
