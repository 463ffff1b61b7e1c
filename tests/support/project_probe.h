// Probes that feed untrusted project bytes through the reader, the writer,
// the renderer and a fast run, and report the first broken promise as text.
// Shared by the fuzz targets (which abort on a report) and the replay tests
// (which expect none). Header-only, so that the fuzz build needs no test
// library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optics/run_control.h"
#include "platform/canvas.h"
#include "platform/headless.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "scene/scene.h"
#include "scene/workbench.h"

namespace testing_support {

/// A drawing surface that only counts what is drawn on it.
class CountingCanvas : public platform::Canvas {
 public:
  void LineTo(int x, int y) override {
    ++calls;
    PenX = x;
    PenY = y;
  }
  void Rectangle(int, int, int, int) override { ++calls; }
  void Ellipse(int, int, int, int) override { ++calls; }
  void Arc(int, int, int, int, int, int, int, int) override { ++calls; }
  void TextOut(int, int, const std::string&) override { ++calls; }
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 8; }
  int TextHeight(const std::string&) override { return 16; }
  int Width() const override { return 800; }
  int Height() const override { return 600; }

  int64_t calls = 0;
};

/// A window whose "Slow to Run" button is up: every run is a fast run, and a
/// wait of any kind is a fault.
class FastRunShell : public platform::HeadlessShell {
 public:
  void ProcessMessages() override { ++waits; }
  void RefreshSurface() override { ++waits; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  int64_t waits = 0;
  std::vector<std::string> messages;
};

/// A scene as the window holds it before Open empties it.
inline scene::Scene StartScene() {
  scene::Scene s;
  s.Scale = 1;
  s.SlowDelay = 100;
  return s;
}

/// What no reading may leave behind, whether it succeeded or stopped.
inline std::string SceneFault(const scene::Scene& s, const project::ReadResult& r) {
  int32_t counts[] = {s.Lights.Count,           s.Quadrates.Count,       s.Triangles.Count,
                      s.ConvergingLenses.Count, s.DivergingLenses.Count, s.ConvexMirrors.Count,
                      s.ConcaveMirrors.Count,   s.PlaneMirrors.Count,    s.Lines.Count,
                      s.Remarks.Count};
  for (int32_t c : counts) {
    if (c < 0 || c > scene::kMaxPerKind) return "a list count outside 0..1000";
  }
  if (s.Scale < 1) return "a scale below 1, which the conversions divide by";
  if (!r.Ok && r.Message.empty()) return "a failed reading without a message";
  if (!r.Ok && !s.Intro.empty()) return "an introduction kept from a failed reading";
  return {};
}

/// What no group that a reading restored may hold: a light outside the list,
/// one light twice, too few or too many lights.
inline std::string GroupsFault(const scene::Scene& s, const scene::LightGroups& groups) {
  if (groups.Count < 0 || groups.Count > scene::LightGroups::kCapacity) return "a group count";
  std::vector<bool> taken(scene::kMaxPerKind, false);
  for (int32_t k = 0; k < groups.Count; ++k) {
    const scene::LightGroup& g = groups.Items[k];
    if (g.Layout.Count < scene::kMinGroupRays || g.Layout.Count > scene::kMaxGroupRays) {
      return "a group of too few or too many lights";
    }
    for (int32_t j = 0; j < g.Layout.Count; ++j) {
      const int32_t i = g.Index[j];
      if (i < 0 || i >= s.Lights.Count || taken[i])
        return "a group light outside the list or twice";
      if (!(s.Lights.Items[i] == g.Written[j])) return "a group that does not hold its lights";
      taken[i] = true;
    }
  }
  return {};
}

/// Reads bytes as a JSON experiment (format 2) into an emptied scene and
/// checks what it leaves. A refusal must leave the scene and the groups as
/// they were; a document that was read must save as format 2 to a document
/// that reads back to the same bytes, with the same groups, and save as
/// format 1 when it keeps no group.
inline std::string JsonReadProbe(const std::string& bytes) {
  scene::Scene s = StartScene();
  scene::ClearQj(s);
  scene::LightGroups groups;
  const project::ReadResult r = project::ReadProjectJson(bytes, s, &groups);
  if (std::string fault = SceneFault(s, r); !fault.empty()) return "reading left " + fault;
  if (!r.Ok) {
    if (scene::InstrumentCount(s) != 0 || groups.Count != 0) return "a refused document half-read";
    return {};
  }
  if (std::string fault = GroupsFault(s, groups); !fault.empty()) return "reading left " + fault;

  const project::WriteResult written = project::WriteProjectJson(s, groups);
  if (!written.Ok) return "a read document that the writer refuses: " + written.Message;
  scene::Scene again = StartScene();
  scene::ClearQj(again);
  scene::LightGroups againGroups;
  const project::ReadResult r2 = project::ReadProject(written.Bytes, again, &againGroups);
  if (!r2.Ok) return "a saved document does not open again: " + r2.Message;
  if (againGroups.Count != groups.Count) return "a saved document loses groups";
  if (project::WriteProjectJson(again, againGroups).Bytes != written.Bytes) {
    return "saving a reopened document changes its bytes";
  }
  const project::WriteResult lines =
      project::WriteProjectAs(project::ProjectFormat::Lines, s, groups, '.');
  const bool linesHold = groups.Count == 0 && project::TooManyForLines(s).empty();
  if (lines.Ok != linesHold) {
    return "format 1 refuses what it holds, or holds a group or more than 30 of a kind";
  }
  return {};
}

/// Reads bytes into an emptied scene and checks what it leaves. When the file
/// was read, also checks that saving is stable: what Save writes opens again,
/// and saving that gives the same bytes, with either decimal separator.
inline std::string ReadProbe(const std::string& bytes) {
  scene::Scene s = StartScene();
  scene::ClearQj(s);
  const project::ReadResult r = project::ReadProject(bytes, s);
  if (std::string fault = SceneFault(s, r); !fault.empty()) return "reading left " + fault;
  if (!r.Ok) return {};
  if (project::IsJsonDocument(bytes)) {
    if (std::string fault = JsonReadProbe(bytes); !fault.empty()) return fault;
  }

  const project::WriteResult written = project::WriteExperiment(s, {}, '.');
  if (!written.Ok) return "a read project that the writer refuses: " + written.Message;
  const std::string& saved = written.Bytes;
  for (char separator : {'.', ','}) {
    scene::Scene again = StartScene();
    scene::ClearQj(again);
    const project::ReadResult r2 = project::ReadProject(
        separator == '.' ? saved : project::WriteExperiment(s, {}, separator).Bytes, again);
    if (!r2.Ok) {
      return std::string("a saved project does not open again (separator '") + separator +
             "'): " + r2.Message;
    }
    if (project::WriteExperiment(again, {}, '.').Bytes != saved) {
      return std::string("saving a reopened project changes its bytes (separator '") + separator +
             "')";
    }
  }
  return {};
}

/// Checks the shape of a run as it happens: every ray launched once, in
/// order, ended once, with no more hits than the cap and only hits on
/// surfaces of the table.
class RunProbe : public optics::RunObserver {
 public:
  RunProbe(const scene::Workbench& wb, int32_t cap) : wb_(wb), cap_(cap) {}

  void RayLaunched(int32_t i, const scene::TRayRec&) override {
    if (i != next_ || open_) Note("ray launched out of order");
    open_ = true;
    hits_ = 0;
  }
  void RayHit(int32_t i, const optics::Hit& hit, const scene::TSegmentRec&,
              const scene::TRayRec&) override {
    if (i != next_ || !open_) Note("hit reported for a ray that is not under way");
    if (hit.Segment < 0 || hit.Segment >= wb_.sim.SegmentCount) {
      Note("hit on a surface outside the segment table");
    }
    if (++hits_ > cap_) Note("more hits than the step cap");
  }
  void RayEnded(int32_t i, optics::RayEnd end) override {
    if (i != next_ || !open_) Note("ray ended that is not under way");
    if (end == optics::RayEnd::Stopped) Note("a fast run was stopped");
    open_ = false;
    ++next_;
  }

  int32_t RaysEnded() const { return next_; }
  const std::string& Fault() const { return fault_; }

 private:
  void Note(const char* what) {
    if (fault_.empty()) fault_ = what;
  }
  const scene::Workbench& wb_;
  int32_t cap_;
  int32_t next_ = 0;
  bool open_ = false;
  int32_t hits_ = 0;
  std::string fault_;
};

/// Opens bytes as the window does (whatever the reading kept, also after a
/// fault), repaints, and makes a fast run with the step cap. Reports a broken
/// promise of the tables or of the run.
inline std::string RunProbeOn(const std::string& bytes, int32_t cap = optics::kFastRunStepCap) {
  scene::Workbench wb;
  wb.scene = StartScene();
  scene::ClearQj(wb.scene);
  project::ReadProject(bytes, wb.scene);

  CountingCanvas canvas;
  FastRunShell shell;
  render::ReDraw(wb.scene, canvas);

  RunProbe probe(wb, cap);
  optics::RunOptions options;
  options.StepCap = cap;
  options.Observer = &probe;
  render::RunOnCanvas(wb, canvas, shell, options);

  if (!probe.Fault().empty()) return probe.Fault();
  if (wb.sim.SegmentCount < 0 || wb.sim.SegmentCount > scene::kMaxSegments) {
    return "a segment count outside the table";
  }
  int64_t rays = 0;
  for (int32_t i = 0; i < wb.scene.Lights.Count; ++i) {
    rays += scene::WavelengthCount(wb.scene.Lights.Items[i].Spectrum);
  }
  for (int32_t j = 0; j < wb.scene.PointSources.Count; ++j) {
    rays += int64_t{scene::SourceRayCount(wb.scene.PointSources.Items[j])} *
            scene::WavelengthCount(wb.scene.PointSources.Items[j].Spectrum);
  }
  const int64_t sent = rays < scene::kMaxRays ? rays : scene::kMaxRays;
  // A beam splitter, or partial reflections, add the parts they split off
  // after the sources' rays, up to the run's cap of branches.
  const bool splits = wb.scene.Fresnel || wb.scene.BeamSplitters.Count > 0;
  const int64_t most =
      splits ? std::min<int64_t>(sent + optics::kMaxBranches, scene::kMaxRays) : sent;
  if (wb.sim.RayCount < sent || wb.sim.RayCount > most) {
    return "not one ray per light and one per ray of each point source (per wavelength)";
  }
  if (probe.RaysEnded() != wb.sim.RayCount) return "a ray that never ended";
  if (wb.run.Running) return "a run still marked as running after it returned";
  if (shell.waits != 0) return "a fast run that waited";
  return {};
}

}  // namespace testing_support
