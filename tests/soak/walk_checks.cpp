// The checks of a random walk; see walk_checks.h.
#include "walk_checks.h"

#include <fstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include <cmath>

#include "editor/measuring.h"
#include "editor/multi_selection.h"
#include "optics/run_control.h"
#include "platform/headless.h"
#include "platform/message_text.h"
#include "project/file_commands.h"
#include "project/project_file.h"

namespace soak {

namespace {

/// What a fault message calls the list of `kind`: the kind's own noun.
std::string ListName(int32_t kind) {
  const scene::KindFacts* facts = scene::FactsOf(kind);
  return facts ? std::string(facts->noun) + " list" : "list " + std::to_string(kind);
}

bool IsTool(int32_t code) {
  return code == scene::tlSelect || scene::HasList(code) || scene::IsLightGroupTool(code) ||
         code == editor::tlMeasure;
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

/// The lines of a project text, split at CR LF, CR or LF as the reader splits them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string Quoted(std::string_view s) {
  return "\"" + platform::EscapeControlCharacters(std::string(s)) + "\"";
}

/// The count of `kind`'s list, or -1 for a kind without one.
int32_t CountOf(const scene::Scene& s, int32_t kind) {
  int32_t count = -1;
  scene::VisitList(s, kind, [&](const auto& list) { count = list.Count; });
  return count;
}

std::string Item(scene::SelectedItem item) {
  return "kind " + Num(item.Kind) + " [" + Num(item.Index) + "]";
}

}  // namespace

std::string SelectionSetFault(const scene::Scene& s) {
  const scene::SelectionSet& set = s.Selection;
  if (set.Count < 0 || set.Count > scene::kMaxSelected) {
    return "the selection set holds " + Num(set.Count) + " members";
  }
  int32_t current = -1;
  if (s.SelKind != 0) {
    scene::VisitList(s, s.SelKind, [&](const auto& list) { current = list.Current; });
  }
  const scene::SelectedItem selected{s.SelKind, current};
  if (s.SelKind != 0 && set.Primary == selected) {
    for (int32_t i = 0; i < set.Count; ++i) {
      const scene::SelectedItem m = set.Extra[i];
      const int32_t count = CountOf(s, m.Kind);
      if (m.Index < 0 || m.Index >= count) {
        return "the selection set names " + Item(m) + " of " + Num(count);
      }
      if (m == selected) return "the selection set names the selected " + Item(m) + " again";
      for (int32_t j = 0; j < i; ++j) {
        if (set.Extra[j] == m) return "the selection set names " + Item(m) + " twice";
      }
    }
  }
  const std::vector<scene::SelectedItem> picked = editor::PickedItems(s);
  if (s.SelKind == 0 ? !picked.empty() : picked.empty() || picked.front() != selected) {
    return "the picked instruments do not start with the selected one";
  }
  for (size_t i = 0; i < picked.size(); ++i) {
    const int32_t count = CountOf(s, picked[i].Kind);
    if (picked[i].Index < 0 || picked[i].Index >= count) {
      return "a picked instrument is " + Item(picked[i]) + " of " + Num(count);
    }
    for (size_t j = 0; j < i; ++j) {
      if (picked[j] == picked[i]) return "picked twice: " + Item(picked[i]);
    }
  }
  return {};
}

std::string MeasureFault(const scene::Workbench& wb) {
  const scene::Measurement& m = wb.editing.Measure;
  if (!m.Dragging && !m.Shown) return {};
  if (!std::isfinite(m.From.x) || !std::isfinite(m.From.y) || !std::isfinite(m.To.x) ||
      !std::isfinite(m.To.y)) {
    return "the measuring line has an end that is no point";
  }
  const editor::Reading r = editor::MeasureReading(wb.scene, m.From, m.To);
  if (!(r.Distance >= 0) || !std::isfinite(r.Distance) || !(r.Degrees >= 0) || !(r.Degrees < 360)) {
    return "the measuring line reads " + editor::ReadingStatus(r, '.');
  }
  return {};
}

std::string InspectorFault(const editor::RayInspector& inspector) {
  const size_t rows = inspector.Rows().size();
  if (inspector.Marked() && *inspector.Marked() >= rows) {
    return "the ray table marks row " + Num(static_cast<int64_t>(*inspector.Marked())) + " of " +
           Num(static_cast<int64_t>(rows));
  }
  if (inspector.Limit() && *inspector.Limit() >= rows) {
    return "the ray table is drawn to row " + Num(static_cast<int64_t>(*inspector.Limit())) +
           " of " + Num(static_cast<int64_t>(rows));
  }
  return {};
}

std::string LedgerFault(const scene::Scene& s, const std::vector<optics::LedgerRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const optics::LedgerRow& r = rows[i];
    const std::string at = "ray table row " + Num(static_cast<int64_t>(i)) + " names ";
    // The rays are the lights' and then the point sources' rays, each once
    // per wavelength of white light.
    int64_t sent = 0;
    for (int32_t j = 0; j < s.Lights.Count; ++j) {
      sent += scene::WavelengthCount(s.Lights.Items[j].Spectrum);
    }
    for (int32_t j = 0; j < s.PointSources.Count; ++j) {
      sent += int64_t{scene::SourceRayCount(s.PointSources.Items[j])} *
              scene::WavelengthCount(s.PointSources.Items[j].Spectrum);
    }
    // After them the parts a beam splitter, or partial reflections, split off.
    if (s.Fresnel || s.BeamSplitters.Count > 0) sent += optics::kMaxBranches;
    const auto rays = static_cast<int32_t>(std::min<int64_t>(sent, scene::kMaxRays));
    if (r.Light < 0 || r.Light >= rays) {
      return at + "light " + Num(r.Light) + " of " + Num(rays);
    }
    const int32_t sources = CountOf(s, r.SourceKind);
    if (r.SourceIndex < 0 || r.SourceIndex >= sources) {
      return at + "source " + Item({r.SourceKind, r.SourceIndex}) + " of " + Num(sources);
    }
    if (r.Kind != 0) {
      const int32_t count = CountOf(s, r.Kind);
      if (r.Index < 0 || r.Index >= count)
        return at + Item({r.Kind, r.Index}) + " of " + Num(count);
    }
  }
  return {};
}

std::string StateFault(const scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  std::string fault;
  for (int32_t kind = 1; kind < scene::kKindCount && fault.empty(); ++kind) {
    scene::VisitList(s, kind, [&](const auto& list) {
      const std::string name = ListName(kind);
      if (list.Count < 0 || list.Count > scene::kMaxPerKind) {
        fault = name + ".Count is " + Num(list.Count);
      } else if (list.Current < 0 || list.Current >= scene::kMaxPerKind) {
        fault = name + ".Current is " + Num(list.Current);
      } else {
        for (int32_t i = 0; i < list.Count && fault.empty(); ++i) {
          using Rec = typename std::decay_t<decltype(list)>::Record;
          if constexpr (!std::is_same_v<Rec, scene::TRemarkRec>) {
            if (!list.Items[i].Text.empty()) {
              fault = name + "[" + Num(i) + "] carries a text: " + Quoted(list.Items[i].Text);
            }
          }
        }
      }
    });
  }
  if (!fault.empty()) return fault;

  if (s.SelKind != 0) {
    int32_t count = -1, current = -1;
    if (!scene::VisitList(s, s.SelKind, [&](const auto& list) {
          count = list.Count;
          current = list.Current;
        })) {
      return "SelKind is " + Num(s.SelKind) + ", a kind without a list";
    }
    if (current >= count) {
      return "the selection names " + ListName(s.SelKind) + "[" + Num(current) + "] of " +
             Num(count);
    }
  }
  if (s.ClipKind != 0 && !scene::HasList(s.ClipKind)) return "ClipKind is " + Num(s.ClipKind);
  if (!IsTool(s.Tool)) return "Tool is " + Num(s.Tool);
  if (s.PlaceMode.IsDrawing() && !IsTool(s.PlaceMode.tool)) {
    return "PlaceMode draws with tool " + Num(s.PlaceMode.tool);
  }
  if (s.DragMode != scene::Dragging::None && s.PlaceMode != scene::Placing::None()) {
    return "a drag (DragMode " + Num(static_cast<int>(s.DragMode)) +
           ") during a placement (PlaceMode tool " + Num(s.PlaceMode.tool) + ")";
  }
  if (s.DragMode == scene::Dragging::Handle &&
      (wb.words.HandleIndex < 1 || wb.words.HandleIndex > scene::kMaxPolygonVertices)) {
    return "a handle drag of handle " + Num(wb.words.HandleIndex);
  }
  if (s.Scale < 1) return "Scale is " + Num(s.Scale);
  if (s.SlowDelay < 0 || s.SlowDelay > 1000) return "SlowDelay is " + Num(s.SlowDelay);
  if (wb.groups.Count < 0 || wb.groups.Count > scene::LightGroups::kCapacity) {
    return "light groups: " + Num(wb.groups.Count);
  }
  for (int32_t g = 0; g < wb.groups.Count; ++g) {
    const scene::LightGroup& group = wb.groups.Items[g];
    const int32_t n = group.Layout.Count;
    if (n < scene::kMinGroupRays || n > scene::kMaxGroupRays) {
      return "light group " + Num(g) + " of " + Num(n) + " lights";
    }
    for (int32_t j = 0; j < n; ++j) {
      if (group.Index[j] < 0 || group.Index[j] >= scene::kMaxPerKind) {
        return "light group " + Num(g) + " names light " + Num(group.Index[j]);
      }
    }
  }
  if (wb.sim.SegmentCount < 0 || wb.sim.SegmentCount > scene::kMaxSegments || wb.sim.RayCount < 0 ||
      wb.sim.RayCount > scene::kMaxRays) {
    return "the run's tables hold " + Num(wb.sim.SegmentCount) + " surfaces and " +
           Num(wb.sim.RayCount) + " rays";
  }

  const scene::UndoHistory& h = wb.history;
  if (h.UndoCount() + h.RedoCount() > scene::UndoHistory::kMaxSteps) {
    return "the history holds " + Num(static_cast<int64_t>(h.UndoCount() + h.RedoCount())) +
           " steps";
  }
  if (h.HasUnrecordedChange(s)) {
    return "the experiment changed without a step: " +
           ExperimentDifference(h.Present(), scene::TakeExperiment(s), '.');
  }
  return {};
}

std::string IdleFault(const scene::Workbench& wb) {
  if (wb.run.Running) return "a run is still on the stack";
  if (wb.run.EndRequested) return "an ended run's request to end outlived it";
  if (wb.run.RestartRequested) return "a run's fresh start outlived it";
  return {};
}

std::string RoundTripFault(const scene::Scene& s, char separator, const std::string& path,
                           scene::Workbench& fresh) {
  const project::WriteResult first = project::WriteExperiment(s, scene::LightGroups{}, separator);
  // Format 2 holds only UTF-8 texts and colour channels of 0 to 255 (a line
  // file may hold any whole number there): Save refuses such a scene with its
  // message and leaves no file to open again.
  if (!first.Ok && project::FormatFor(s, {}) == project::ProjectFormat::Json &&
      (first.Message.ends_with("holds a text that is not UTF-8") ||
       first.Message.find("holds a colour that cannot be saved") != std::string::npos)) {
    return {};
  }
  if (!first.Ok) return "the scene cannot be saved: " + first.Message;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << first.Bytes;
    if (!out.flush()) return "cannot write " + path;
  }
  // A fresh program: nothing of the walk's state but the file.
  fresh = scene::Workbench{};
  fresh.scene.Scale = 1;
  fresh.scene.SlowDelay = 100;
  fresh.history.Reset(fresh.scene);
  platform::NullCanvas canvas;
  struct Quiet : platform::HeadlessShell {
    explicit Quiet(char sep) : sep(sep) {}
    void ShowMessage(const std::string& text) override { message = text; }
    char DecimalSeparator() const override { return sep; }
    char sep;
    std::string message;
  } shell(separator);
  if (!project::OpenPath(fresh, canvas, shell, path)) {
    return "the saved file does not open: " + shell.message;
  }
  const project::WriteResult second =
      project::WriteExperiment(fresh.scene, scene::LightGroups{}, separator);
  if (!second.Ok) return "the opened file cannot be saved: " + second.Message;
  if (second.Bytes != first.Bytes) {
    return "Save then Open changes the file: " + FirstDifference(first.Bytes, second.Bytes);
  }
  return {};
}

std::string ExperimentText(const scene::Experiment& e, char separator) {
  scene::Scene s;
  scene::RestoreExperiment(s, e);
  const project::WriteResult w = project::WriteExperiment(s, scene::LightGroups{}, separator);
  return w.Ok ? w.Bytes : "(cannot be written: " + w.Message + ")";
}

std::string ExperimentDifference(const scene::Experiment& expected, const scene::Experiment& got,
                                 char separator) {
  if (expected == got) return {};
  const std::string a = ExperimentText(expected, separator);
  const std::string b = ExperimentText(got, separator);
  if (a != b) return FirstDifference(a, b);
  if (expected.SlowDelay != got.SlowDelay) {
    return "slow-run delay " + Num(expected.SlowDelay) + " expected, " + Num(got.SlowDelay);
  }
  return "in a field no file holds (a mirror's focal length, a record's unused text)";
}

std::string FirstDifference(const std::string& expected, const std::string& got) {
  const auto a = Lines(expected), b = Lines(got);
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    return "line " + Num(static_cast<int64_t>(i)) + " expected " +
           (i < a.size() ? Quoted(a[i]) : "no line") + ", got " +
           (i < b.size() ? Quoted(b[i]) : "no line");
  }
  return "the same lines, other line ends (" + Num(static_cast<int64_t>(expected.size())) +
         " and " + Num(static_cast<int64_t>(got.size())) + " bytes)";
}

}  // namespace soak
