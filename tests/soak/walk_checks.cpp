// The checks of a random walk; see walk_checks.h.
#include "walk_checks.h"

#include <fstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/headless.h"
#include "platform/message_text.h"
#include "project/file_commands.h"
#include "project/project_file.h"

namespace soak {

namespace {

const char* const kListNames[scene::kKindCount] = {"",
                                                   "Lights",
                                                   "Quadrates",
                                                   "Triangles",
                                                   "",
                                                   "",
                                                   "ConvergingLenses",
                                                   "DivergingLenses",
                                                   "ConvexMirrors",
                                                   "ConcaveMirrors",
                                                   "PlaneMirrors",
                                                   "Lines",
                                                   "Remarks"};

bool IsTool(int32_t code) {
  return code == scene::tlSelect || scene::HasList(code) || scene::IsLightGroupTool(code);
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

}  // namespace

std::string StateFault(const scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  std::string fault;
  for (int32_t kind = 1; kind < scene::kKindCount && fault.empty(); ++kind) {
    scene::VisitList(s, kind, [&](const auto& list) {
      const std::string name = kListNames[kind];
      if (list.Count < 0 || list.Count > scene::MaxPerKind) {
        fault = name + ".Count is " + Num(list.Count);
      } else if (list.Current < 0 || list.Current >= scene::MaxPerKind) {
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
      return "the selection names " + std::string(kListNames[s.SelKind]) + "[" + Num(current) +
             "] of " + Num(count);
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
      (wb.words.HandleIndex < 1 || wb.words.HandleIndex > 4)) {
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
      if (group.Index[j] < 0 || group.Index[j] >= scene::MaxPerKind) {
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
  const project::WriteResult first = project::WriteProject(s, separator);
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
  const project::WriteResult second = project::WriteProject(fresh.scene, separator);
  if (!second.Ok) return "the opened file cannot be saved: " + second.Message;
  if (second.Bytes != first.Bytes) {
    return "Save then Open changes the file: " + FirstDifference(first.Bytes, second.Bytes);
  }
  return {};
}

std::string ExperimentText(const scene::Experiment& e, char separator) {
  scene::Scene s;
  scene::RestoreExperiment(s, e);
  const project::WriteResult w = project::WriteProject(s, separator);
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
