// The walk's actions over several instruments at once, the editing keys, the
// measuring tool, live rays, the ray table, the exported picture and the
// zoom; see walk.h. As in walk.cpp each does what the window's handler does.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "editor/editing_keys.h"
#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "editor/selection_commands.h"
#include "optics/ledger_text.h"
#include "optics/run_control.h"
#include "platform/headless.h"
#include "platform/message_text.h"
#include "project/project_file.h"
#include "render/hit_readout.h"
#include "render/image_markers.h"
#include "render/picture.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "walk.h"
#include "walk_checks.h"

namespace soak {

namespace {

using editor::MouseButton;

std::string Num(int64_t v) {
  return std::to_string(v);
}

/// The scene as its file holds it: what a trace depends on.
std::string SceneText(const scene::Scene& s) {
  const project::WriteResult w = project::WriteExperiment(s, scene::LightGroups{}, '.');
  return w.Ok ? w.Bytes : "(cannot be written: " + w.Message + ")";
}

/// The arrows move by one pixel, with Shift by ten; [ and ] turn by one
/// degree, with Shift by fifteen.
constexpr int kNudge = 1, kShiftNudge = 10;
constexpr int kTurn = 1, kShiftTurn = 15;

}  // namespace

// ---- Several instruments

void Walk::ShiftClick() {
  // Mostly with the arrow, as people select; now and then with another tool.
  if (Chance(0.85)) {
    wb_.scene.Tool = scene::tlSelect;
    Log("tool 0");
  }
  const Point p = Chance(0.8) ? InstrumentPoint() : TargetPoint();
  const Point q = Chance(0.75) ? p : Point{p.x + Range(-150, 150), p.y + Range(-150, 150)};
  std::vector<MouseEvent> events = LeftDrag({std::clamp(p.x, 0, 799), std::clamp(p.y, 0, 599)}, q);
  if (q.x == p.x && q.y == p.y) events = {events.front(), events.back()};
  for (MouseEvent& e : events) e.mods.shift = e.button == MouseButton::Left || Chance(0.5);
  StartGesture(std::move(events));
}

void Walk::RubberBand() {
  wb_.scene.Tool = scene::tlSelect;
  Log("tool 0");
  const Point p = AnyPoint();
  const Point q = Chance(0.8)   ? Point{p.x + Range(-400, 400), p.y + Range(-300, 300)}
                  : Chance(0.5) ? AnyPoint()
                                : Point{Range(-3000, 3800), Range(-3000, 3600)};
  std::vector<MouseEvent> events = LeftDrag(p, q);
  const bool adding = Chance(0.4);
  for (MouseEvent& e : events)
    e.mods.shift = adding && (e.type == MouseEvent::Press || Chance(0.8));
  StartGesture(std::move(events));
}

void Walk::SelectAll() {
  editor::SelectAll(wb_, canvas_);
  AfterChange(editor::LiveChange::Repaint);
}

// ---- The editing keys

void Walk::Nudge() {
  if (!editor::NudgeSelection(wb_, canvas_, keyDx_, keyDy_)) return;
  editor::RecordKeyStep(wb_, editor::kStepNudge, keyRepeat_);
  AfterChange(editor::LiveChange::Properties);
}

void Walk::Turn() {
  if (!editor::TurnSelection(wb_, canvas_, keyDx_)) return;
  editor::RecordKeyStep(wb_, editor::kStepTurn, keyRepeat_);
  AfterChange(editor::LiveChange::Properties);
}

void Walk::ArrowKey() {
  const int step = Chance(0.3) ? kShiftNudge : kNudge;
  static const int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  const auto& d = kDirections[Below(4)];
  keyDx_ = d[0] * step;
  keyDy_ = d[1] * step;
  keyRepeat_ = false;
  Log("arrow " + Num(keyDx_) + "," + Num(keyDy_));
  Nudge();
}

void Walk::HoldArrowKey() {
  const int step = Chance(0.3) ? kShiftNudge : kNudge;
  static const int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  const auto& d = kDirections[Below(4)];
  HoldKey(&Walk::Nudge, "arrow", d[0] * step, d[1] * step);
}

void Walk::TurnKey() {
  const int degrees = (Chance(0.5) ? 1 : -1) * (Chance(0.3) ? kShiftTurn : kTurn);
  if (Chance(0.3)) return HoldKey(&Walk::Turn, degrees > 0 ? "[" : "]", degrees, 0);
  keyDx_ = degrees;
  keyRepeat_ = false;
  Log(degrees > 0 ? "[" : "]");
  Turn();
}

void Walk::Escape() {
  // The readout's marks go first, then what the editor has in progress, then
  // its selection.
  if (inspector_.Marked()) {
    Log("marks cleared");
    inspector_.Mark(wb_, canvas_, std::nullopt, separator_);
    return;
  }
  editor::EscapeKey(wb_, canvas_, shell_);
  AfterChange(editor::LiveChange::Properties);
}

void Walk::Grid() {
  if (Chance(0.5)) {
    wb_.scene.ShowGrid = !wb_.scene.ShowGrid;
    Log(wb_.scene.ShowGrid ? "grid on" : "grid off");
    render::ReDraw(wb_.scene, canvas_);
    AfterChange(editor::LiveChange::Properties);
  } else {
    wb_.scene.SnapToGrid = !wb_.scene.SnapToGrid;
    Log(wb_.scene.SnapToGrid ? "snap to grid on" : "snap to grid off");
  }
}

// ---- Measuring

void Walk::Measure() {
  wb_.scene.Tool = editor::tlMeasure;
  Log("tool " + Num(editor::tlMeasure));
  const Point p = Chance(0.5) ? HandlePoint() : TargetPoint();
  const Point q = Chance(0.6)    ? InstrumentPoint()
                  : Chance(0.95) ? Point{p.x + Range(-300, 300), p.y + Range(-300, 300)}
                                 : p;
  std::vector<MouseEvent> events =
      LeftDrag({std::clamp(p.x, 0, 799), std::clamp(p.y, 0, 599)}, Reachable(q));
  const bool shift = Chance(0.5);
  for (MouseEvent& e : events) e.mods.shift = shift && Chance(0.9);
  StartGesture(std::move(events));
}

// ---- Live rays and the ray table

void Walk::LiveRaysButton() {
  liveOn_ = !liveOn_;
  Log(liveOn_ ? "live rays on" : "live rays off");
  AfterChange(liveOn_ ? editor::LiveChange::LiveRaysOn : editor::LiveChange::LiveRaysOff);
}

void Walk::AfterChange(editor::LiveChange change) {
  if (!fault_.empty()) return;
  const editor::LiveAction action =
      editor::LiveActionFor(change, editor::LiveStateOf(wb_, liveOn_));
  if (action == editor::LiveAction::None) return;
  // The live picture is only a picture: the experiment, the editor's words
  // and modes, the run's flags and tables' counts stay as the command left them.
  const scene::Experiment experiment = scene::TakeExperiment(wb_.scene);
  const scene::Scene before = wb_.scene;
  const scene::EditorWords words = wb_.words;
  const scene::RunControl run = wb_.run;
  live_.Apply(action, wb_, canvas_, shell_);
  const scene::Scene& s = wb_.scene;
  if (scene::TakeExperiment(s) != experiment) {
    return SetFault("the live picture changed the experiment: " +
                    ExperimentDifference(experiment, scene::TakeExperiment(s), separator_));
  }
  if (s.Tool != before.Tool || s.SelKind != before.SelKind || s.PlaceMode != before.PlaceMode ||
      s.DragMode != before.DragMode || s.RunState != before.RunState ||
      s.ClipKind != before.ClipKind || s.FileName != before.FileName) {
    return SetFault("the live picture changed the tool, selection, modes or run state");
  }
  if (words.PrevX != wb_.words.PrevX || words.PrevY != wb_.words.PrevY ||
      words.AnchorX != wb_.words.AnchorX || words.AnchorY != wb_.words.AnchorY ||
      words.HandleIndex != wb_.words.HandleIndex ||
      words.IgnoreNextMove != wb_.words.IgnoreNextMove) {
    return SetFault("the live picture changed the editor's words");
  }
  if (run.Running != wb_.run.Running || run.EndRequested != wb_.run.EndRequested ||
      run.RestartRequested != wb_.run.RestartRequested) {
    return SetFault("the live picture changed the run's flags");
  }
  if (action == editor::LiveAction::Retrace) {
    const int32_t stepped = live_.Trace().SteppedRays();
    // One ray per light and one per ray of each point source (each once per
    // wavelength of white light), as the table holds them.
    int64_t sent = 0;
    for (int32_t i = 0; i < wb_.scene.Lights.Count; ++i) {
      sent += scene::WavelengthCount(wb_.scene.Lights.Items[i].Spectrum);
    }
    for (int32_t j = 0; j < wb_.scene.PointSources.Count; ++j) {
      sent += int64_t{scene::SourceRayCount(wb_.scene.PointSources.Items[j])} *
              scene::WavelengthCount(wb_.scene.PointSources.Items[j].Spectrum);
    }
    // A beam splitter, or partial reflections, add the parts they split
    // off, up to the run's cap of branches.
    if (wb_.scene.Fresnel || wb_.scene.BeamSplitters.Count > 0) sent += optics::kMaxBranches;
    const auto rays = static_cast<int32_t>(std::min<int64_t>(sent, scene::kMaxRays));
    if (stepped < 0 || stepped > rays) {
      return SetFault("a live trace stepped " + Num(stepped) + " rays of " + Num(rays) +
                      " rays of its lights and point sources");
    }
    if (Chance(0.3)) CheckLiveTrace();
    if (tableShown_) FillRayTableFromLiveRays();
  }
}

void Walk::CheckLiveTrace() {
  // A trace that steps only the rays a change can have reached draws what a
  // trace of every ray draws.
  traceWork_->scene = wb_.scene;
  HashCanvas kept, fresh;
  checkTrace_.Trace(*traceWork_, kept.Width(), kept.Height());
  render::DrawLivePicture(kept, checkTrace_);
  const int32_t stepped = checkTrace_.SteppedRays();
  optics::LiveTrace anew;
  traceWork_->scene = wb_.scene;
  anew.Trace(*traceWork_, fresh.Width(), fresh.Height());
  render::DrawLivePicture(fresh, anew);
  if (kept.hash != fresh.hash || kept.calls != fresh.calls) {
    SetFault("a live trace that kept " + Num(wb_.scene.Lights.Count - stepped) +
             " rays of the previous one draws otherwise than a fresh trace (" + Num(kept.calls) +
             " and " + Num(fresh.calls) + " drawing calls)");
  }
}

void Walk::FillRayTableFromLiveRays() {
  if (!tableShown_ || !liveOn_) return;
  // The table of the live picture is a fast run's, on a copy that draws nowhere.
  auto copy = std::make_unique<scene::Workbench>(wb_);
  platform::NullCanvas nowhere;
  platform::HeadlessShell quiet;
  if (auto run = render::RunRecordedWithImages(*copy, nowhere, quiet)) LoadTrace(std::move(*run));
}

void Walk::LoadTrace(optics::RecordedRun run) {
  const std::string fault = LedgerFault(wb_.scene, run.Rows);
  if (!fault.empty()) return SetFault(fault);
  inspector_.Load(wb_, std::move(run));
}

void Walk::RayTable() {
  const auto rows = static_cast<int64_t>(inspector_.Rows().size());
  std::optional<size_t> got;
  std::string what;
  switch (Below(8)) {
    case 0:
      tableShown_ = !tableShown_;
      Log(tableShown_ ? "ray table shown" : "ray table hidden");
      if (tableShown_) FillRayTableFromLiveRays();
      return;
    case 1:
      what = "step back";
      got = inspector_.StepBack(wb_, canvas_, separator_);
      break;
    case 2:
    case 3:
      what = "step forward";
      got = inspector_.StepForward(wb_, canvas_, separator_);
      break;
    case 4:
      Log("show all");
      inspector_.ShowAll(wb_, canvas_, separator_);
      return;
    case 5: {
      // A click on a row of the table (or beyond its last one).
      const auto row = rows == 0 || Chance(0.1)
                           ? std::optional<size_t>()
                           : std::optional<size_t>(static_cast<size_t>(
                                 Below(static_cast<int>(std::min<int64_t>(rows, 1 << 30)))));
      Log("row " + (row ? Num(static_cast<int64_t>(*row)) : std::string("none")) + " clicked");
      inspector_.Mark(wb_, canvas_, row, separator_);
      return;
    }
    case 6: {
      // A press near a drawn piece of a ray: where a row's piece ends, or began.
      if (rows == 0 || !tableShown_) return;
      const optics::LedgerRow& r = inspector_.Rows()[Below(static_cast<int>(rows))];
      int x = 0, y = 0;
      if (Chance(0.5)) {
        render::SurfacePixel(wb_.scene, r.ToX, r.ToY, x, y);
      } else {
        render::SurfacePixel(wb_.scene, r.FromX, r.FromY, x, y);
      }
      x = std::clamp(x + Range(-2, 2), 0, 799);
      y = std::clamp(y + Range(-2, 2), 0, 599);
      StartGesture({{MouseEvent::Press, MouseButton::Left, x, y},
                    {MouseEvent::Release, MouseButton::Left, x, y}});
      return;
    }
    default: {
      // Export of the table, or a copy of its rows: every cell written out.
      Log("ray table exported");
      const std::string csv = optics::LedgerCsv(inspector_.Rows());
      const auto lines = std::count(csv.begin(), csv.end(), '\n');
      if (lines != rows + 1) {
        SetFault("the ray table's export of " + Num(rows) + " rows has " + Num(lines) + " lines");
      }
      for (const optics::LedgerRow& row : inspector_.Rows()) {
        for (int c = 0; c < optics::kLedgerColumnCount; ++c) {
          optics::LedgerCell(row, static_cast<optics::LedgerColumn>(c), separator_);
        }
      }
      return;
    }
  }
  Log(what + ": " + (got ? "row " + Num(static_cast<int64_t>(*got)) : std::string("nothing")));
  if (got && (*got >= inspector_.Rows().size() || inspector_.Marked() != got ||
              inspector_.Limit() != got)) {
    SetFault(what + " gave row " + Num(static_cast<int64_t>(*got)) + " of " + Num(rows) +
             " rows, the marked one and the last drawn not being it");
  }
}

// ---- The picture and the view

void Walk::ExportPicture() {
  // As the export does it: the scene, the rays of a fast run, the readout's
  // marks over them; twice the same picture.
  render::PictureOptions options;
  options.palette = Chance(0.5) ? render::Palette::Screen : render::Palette::Paper;
  options.withRays = Chance(0.8);
  const auto marked = inspector_.Marked();
  if (marked && inspector_.Showable(wb_) && *marked < inspector_.Rows().size()) {
    const optics::LedgerRow row = inspector_.Rows()[*marked];
    options.overlay = [this, row](platform::Canvas& c) {
      render::DrawHitReadout(wb_.scene, c, row, separator_);
    };
  }
  Log(std::string("export picture") + (options.withRays ? " with rays" : "") +
      (options.overlay ? " and marks" : ""));
  const std::string before = SceneText(wb_.scene);
  HashCanvas first, second;
  render::DrawPicture(wb_.scene, first, options);
  render::DrawPicture(wb_.scene, second, options);
  if (first.hash != second.hash || first.calls != second.calls) {
    return SetFault("two exports of the same scene draw differently (" + Num(first.calls) +
                    " and " + Num(second.calls) + " drawing calls)");
  }
  if (SceneText(wb_.scene) != before) SetFault("exporting the picture changed the scene");
}

void Walk::ZoomView() {
  const app::Zoom was = zoom_;
  // The viewport point the zoom keeps under it: the pointer, or the middle.
  const double vx = Uniform(0, 1000), vy = Uniform(0, 700);
  switch (Below(6)) {
    case 0:
      zoom_ = app::ZoomStepIn(zoom_);
      break;
    case 1:
      zoom_ = app::ZoomStepOut(zoom_);
      break;
    case 2:
      zoom_ = app::ZoomStepForPercent(Chance(0.9) ? Range(1, 900) : Range(-100000, 100000));
      break;
    case 3:
      zoom_ = app::FitZoom(Range(-10, 3000), Range(-10, 2000), 800, 600);
      break;
    case 4:
      pixelRatio_ = Chance(0.5) ? 1 : Chance(0.5) ? 2 : 1.25;
      break;
    default:
      zoom_ = {};
      break;
  }
  Log("zoom " + Num(zoom_.numerator) + "/" + Num(zoom_.denominator) + " at ratio " +
      std::to_string(pixelRatio_));
  if (zoom_ < app::kSmallestZoom || app::kLargestZoom < zoom_ || zoom_.denominator <= 0) {
    return SetFault("the zoom is " + Num(zoom_.numerator) + "/" + Num(zoom_.denominator));
  }
  const app::ViewMapping old(was, pixelRatio_, scroll_);
  const app::ViewMapping now(zoom_, pixelRatio_);
  // Every surface pixel is shown: the widget's last whole pixel begins on
  // the surface and its far edge lies at or beyond the surface's.
  const int w = now.WidgetLength(800), h = now.WidgetLength(600);
  const app::SurfacePixel inside = now.WidgetToSurface(w - 1, h - 1);
  const app::SurfacePixel edge = now.WidgetToSurface(w, h);
  if (inside.x > 799 || inside.y > 599 || edge.x < 800 || edge.y < 600) {
    return SetFault("at zoom " + Num(zoom_.numerator) + "/" + Num(zoom_.denominator) +
                    " the widget of " + Num(w) + " by " + Num(h) + " shows surface pixels to " +
                    Num(inside.x) + "," + Num(inside.y) + ", its edge at " + Num(edge.x) + "," +
                    Num(edge.y));
  }
  // The surface point under the viewport point stays under it, but for the
  // whole logical pixel the new scroll offsets are rounded to.
  const app::SurfacePixel under = old.ViewportToSurface(vx, vy);
  scroll_ = old.ScrollKeeping(vx, vy, zoom_);
  const app::SurfacePixel after =
      app::ViewMapping(zoom_, pixelRatio_, scroll_).ViewportToSurface(vx, vy);
  const int slack = 1 + (zoom_.denominator + zoom_.numerator - 1) / zoom_.numerator;
  if (std::abs(after.x - under.x) > slack || std::abs(after.y - under.y) > slack) {
    SetFault("zooming from " + Num(was.numerator) + "/" + Num(was.denominator) + " to " +
             Num(zoom_.numerator) + "/" + Num(zoom_.denominator) + " moves surface pixel " +
             Num(under.x) + "," + Num(under.y) + " from under the pointer to " + Num(after.x) +
             "," + Num(after.y));
  }
  // The scroll bars keep the widget in view.
  scroll_ = {std::clamp(scroll_.x, 0, std::max(0, w - 1000)),
             std::clamp(scroll_.y, 0, std::max(0, h - 700))};
}

}  // namespace soak
