// The random walk; see walk.h. Each handler below does what the main
// window's handler of the same command does: the core routine, then the step
// it records.
#include "walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "dialogs/form_checks.h"
#include "dialogs/properties.h"
#include "editor/clipboard.h"
#include "editor/editing_keys.h"
#include "editor/measuring.h"
#include "editor/record_shapes.h"
#include "editor/selection_commands.h"
#include "editor/undo_commands.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "platform/file_io.h"
#include "platform/message_text.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "render/image_markers.h"
#include "walk_checks.h"

namespace soak {

namespace {

namespace fs = std::filesystem;
using dialogs::InstrumentDialog;
using editor::MouseButton;

constexpr size_t kRecentActions = 60;
/// The chances that the user does something during one pass of a slow run's
/// wait: from restless to patient, one picked for each run.
constexpr double kActionPerPass[] = {1.0 / 2, 1.0 / 8, 1.0 / 40, 1.0 / 300};

/// How many times a kind's tool stands in the placing walk's draw: lights
/// three times, so that runs have rays to trace, plane mirrors twice.
constexpr int PlacingWeight(const scene::KindFacts& k) {
  return k.optics == scene::Optics::Source ? 3 : k.code == scene::tlPlaneMirror ? 2 : 1;
}

/// The tools the walk places with: every kind of the kind table (by its
/// weight), then the parallel beam and the fan.
constexpr auto PlacingTools() {
  constexpr size_t kCount = [] {
    size_t n = 2;
    for (const scene::KindFacts& k : scene::kKinds) n += PlacingWeight(k);
    return n;
  }();
  std::array<int32_t, kCount> tools{};
  size_t at = 0;
  for (const scene::KindFacts& k : scene::kKinds) {
    for (int i = 0; i < PlacingWeight(k); ++i) tools[at++] = k.code;
  }
  tools[at++] = scene::tlParallelBeam;
  tools[at++] = scene::tlFan;
  return tools;
}

/// The tool buttons the walk presses: the arrow, every kind's, the beam's and the fan's.
constexpr auto ToolButtons() {
  std::array<int32_t, scene::kKinds.size() + 3> tools{};
  size_t at = 0;
  tools[at++] = scene::tlSelect;
  for (const scene::KindFacts& k : scene::kKinds) tools[at++] = k.code;
  tools[at++] = scene::tlParallelBeam;
  tools[at++] = scene::tlFan;
  return tools;
}

/// Texts typed into a number box that are not a plain number of its range:
/// empty, not numbers, beyond a float, tiny, malformed, whole-number limits.
const char* const kOddNumbers[] = {
    "",
    " ",
    "NaN",
    "nan",
    "-nan",
    "inf",
    "-inf",
    "Infinity",
    "1e39",
    "-1e39",
    "3.5e38",
    "3.4028235e38",
    "-3.4028235e38",
    "3.40282346638529e+38",
    "3.4028236e38",
    "1e308",
    "1e309",
    "-1e309",
    "1e-45",
    "1e-46",
    "-0",
    "0",
    "1e",
    "e5",
    "--1",
    "+1",
    "+",
    "-",
    ".",
    ",",
    "1,5",
    "1.5",
    "1.5.5",
    "0x10",
    "12abc",
    " 12 ",
    "\t3",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "9223372036854775808",
    "99999999999999999999999",
    "\xd9\xa1\xd9\xa2",          // Arabic-Indic digits
    "\xef\xbc\x91\xef\xbc\x92",  // full-width digits
};

/// Remark texts and introduction lines beyond plain words.
const char* const kTexts[] = {
    "A",
    "remark",
    "  blanks at both ends  ",
    "\xc3\x9c"
    "n"
    "\xc3\xaf"
    "c"
    "\xc3\xb8"
    "d\xc3\xa9 \xe2\x9c\x93",
    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
    "tab\there",
    "escape \x1b[31m red",
    "%s%n%d",
    "\\",
    "\"quoted\"",
    "Lumivex V1.0 Quorvel",
    "0",
    "1e39",
};

const char* const kFontNames[] = {
    "MS Sans Serif",
    "DejaVu Sans",
    "Liberation Serif",
    "Noto Sans Mono",
    "",
    "\xc3\x9cn\xc3\xaf Font",
    "A font name long enough to be cut off somewhere in a list box",
};

const char* ButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    default:
      return "middle";
  }
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

std::string Quoted(const std::string& s) {
  return "\"" + platform::EscapeControlCharacters(s) + "\"";
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

std::string Decimal(double v, int digits, char separator) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return WithSeparator(buf, separator);
}

/// A point on the body of a record, where a press selects it unless an
/// instrument searched earlier lies there too.
template <class Rec>
std::pair<double, double> BodyPoint(const Rec& r) {
  if constexpr (editor::kIsSegment<Rec> || editor::kIsAperture<Rec>) {
    return {(static_cast<double>(r.X1) + r.X2) / 2, (static_cast<double>(r.Y1) + r.Y2) / 2};
  } else if constexpr (editor::kIsProtractor<Rec>) {
    const double a = static_cast<double>(r.Angle) + std::numbers::pi / 2;
    return {r.CenterX + r.Radius / 2 * std::cos(a), r.CenterY - r.Radius / 2 * std::sin(a)};
  } else if constexpr (editor::kIsBox<Rec>) {
    return {(static_cast<double>(r.X1) + r.X2) / 2, (static_cast<double>(r.Y1) + r.Y2) / 2};
  } else if constexpr (editor::kIsTriangle<Rec>) {
    return {(static_cast<double>(r.X1) + r.X2 + r.X3) / 3,
            (static_cast<double>(r.Y1) + r.Y2 + r.Y3) / 3};
  } else if constexpr (editor::kIsCircle<Rec>) {
    return {r.CenterX, r.CenterY};
  } else if constexpr (editor::kIsSemicircle<Rec>) {
    const double a = r.Facing;
    return {r.CenterX + r.Radius / 2 * std::cos(a), r.CenterY - r.Radius / 2 * std::sin(a)};
  } else if constexpr (editor::kIsPointSource<Rec> || editor::kIsThickLens<Rec>) {
    return {r.CenterX, r.CenterY};
  } else if constexpr (editor::kIsParabola<Rec>) {
    return {r.VertexX, r.VertexY};
  } else if constexpr (editor::kIsPath<Rec>) {
    // The middle of the first leg.
    if (r.Vertices.size() < 2) return {};
    return {(static_cast<double>(r.Vertices[0].X) + r.Vertices[1].X) / 2,
            (static_cast<double>(r.Vertices[0].Y) + r.Vertices[1].Y) / 2};
  } else if constexpr (editor::kIsPolygon<Rec>) {
    // The middle of a corner's triangle that lies inside (a concave polygon's
    // centre may lie outside it).
    const size_t n = r.Vertices.size();
    for (size_t k = 0; k < n; ++k) {
      const scene::VertexPoint &a = r.Vertices[(k + n - 1) % n], &b = r.Vertices[k],
                               &c = r.Vertices[(k + 1) % n];
      const double x = (static_cast<double>(a.X) + b.X + c.X) / 3;
      const double y = (static_cast<double>(a.Y) + b.Y + c.Y) / 3;
      if (geometry::PointInPolygon(r.Vertices, x, y)) return {x, y};
    }
    return n ? std::pair<double, double>{r.Vertices[0].X, r.Vertices[0].Y}
             : std::pair<double, double>{};
  } else {
    const double a = (static_cast<double>(r.StartAngle) + r.EndAngle) / 2;
    return {r.CenterX + r.Radius * std::cos(a), r.CenterY - r.Radius * std::sin(a)};
  }
}

/// The project text split at its CR LF line ends, and joined again.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const auto& line : lines) text += line + end;
  return text;
}

/// What a box of an instrument dialog holds, for the values a user would type.
enum class Role {
  X,
  Y,
  Index,
  Focal,
  CentreX,
  CentreY,
  Radius,
  StartAngle,
  EndAngle,
  Rays,
  Spread
};

std::vector<std::pair<int, Role>> BoxesOf(InstrumentDialog which) {
  using enum Role;
  switch (which) {
    case InstrumentDialog::Light:
    case InstrumentDialog::Block:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}, {6, Index}};
    case InstrumentDialog::Prism:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}, {5, X}, {7, Y}, {6, Index}};
    case InstrumentDialog::Mirror:
    case InstrumentDialog::Line:
    case InstrumentDialog::BeamSplitter:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}};
    case InstrumentDialog::Lens:
    case InstrumentDialog::IdealMirror:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}, {6, Focal}};
    case InstrumentDialog::SphereMirror:
      return {{1, CentreX}, {2, CentreY}, {3, Radius}, {4, StartAngle}, {5, EndAngle}};
    case InstrumentDialog::CircleGlass:
      return {{1, CentreX}, {2, CentreY}, {3, Radius}, {6, Index}};
    case InstrumentDialog::SemicircleGlass:
      return {{1, CentreX}, {2, CentreY}, {3, Radius}, {4, StartAngle}, {6, Index}};
    case InstrumentDialog::Beam:
      return {{1, Rays}};
    case InstrumentDialog::Fan:
      return {{1, Rays}, {2, Spread}};
    case InstrumentDialog::PointSource:
      return {{1, X}, {2, Y}, {3, Rays}, {4, StartAngle}, {5, EndAngle}, {6, Index}};
    case InstrumentDialog::Aperture:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}, {5, X}, {6, Y}, {7, Radius}};
    case InstrumentDialog::Protractor:
      return {{1, CentreX}, {2, CentreY}, {3, Radius}, {4, StartAngle}};
    case InstrumentDialog::ThickLens:
      // The diameter as a radius: one a face cannot be cut at is refused.
      return {{1, CentreX}, {2, CentreY}, {3, StartAngle}, {8, Radius}, {6, Index}};
    case InstrumentDialog::ParabolicMirror:
      return {{1, CentreX}, {2, CentreY}, {3, Radius}, {4, StartAngle}, {5, Radius}};
    case InstrumentDialog::PolygonGlass:
      return {{6, Index}};
    case InstrumentDialog::Prediction:
      return {};
    case InstrumentDialog::Detector:
      return {{1, X}, {2, Y}, {3, X}, {4, Y}, {6, Rays}};
  }
  return {};
}

}  // namespace

// ---- The table of the user's actions

const std::vector<Action>& Walk::Table() {
  static const std::vector<Action> table = {
      {"place", 18, true, &Walk::Place},
      {"drag", 14, true, &Walk::Drag},
      {"click", 6, true, &Walk::Click},
      {"double click", 4, true, &Walk::DoubleClickGesture},
      {"right click", 5, true, &Walk::RightClick},
      {"hover", 3, true, &Walk::Hover},
      {"middle click", 1, true, &Walk::MiddleClick},
      {"tool button", 4, true, &Walk::ChooseTool},
      {"properties", 8, true, &Walk::Properties},
      {"edit menu", 2, true, &Walk::EditMenu},
      {"copy", 4, true, &Walk::Copy},
      {"paste", 5, true, &Walk::Paste},
      {"delete", 4, true, &Walk::Delete},
      {"hold paste", 1, true, &Walk::HoldPaste},
      {"hold delete", 1, true, &Walk::HoldDelete},
      {"undo", 6, true, &Walk::UndoOne},
      {"hold undo", 1, true, &Walk::HoldUndo},
      {"hold redo", 1, true, &Walk::HoldRedo},
      {"redo", 4, true, &Walk::RedoOne},
      {"run fast", 3, true, &Walk::RunFast},
      {"run slowly", 5, true, &Walk::RunSlow},
      {"stop", 2, true, &Walk::Stop},
      {"pause", 2, true, &Walk::Pause},
      {"slow button", 1, true, &Walk::SlowButton},
      {"save", 2, true, &Walk::Save},
      {"save as", 2, true, &Walk::SaveAs},
      {"open", 2, true, &Walk::Open},
      {"open recent", 1, true, &Walk::OpenRecent},
      {"drop a file", 1, true, &Walk::Drop},
      {"new", 1, true, &Walk::New},
      {"shift click", 5, true, &Walk::ShiftClick},
      {"rubber band", 4, true, &Walk::RubberBand},
      {"select all", 2, true, &Walk::SelectAll},
      {"arrow key", 4, true, &Walk::ArrowKey},
      {"hold arrow key", 2, true, &Walk::HoldArrowKey},
      {"turn key", 2, true, &Walk::TurnKey},
      {"escape", 2, true, &Walk::Escape},
      {"grid", 1, true, &Walk::Grid},
      {"live rays", 2, true, &Walk::LiveRaysButton},
      {"ray table", 5, true, &Walk::RayTable},
      {"measure", 3, true, &Walk::Measure},
      {"export picture", 1, true, &Walk::ExportPicture},
      {"zoom", 2, true, &Walk::ZoomView},
  };
  return table;
}

// ---- Life of a walk

Walk::Walk(const WalkOptions& options)
    : options_(options),
      random_(options.seed),
      // One walk in eight runs where the user's decimal separator is a comma.
      separator_(random_() % 8 == 0 ? ',' : '.'),
      shell_(static_cast<User*>(this), separator_),
      fresh_(std::make_unique<scene::Workbench>()) {
  // In memory where the system offers it: the walk writes a file after
  // nearly every action.
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ec;
  const std::string root = tmp && *tmp                        ? tmp
                           : fs::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                              : "/tmp";
  std::string pattern = root + "/lumivex-soak-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  folder_ = pattern;
  // A folder with a project's name, which Save must refuse to replace.
  fs::create_directory(folder_ + "/dir.lmx", ec);
  // A file the user may not write (unless the walk runs as root).
  std::ofstream(folder_ + "/locked.lmx") << "Lumivex V1.0 Quorvel\r\n";
  chmod((folder_ + "/locked.lmx").c_str(), 0444);
  // Copies of the examples, so that saving over one changes only the copy.
  if (!options.examples.empty()) {
    fs::create_directory(folder_ + "/examples", ec);
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(options.examples, ec)) {
      if (entry.path().extension() == ".lmx") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    for (const auto& p : found) {
      const std::string copy = folder_ + "/examples/" + p.filename().string();
      fs::copy_file(p, copy, fs::copy_options::overwrite_existing, ec);
      if (!ec) examples_.push_back(copy);
    }
  }
  // As the window at its first showing.
  wb_.scene.Scale = 1;
  wb_.scene.SlowDelay = 100;
  wb_.history.Reset(wb_.scene);
  NoteBase();
}

Walk::~Walk() {
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

bool Walk::Step() {
  if (!fault_.empty()) return false;
  ++actions_;
  try {
    if (!keys_.empty() && Chance(0.9)) {
      NextKey();
    } else if (!plan_.empty() && Chance(0.85)) {
      NextMouseEvent();
    } else {
      int total = 0;
      for (const Action& a : Table()) total += a.weight;
      int pick = Below(total);
      for (const Action& a : Table()) {
        if ((pick -= a.weight) < 0) {
          DoAction(a);
          break;
        }
      }
    }
    Check(true);
    scene::ForEachKind(wb_.scene, [&](const auto& list, const scene::KindFacts& k) {
      if (list.Count > 0) kindsHeld_.insert(k.code);
    });
    if (fault_.empty() && ++sinceUndoCheck_ >= options_.undoCheckEvery) {
      sinceUndoCheck_ = 0;
      CheckUndoEverything();
    }
  } catch (const std::exception& e) {
    SetFault(std::string("an exception left a command: ") + e.what());
  }
  return fault_.empty();
}

bool Walk::Finish() {
  if (!fault_.empty()) return false;
  try {
    CheckUndoEverything();
  } catch (const std::exception& e) {
    SetFault(std::string("an exception left Undo or Redo: ") + e.what());
  }
  return fault_.empty();
}

std::string Walk::RecentActions() const {
  std::string text;
  for (const auto& line : log_) text += line + "\n";
  return text;
}

void Walk::DoAction(const Action& a) {
  Log(a.name);
  (this->*a.run)();
}

void Walk::Log(const std::string& what) {
  std::string line = "#" + Num(actions_) + (depth_ > 0 ? " (during the run) " : " ") + what;
  if (options_.trace) *options_.trace << line << '\n';
  log_.push_back(std::move(line));
  if (log_.size() > kRecentActions) log_.pop_front();
}

std::string Walk::Shown(const std::string& path) const {
  // The scratch folder's name differs from walk to walk; the rest does not.
  if (path.compare(0, folder_.size(), folder_) == 0) {
    return Quoted("SCRATCH" + path.substr(folder_.size()));
  }
  return Quoted(path);
}

void Walk::SetFault(const std::string& what) {
  if (fault_.empty()) fault_ = what;
}

// ---- Checks

void Walk::Check(bool topLevel) {
  if (!fault_.empty()) return;
  if (shell_.messages != messagesSeen_) {
    messagesSeen_ = shell_.messages;
    // A message may name a file in the scratch folder, whose name differs
    // from walk to walk.
    std::string message = shell_.lastMessage;
    for (size_t at; !folder_.empty() && (at = message.find(folder_)) != std::string::npos;) {
      message.replace(at, folder_.size(), "SCRATCH");
    }
    Log("message: " + Quoted(message));
  }
  std::string fault = StateFault(wb_);
  if (fault.empty()) fault = SelectionSetFault(wb_.scene);
  if (fault.empty()) fault = MeasureFault(wb_);
  if (fault.empty()) fault = InspectorFault(inspector_);
  if (fault.empty() && topLevel) fault = IdleFault(wb_);
  // What a file holds is a function of the experiment: a state written and
  // read back once need not be again.
  if (fault.empty()) {
    scene::Experiment now = scene::TakeExperiment(wb_.scene);
    if (now != roundTripped_) {
      fault = RoundTripFault(wb_.scene, separator_, folder_ + "/check.lmx", *fresh_);
      roundTripped_ = std::move(now);
    }
  }
  if (!fault.empty()) {
    SetFault(fault);
    return;
  }
  NoteBase();
}

void Walk::NoteBase() {
  const scene::UndoHistory& h = wb_.history;
  if (!h.CanUndo() && !h.CanRedo()) {
    base_ = scene::TakeExperiment(wb_.scene);
  } else if (h.UndoCount() + h.RedoCount() >= scene::UndoHistory::kMaxSteps) {
    base_.reset();  // the oldest steps may be gone: the start is out of reach
  }
}

void Walk::CheckUndoEverything() {
  ++undoChecks_;
  const size_t steps = wb_.history.UndoCount();
  Log("undo all " + Num(static_cast<int64_t>(steps)) + " steps (of " +
      Num(scene::InstrumentCount(wb_.scene)) + " instruments), then redo them");
  const scene::Experiment now = scene::TakeExperiment(wb_.scene);
  size_t undone = 0;
  while (editor::Undo(wb_, canvas_)) {
    if (++undone > scene::UndoHistory::kMaxSteps + 1) return SetFault("Undo never runs out");
  }
  if (base_) {
    const std::string diff =
        ExperimentDifference(*base_, scene::TakeExperiment(wb_.scene), separator_);
    if (!diff.empty()) {
      return SetFault("undoing all " + Num(static_cast<int64_t>(undone)) +
                      " steps does not give the start: " + diff);
    }
  }
  Check(true);
  // Redoing the steps just undone (not those undone before) gives back the state.
  for (size_t redone = 0; redone < undone && fault_.empty(); ++redone) {
    if (!editor::Redo(wb_, canvas_)) {
      return SetFault("Redo ran out after " + Num(static_cast<int64_t>(redone)) + " of " +
                      Num(static_cast<int64_t>(undone)) + " undone steps");
    }
  }
  if (!fault_.empty()) return;
  const std::string diff = ExperimentDifference(now, scene::TakeExperiment(wb_.scene), separator_);
  if (!diff.empty()) {
    return SetFault("redoing all " + Num(static_cast<int64_t>(undone)) +
                    " steps does not give back where the undoing began: " + diff);
  }
  Check(true);
}

// ---- Mouse gestures

void Walk::StartGesture(std::vector<MouseEvent> events) {
  // A button already held: the gesture in progress goes on instead.
  if (plan_.empty()) plan_.assign(events.begin(), events.end());
  NextMouseEvent();
}

void Walk::NextMouseEvent() {
  if (plan_.empty()) return;
  const MouseEvent e = plan_.front();
  plan_.pop_front();
  Perform(e);
}

Walk::Point Walk::ThroughZoom(Point p) {
  // The pointer lies somewhere inside the widget's square of the surface
  // pixel; the mapping must give that pixel back. Off the widget (a drag
  // beyond its left or top edge) the events keep their pixels.
  if (p.x < 0 || p.y < 0 || zoom_ == app::Zoom{}) return p;
  const app::ViewMapping mapping(zoom_, pixelRatio_, scroll_);
  const double f = zoom_.Factor();
  const double wx = (p.x + Uniform(0.02, 0.98)) * f, wy = (p.y + Uniform(0.02, 0.98)) * f;
  const app::SurfacePixel got = mapping.WidgetToSurface(wx, wy);
  if (got.x != p.x || got.y != p.y) {
    SetFault("at zoom " + Num(zoom_.numerator) + "/" + Num(zoom_.denominator) +
             " the widget point " + std::to_string(wx) + "," + std::to_string(wy) +
             " of surface pixel " + Num(p.x) + "," + Num(p.y) + " maps to " + Num(got.x) + "," +
             Num(got.y));
  }
  return {got.x, got.y};
}

void Walk::Perform(const MouseEvent& event) {
  MouseEvent e = event;
  const Point mapped = ThroughZoom({e.x, e.y});
  if (!fault_.empty()) return;
  e.x = mapped.x;
  e.y = mapped.y;
  const std::string at = " " + Num(e.x) + "," + Num(e.y) + (e.mods.shift ? " with Shift" : "") +
                         (e.mods.ctrl ? " with Ctrl" : "");
  switch (e.type) {
    case MouseEvent::Press: {
      Log(std::string("press ") + ButtonName(e.button) + at + " tool " + Num(wb_.scene.Tool));
      // With the ray table shown a left press on a drawn ray piece picks its
      // row, and goes no further.
      rayPress_ = false;
      if (e.button == MouseButton::Left && tableShown_) {
        if (const auto row = inspector_.RowAt(wb_, e.x, e.y)) {
          rayPress_ = true;
          Log("ray row " + Num(static_cast<int64_t>(*row)) + " picked");
          if (*row >= inspector_.Rows().size()) {
            return SetFault("a press picks ray row " + Num(static_cast<int64_t>(*row)) + " of " +
                            Num(static_cast<int64_t>(inspector_.Rows().size())));
          }
          inspector_.Mark(wb_, canvas_, row, separator_);
          return;
        }
      }
      const scene::Placing placeModeBefore = wb_.scene.PlaceMode;
      editor::PressOnSurface(wb_, canvas_, shell_, e.button, e.x, e.y, e.mods);
      AfterChange(editor::PressChange(e.button == MouseButton::Left, placeModeBefore, wb_.scene));
      break;
    }
    case MouseEvent::Move:
      Log("move" + at);
      if (liveOn_) {
        live_.MouseMove(wb_, canvas_, shell_, e.x, e.y, e.mods);
      } else {
        editor::MoveOnSurface(wb_, canvas_, shell_, e.x, e.y, e.mods);
      }
      break;
    case MouseEvent::Release: {
      Log(std::string("release ") + ButtonName(e.button) + at);
      if (rayPress_ && e.button == MouseButton::Left) return;
      const int64_t showings = shell_.modalShowings;
      editor::ReleaseAsStep(wb_, forms_, canvas_, shell_, e.button, e.x, e.y, e.mods);
      AfterChange(editor::LiveChange::Release);
      // The pop-up opens after a right release that showed no dialog.
      if (e.button == MouseButton::Right && shell_.modalShowings == showings) Popup();
      break;
    }
    case MouseEvent::DoubleClick:
      Log("double click" + at);
      if (!rayPress_) {
        editor::DoubleClickAsStep(wb_, forms_, canvas_, shell_);
        AfterChange(editor::LiveChange::Properties);
      }
      // The press of the second click follows the double click.
      Perform({MouseEvent::Press, MouseButton::Left, event.x, event.y, event.mods});
      break;
  }
}

void Walk::Popup() {
  editor::UpdatePopupMenu(wb_, shell_);
  const auto enabled = [&](platform::MenuItem item) { return shell_.menu[item]; };
  switch (Below(5)) {
    case 0:
      if (enabled(platform::MenuItem::PopupCopy)) Log("pop-up Copy"), Copy();
      break;
    case 1:
      if (enabled(platform::MenuItem::PopupPaste)) Log("pop-up Paste"), Paste();
      break;
    case 2:
      if (enabled(platform::MenuItem::PopupDelete)) Log("pop-up Delete"), Delete();
      break;
    case 3:
      Log("pop-up Properties");
      Properties();
      break;
    default:
      break;  // the menu closed
  }
}

Walk::Point Walk::AnyPoint() {
  // Presses land on the surface; moves and releases may be anywhere the
  // pointer goes while the button holds the mouse.
  return {Range(0, 799), Range(0, 599)};
}

Walk::Point Walk::InstrumentPoint(bool optical) {
  std::vector<int32_t> kinds;
  for (int32_t kind = 1; kind < scene::kKindCount; ++kind) {
    if (optical && scene::FactsOf(kind) && !scene::MeetsRays(scene::FactsOf(kind)->optics))
      continue;
    scene::VisitList(wb_.scene, kind, [&](const auto& list) {
      if (list.Count > 0) kinds.push_back(kind);
    });
  }
  if (kinds.empty()) return AnyPoint();
  Point p = AnyPoint();
  scene::VisitList(wb_.scene, kinds[Below(static_cast<int>(kinds.size()))], [&](const auto& list) {
    const auto [x, y] = BodyPoint(list.Items[Below(list.Count)]);
    p = {geometry::ToPixel(x), geometry::ToPixel(y)};
  });
  return p;
}

Walk::Point Walk::HandlePoint() {
  Point p = AnyPoint();
  editor::VisitSelected(wb_.scene, [&](const auto&, const auto& rec) {
    const editor::Marks m = editor::MarksOf(rec);
    const editor::PointF at = m.p[Below(m.count)];
    p = {geometry::ToPixel(at.x) + Range(-4, 4), geometry::ToPixel(at.y) + Range(-4, 4)};
  });
  return p;
}

Walk::Point Walk::TargetPoint() {
  Point p = Chance(0.45) ? InstrumentPoint() : Chance(0.45) ? HandlePoint() : AnyPoint();
  // Off the surface nothing can be pressed.
  return {std::clamp(p.x, 0, 799), std::clamp(p.y, 0, 599)};
}

Walk::Point Walk::Reachable(Point p) {
  // The pointer stays on the desktop around the surface, however far the
  // instrument aimed at lies.
  return {std::clamp(p.x, -3000, 3800), std::clamp(p.y, -3000, 3600)};
}

void Walk::AddMoves(std::vector<MouseEvent>& events, Point from, Point to) {
  from = Reachable(from);
  to = Reachable(to);
  const int n = Range(0, 6);
  for (int j = 1; j <= n; ++j) {
    Point q{from.x + (to.x - from.x) * j / (n + 1) + Range(-3, 3),
            from.y + (to.y - from.y) * j / (n + 1) + Range(-3, 3)};
    if (Chance(0.1)) q = {Range(-3000, 3800), Range(-3000, 3600)};
    events.push_back({MouseEvent::Move, MouseButton::Left, q.x, q.y});
  }
  events.push_back({MouseEvent::Move, MouseButton::Left, to.x, to.y});
}

std::vector<Walk::MouseEvent> Walk::LeftDrag(Point from, Point to) {
  std::vector<MouseEvent> events{{MouseEvent::Press, MouseButton::Left, from.x, from.y}};
  AddMoves(events, from, to);
  if (Chance(0.05)) {
    // A right click while the left button is held.
    const size_t at = 1 + Below(static_cast<int>(events.size()));
    const MouseEvent before = events[at - 1];
    events.insert(events.begin() + at,
                  {{MouseEvent::Press, MouseButton::Right, before.x, before.y},
                   {MouseEvent::Release, MouseButton::Right, before.x, before.y}});
  }
  events.push_back({MouseEvent::Release, MouseButton::Left, to.x, to.y});
  return events;
}

void Walk::Place() {
  // Lights (and beams and fans of them) more often than the others, so that
  // runs have rays to trace.
  static constexpr auto kTools = PlacingTools();
  const int32_t tool = Chance(0.05) ? 0 : kTools[Below(std::size(kTools))];
  Log("tool button " + Num(tool));
  wb_.scene.Tool = tool;
  const Point p = Chance(0.8) ? AnyPoint() : TargetPoint();
  if (const scene::KindFacts* facts = scene::FactsOf(tool);
      facts && scene::PlacedByClicks(*facts)) {
    // Point by point: a click for each, moves between, then a click on the
    // first point or a double click on the last (which may cross the outline).
    // Mostly round a centre, angle after angle (an outline that cannot
    // cross itself), else anywhere near the last point.
    std::vector<MouseEvent> events;
    Point at = p;
    // Short, so that other actions seldom come between its clicks.
    const int points = Chance(0.1) ? Range(1, 2) : Range(3, 5);
    const bool round = Chance(0.75);
    const double r0 = Uniform(20, 150);
    for (int k = 0; k < points; ++k) {
      const double a = 2 * std::numbers::pi * k / points;
      const double radius = r0 * Uniform(0.5, 1.0);
      const Point next = k == 0  ? p
                         : round ? Point{p.x + static_cast<int>(radius * std::cos(a) - r0),
                                         p.y - static_cast<int>(radius * std::sin(a))}
                                 : Reachable({at.x + Range(-150, 150), at.y + Range(-150, 150)});
      events.push_back({MouseEvent::Press, MouseButton::Left, next.x, next.y});
      events.push_back({MouseEvent::Release, MouseButton::Left, next.x, next.y});
      at = next;
    }
    // An open path ends only by a double click.
    if (facts->placement == scene::Placement::ClosedClicks && Chance(0.5)) {
      events.push_back({MouseEvent::Press, MouseButton::Left, p.x, p.y});
      events.push_back({MouseEvent::Release, MouseButton::Left, p.x, p.y});
    } else {
      events.push_back({MouseEvent::DoubleClick, MouseButton::Left, at.x, at.y});
      events.push_back({MouseEvent::Release, MouseButton::Left, at.x, at.y});
    }
    StartGesture(std::move(events));
    return;
  }
  Point r = p;
  const bool aims = tool == scene::tlLight || tool == scene::tlFan;
  if (aims && Chance(0.6)) {
    // Aimed at an instrument the rays meet: the ray (the fan's middle) heads for it.
    const Point t = InstrumentPoint(true);
    const double f = Uniform(0.1, 0.5);
    r = {p.x + static_cast<int>((static_cast<double>(t.x) - p.x) * f),
         p.y + static_cast<int>((static_cast<double>(t.y) - p.y) * f)};
  } else if (!Chance(0.08)) {
    r = Chance(0.75)  ? Point{p.x + Range(-300, 300), p.y + Range(-300, 300)}
        : Chance(0.8) ? AnyPoint()
                      : Point{Range(-3000, 3800), Range(-3000, 3600)};
  }
  StartGesture(LeftDrag(p, Reachable(r)));
}

void Walk::Drag() {
  const Point p = TargetPoint();
  const Point r = Chance(0.8)   ? Point{p.x + Range(-200, 200), p.y + Range(-200, 200)}
                  : Chance(0.7) ? AnyPoint()
                                : Point{Range(-3000, 3800), Range(-3000, 3600)};
  StartGesture(LeftDrag(p, r));
}

void Walk::Click() {
  const Point p = TargetPoint();
  StartGesture({{MouseEvent::Press, MouseButton::Left, p.x, p.y},
                {MouseEvent::Release, MouseButton::Left, p.x, p.y}});
}

void Walk::DoubleClickGesture() {
  const Point p = TargetPoint();
  std::vector<MouseEvent> events{{MouseEvent::Press, MouseButton::Left, p.x, p.y},
                                 {MouseEvent::Release, MouseButton::Left, p.x, p.y},
                                 {MouseEvent::DoubleClick, MouseButton::Left, p.x, p.y}};
  Point r = p;
  if (Chance(0.5)) {
    r = {p.x + Range(-100, 100), p.y + Range(-100, 100)};
    AddMoves(events, p, r);
  }
  events.push_back({MouseEvent::Release, MouseButton::Left, r.x, r.y});
  StartGesture(std::move(events));
}

void Walk::RightClick() {
  const Point p = Chance(0.5) ? TargetPoint() : AnyPoint();
  StartGesture({{MouseEvent::Press, MouseButton::Right, p.x, p.y},
                {MouseEvent::Release, MouseButton::Right, p.x, p.y}});
}

void Walk::Hover() {
  std::vector<MouseEvent> events;
  for (int n = Range(1, 5); n > 0; --n) {
    const Point p = AnyPoint();
    events.push_back({MouseEvent::Move, MouseButton::Left, p.x, p.y});
  }
  StartGesture(std::move(events));
}

void Walk::MiddleClick() {
  const Point p = TargetPoint();
  StartGesture({{MouseEvent::Press, MouseButton::Middle, p.x, p.y},
                {MouseEvent::Release, MouseButton::Middle, p.x, p.y}});
}

// ---- Keys held down: the key repeats its command

void Walk::HoldKey(void (Walk::*command)(), const char* name, int dx, int dy) {
  for (int n = Range(2, 40); n > 0; --n) keys_.push_back({command, name, dx, dy});
  // The first press, then the repeats.
  keys_.pop_front();
  Log(std::string(name) + " (held down)");
  keyDx_ = dx;
  keyDy_ = dy;
  keyRepeat_ = false;
  (this->*command)();
}

void Walk::NextKey() {
  if (keys_.empty()) return;
  const HeldKey key = keys_.front();
  keys_.pop_front();
  Log(std::string(key.name) + " (the key repeats)");
  keyDx_ = key.dx;
  keyDy_ = key.dy;
  keyRepeat_ = true;
  (this->*key.command)();
}

void Walk::HoldPaste() {
  HoldKey(&Walk::Paste, "Ctrl+V");
}

void Walk::HoldDelete() {
  HoldKey(&Walk::Delete, "Ctrl+Del");
}

void Walk::HoldUndo() {
  HoldKey(&Walk::UndoOne, "Ctrl+Z");
}

void Walk::HoldRedo() {
  HoldKey(&Walk::RedoOne, "Ctrl+Y");
}

// ---- Commands

void Walk::ChooseTool() {
  static constexpr auto kTools = ToolButtons();
  const int32_t tool = kTools[Below(std::size(kTools))];
  Log("tool " + Num(tool));
  wb_.scene.Tool = tool;
}

void Walk::Properties() {
  editor::EditProperties(wb_, forms_, canvas_, shell_);
  editor::RecordStep(wb_, editor::kStepProperties);
  AfterChange(editor::LiveChange::Properties);
}

void Walk::EditMenu() {
  editor::UpdateEditMenu(wb_, shell_);
  const auto enabled = [&](platform::MenuItem item) { return shell_.menu[item]; };
  switch (Below(7)) {
    case 0:
      if (enabled(platform::MenuItem::EditCopy)) Log("menu Copy"), Copy();
      break;
    case 1:
      if (enabled(platform::MenuItem::EditPaste)) Log("menu Paste"), Paste();
      break;
    case 2:
      if (enabled(platform::MenuItem::EditDelete)) Log("menu Delete"), Delete();
      break;
    case 3:
      Log("menu Properties");
      Properties();
      break;
    case 4:
      if (wb_.history.CanUndo()) Log("menu Undo"), UndoOne();
      break;
    case 5:
      if (wb_.history.CanRedo()) Log("menu Redo"), RedoOne();
      break;
    default:
      break;
  }
}

void Walk::Copy() {
  editor::CopySelection(wb_);
}

void Walk::Paste() {
  editor::PasteCopies(wb_, canvas_, shell_);
  editor::RecordStep(wb_, editor::kStepPaste);
  AfterChange(editor::LiveChange::Paste);
}

void Walk::Delete() {
  editor::DeleteSelection(wb_, canvas_);
  editor::RecordStep(wb_, editor::kStepDelete);
  AfterChange(editor::LiveChange::Delete);
}

void Walk::UndoOne() {
  editor::Undo(wb_, canvas_);
  AfterChange(editor::LiveChange::Undo);
}

void Walk::RedoOne() {
  editor::Redo(wb_, canvas_);
  AfterChange(editor::LiveChange::Redo);
}

void Walk::RunFast() {
  Run(false);
}

void Walk::RunSlow() {
  Run(true);
}

void Walk::Run(bool slow) {
  // The user puts "Slow to Run" as wanted, then presses Run.
  shell_.slowDown = slow;
  if (depth_ == 0) {
    // How long the user watches before pressing Stop: from one pass of the
    // wait to a few thousand.
    runBudget_ = static_cast<int64_t>(std::exp(Uniform(0, std::log(4000.0))));
    actionPerPass_ = kActionPerPass[Below(std::size(kActionPerPass))];
  }
  Log("run of " + Num(wb_.scene.Lights.Count) + " lights among " +
      Num(scene::InstrumentCount(wb_.scene)) + " instruments, delay " + Num(wb_.scene.SlowDelay));
  const int64_t passes = shell_.passes;
  AfterChange(editor::LiveChange::RunStarts);
  // The table empties while a run draws; a Run pressed during the wait only
  // restarts that run, whose own call fills the table when it is done.
  if (!wb_.run.Running) inspector_.Clear();
  // The measuring tool's Shift snaps to the hit points of the run.
  editor::HitPointRecorder hits(wb_);
  optics::RunOptions runOptions;
  runOptions.Observer = &hits;
  if (auto run = render::RunRecordedWithImages(wb_, canvas_, shell_, runOptions)) {
    LoadTrace(std::move(*run));
  }
  if (depth_ == 0) Log("the run ended after " + Num(shell_.passes - passes) + " passes");
}

void Walk::Stop() {
  optics::Stop(wb_);
}

void Walk::Pause() {
  pauseDown_ = !pauseDown_;
  Log(pauseDown_ ? "Pause down" : "Pause up");
  optics::TogglePause(wb_, pauseDown_);
}

void Walk::SlowButton() {
  shell_.slowDown = !shell_.slowDown;
}

void Walk::Save() {
  if (project::Save(wb_, shell_)) CheckSaved();
}

void Walk::SaveAs() {
  if (project::SaveAs(wb_, shell_)) CheckSaved();
}

void Walk::CheckSaved() {
  recent_.Add(wb_.scene.FileName);
  std::string bytes;
  const platform::FileResult read = platform::ReadWholeFile(wb_.scene.FileName, bytes);
  // A beam or fan kept as a group is saved as format 2, anything else as format 1.
  const project::WriteResult expected = project::WriteExperiment(wb_.scene, wb_.groups, separator_);
  if (!read.Ok) return SetFault("a saved file cannot be read: " + read.Error);
  if (!expected.Ok || bytes != expected.Bytes) {
    return SetFault("the saved file is not the scene: " +
                    FirstDifference(expected.Ok ? expected.Bytes : expected.Message, bytes));
  }
  if (project::HasUnsavedChanges(wb_)) SetFault("unsaved changes right after a save");
}

void Walk::Open() {
  beforeOpen_.reset();
  const bool opened = project::Open(wb_, canvas_, shell_);
  editor::ClearMeasure(wb_);
  AfterChange(editor::LiveChange::Open);
  CheckOpen(opened);
}

void Walk::OpenRecent() {
  if (recent_.Empty()) return;
  const std::string path = recent_.Paths()[Below(static_cast<int>(recent_.Paths().size()))];
  Log("recent file " + Shown(path));
  const bool missing = !platform::FileExists(path);
  openedPath_ = path;
  beforeOpen_.reset();  // the save prompt comes after the choice here
  const bool opened = project::OpenRecent(wb_, canvas_, shell_, recent_, path);
  editor::ClearMeasure(wb_);
  AfterChange(editor::LiveChange::Open);
  if (missing &&
      std::find(recent_.Paths().begin(), recent_.Paths().end(), path) != recent_.Paths().end()) {
    return SetFault("a missing recent file stays in the list");
  }
  CheckOpen(opened);
}

void Walk::Drop() {
  // A project file dropped on the window: the save prompt, then the file.
  if (!project::SavePrompt(wb_, shell_)) return;
  const std::optional<std::string> path = ChooseFileToOpen();
  if (!path) return;
  const bool opened = project::OpenPath(wb_, canvas_, shell_, *path);
  editor::ClearMeasure(wb_);
  AfterChange(editor::LiveChange::Open);
  CheckOpen(opened);
}

void Walk::CheckOpen(bool opened) {
  if (opened) {
    recent_.Add(wb_.scene.FileName);
    if (wb_.scene.FileName != openedPath_) {
      SetFault("Open of " + Shown(openedPath_) + " named the experiment " +
               Shown(wb_.scene.FileName));
    } else if (project::HasUnsavedChanges(wb_) || wb_.history.CanUndo() || wb_.history.CanRedo()) {
      SetFault("an experiment just opened has changes or steps");
    } else if (wb_.scene.SelKind != 0 || wb_.scene.PlaceMode != scene::Placing::None() ||
               wb_.scene.DragMode != scene::Dragging::None) {
      SetFault("an experiment just opened has a selection, a placement or a drag");
    }
  } else if (beforeOpen_) {
    // A file that does not open leaves the experiment, its name and its history.
    const Before& was = *beforeOpen_;
    const std::string diff =
        ExperimentDifference(was.experiment, scene::TakeExperiment(wb_.scene), separator_);
    if (!diff.empty()) {
      SetFault("a failed Open of " + Shown(openedPath_) + " changed the experiment: " + diff);
    } else if (wb_.scene.FileName != was.fileName) {
      SetFault("a failed Open changed the file name to " + Quoted(wb_.scene.FileName));
    } else if (wb_.history.UndoCount() != was.undo || wb_.history.RedoCount() != was.redo) {
      SetFault("a failed Open changed the history");
    }
  }
  beforeOpen_.reset();
}

void Walk::New() {
  const bool asked = project::HasUnsavedChanges(wb_);
  const int64_t questions = shell_.questions;
  project::New(wb_, canvas_, shell_);
  editor::ClearMeasure(wb_);
  AfterChange(editor::LiveChange::New);
  if (asked != (shell_.questions != questions)) {
    return SetFault(asked ? "New did not offer to save the changes"
                          : "New offered to save an unchanged experiment");
  }
  // Unless the user cancelled: an empty, untitled experiment waiting for the origin click.
  const scene::Scene& s = wb_.scene;
  if (s.PlaceMode == scene::Placing::Origin() &&
      (!s.FileName.empty() || scene::InstrumentCount(s) > 0 || s.SelKind != 0 || s.ClipKind != 0 ||
       s.DragMode != scene::Dragging::None || wb_.history.CanUndo() || wb_.history.CanRedo())) {
    SetFault("New left something of the former experiment");
  }
}

// ---- The user's answers

void Walk::Pass() {
  if (depth_ > 0) return;  // what the user does during the wait waits for nothing itself
  if (--runBudget_ <= 0) {
    // Enough watching: Stop, pressed on every pass until the run has ended.
    if (wb_.scene.RunState != scene::RunMode::StopRequested)
      Log("stop (the user has watched long enough)");
    optics::Stop(wb_);
    return;
  }
  if (!Chance(actionPerPass_)) return;
  ++depth_;
  ++nested_;
  if (!plan_.empty() && Chance(0.5)) {
    NextMouseEvent();
  } else {
    int total = 0;
    for (const Action& a : Table()) total += a.duringRun ? a.weight : 0;
    int pick = Below(total);
    for (const Action& a : Table()) {
      if (a.duringRun && (pick -= a.weight) < 0) {
        DoAction(a);
        break;
      }
    }
  }
  Check(false);
  --depth_;
}

platform::Answer Walk::Reply(const std::string& question, platform::Buttons buttons) {
  platform::Answer a;
  if (buttons == platform::Buttons::YesNoCancel) {
    a = Chance(0.35)  ? platform::Answer::Yes
        : Chance(0.6) ? platform::Answer::No
                      : platform::Answer::Cancel;
  } else {
    a = Chance(0.6) ? platform::Answer::Ok : platform::Answer::Cancel;
  }
  static const char* const kNames[] = {"Yes", "No", "Cancel", "Ok"};
  Log(Quoted(question) + ": " + kNames[static_cast<int>(a)]);
  return a;
}

std::optional<std::string> Walk::ChooseFileToSave() {
  static const char* const kNames[] = {"soak",       "soak.lmx",         "second.lmx",
                                       "SECOND.LMX", "dir.lmx",          "locked.lmx",
                                       "explmx",     "missing/none.lmx", "check.lmx"};
  std::optional<std::string> chosen;
  if (!Chance(0.12)) {
    if (!examples_.empty() && Chance(0.1)) {
      chosen = examples_[Below(static_cast<int>(examples_.size()))];
    } else {
      chosen = folder_ + "/" + kNames[Below(std::size(kNames))];
    }
  }
  Log("save dialog: " + (chosen ? Shown(*chosen) : std::string("cancelled")));
  return chosen;
}

std::optional<std::string> Walk::ChooseFileToOpen() {
  beforeOpen_ = Before{scene::TakeExperiment(wb_.scene), wb_.scene.FileName,
                       wb_.history.UndoCount(), wb_.history.RedoCount()};
  std::optional<std::string> chosen;
  const int pick = Below(100);
  if (pick < 10) {
    // cancelled
  } else if (pick < 25 && !wb_.scene.FileName.empty()) {
    chosen = wb_.scene.FileName;
  } else if (pick < 45) {
    static const char* const kSaved[] = {"soak.lmx", "second.lmx", "SECOND.LMX.lmx", "explmx",
                                         "check.lmx"};
    chosen = folder_ + "/" + kSaved[Below(std::size(kSaved))];
  } else if (pick < 75) {
    chosen = DamagedCopy();
  } else if (pick < 90 && !examples_.empty()) {
    chosen = examples_[Below(static_cast<int>(examples_.size()))];
  } else {
    static const char* const kOdd[] = {"missing.lmx", "dir.lmx", "locked.lmx", "."};
    chosen = folder_ + "/" + kOdd[Below(std::size(kOdd))];
  }
  openedPath_ = chosen.value_or("");
  Log("open dialog: " + (chosen ? Shown(*chosen) : std::string("cancelled")));
  return chosen;
}

std::string Walk::DamagedCopy() {
  // A copy of a saved file or an example, or of the scene, broken one to three ways.
  std::vector<std::string> sources = examples_;
  for (const char* name : {"soak.lmx", "second.lmx", "SECOND.LMX.lmx", "explmx"}) {
    if (platform::FileExists(folder_ + "/" + name)) sources.push_back(folder_ + "/" + name);
  }
  std::string bytes;
  if (sources.empty() ||
      !platform::ReadWholeFile(sources[Below(static_cast<int>(sources.size()))], bytes).Ok) {
    const project::WriteResult w =
        project::WriteExperiment(wb_.scene, scene::LightGroups{}, separator_);
    bytes = w.Ok ? w.Bytes : "";
  }
  std::string how;
  for (int n = Range(1, 3); n > 0; --n) {
    std::vector<std::string> lines = CrLfLines(bytes);
    const int line = Below(static_cast<int>(lines.size()));
    const auto odd = [&] {
      return Chance(0.5) ? std::string(kOddNumbers[Below(std::size(kOddNumbers))])
                         : std::string(kTexts[Below(std::size(kTexts))]);
    };
    switch (Below(11)) {
      case 0:
        bytes.resize(Below(static_cast<int>(bytes.size()) + 1));
        how += " cut";
        continue;
      case 1:
        if (!bytes.empty())
          bytes[Below(static_cast<int>(bytes.size()))] = static_cast<char>(Bits());
        how += " byte";
        continue;
      case 2:
        if (!lines.empty()) lines[line] = odd();
        how += " line " + Num(line);
        break;
      case 3:
        if (!lines.empty()) lines.erase(lines.begin() + line);
        how += " dropped " + Num(line);
        break;
      case 4:
        if (!lines.empty()) lines.insert(lines.begin() + line, lines[line]);
        how += " doubled " + Num(line);
        break;
      case 5:
        lines.insert(lines.begin() + std::min<int>(line, static_cast<int>(lines.size())), odd());
        how += " inserted " + Num(line);
        break;
      case 6:
        bytes = JoinCrLf(lines, Chance(0.5) ? "\n" : "\r");
        how += " line ends";
        continue;
      case 7:
        for (int k = Range(1, 40); k > 0; --k) bytes += static_cast<char>(Bits());
        how += " tail";
        continue;
      case 8:
        if (!lines.empty()) lines[0] = Chance(0.5) ? "lumivex V1.0 Quorvel" : "";
        how += " magic";
        break;
      case 9: {
        // The origin and the scale.
        static const char* const kValues[] = {"2",           "3",          "1000", "2147483647",
                                              "-2147483648", "0",          "-1",   "1.9",
                                              "1e10",        "2147483648", ""};
        const int at = Range(13, 15);
        if (at < static_cast<int>(lines.size())) lines[at] = kValues[Below(std::size(kValues))];
        how += " header " + Num(at);
        break;
      }
      default: {
        static const char* const kCounts[] = {"-1", "0", "1", "2", "29", "30", "31", "2.5", "1e9"};
        const int count = Range(1, 12);
        if (count < static_cast<int>(lines.size()))
          lines[count] = kCounts[Below(std::size(kCounts))];
        how += " count " + Num(count);
        break;
      }
    }
    bytes = JoinCrLf(lines, "\r\n");
  }
  const std::string path = folder_ + "/damaged.lmx";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  Log("damaged copy:" + how);
  return path;
}

std::string Walk::NumberText(int role, const dialogs::InstrumentForm& form) {
  const double r = Uniform(0, 1);
  if (r < 0.25) return kOddNumbers[Below(std::size(kOddNumbers))];
  if (r < 0.4) {
    // Any magnitude from below the smallest float to beyond the largest.
    const double v = (Chance(0.5) ? -1 : 1) * std::pow(10.0, Uniform(-47, 40));
    return Decimal(v, Range(1, 17), separator_);
  }
  return ValidText(role, form);
}

std::string Walk::ValidText(int role, const dialogs::InstrumentForm& form) {
  const dialogs::CoordinateFrame& f = form.Frame;
  const int digits = Chance(0.8) ? Range(1, 6) : Range(7, 17);
  double v = 0;
  switch (static_cast<Role>(role)) {
    case Role::X:
      v = Chance(0.9) ? (Uniform(-50, 850) - f.OriginX) * f.Divisor()
                      : (Chance(0.5) ? -1 : 1) * std::pow(10.0, Uniform(0, 38.5));
      break;
    case Role::Y:
      v = Chance(0.9) ? (f.OriginY - Uniform(-50, 650)) * f.Divisor()
                      : (Chance(0.5) ? -1 : 1) * std::pow(10.0, Uniform(0, 38.5));
      break;
    case Role::Index:
      v = Chance(0.9) ? Uniform(1, 2.5) : std::pow(10.0, Uniform(0, 38.5));
      break;
    case Role::Focal:
      v = Chance(0.9) ? Uniform(1, 500) : std::pow(10.0, Uniform(-45, 38.5));
      break;
    case Role::CentreX:
      v = Chance(0.9) ? Uniform(0, 800) : (Chance(0.5) ? -1 : 1) * std::pow(10.0, Uniform(0, 38.5));
      break;
    case Role::CentreY:
      v = Chance(0.9) ? Uniform(0, 600) : (Chance(0.5) ? -1 : 1) * std::pow(10.0, Uniform(0, 38.5));
      break;
    case Role::Radius:
      v = Chance(0.9) ? Uniform(5, 300) : std::pow(10.0, Uniform(-45, 38.5));
      break;
    case Role::StartAngle:
      v = Uniform(-400, 400);
      break;
    case Role::EndAngle: {
      const auto start = dialogs::NumberValue(form.Boxes[4], separator_);
      v = (start ? *start : 0) + Uniform(0.5, 179.5);
      break;
    }
    case Role::Rays:
      return Num(Range(2, 15));
    case Role::Spread:
      v = Uniform(1, 179);
      break;
  }
  return Decimal(v, digits, separator_);
}

std::string Walk::WholeText(int typicalLow, int typicalHigh) {
  const double r = Uniform(0, 1);
  if (r < 0.15) return kOddNumbers[Below(std::size(kOddNumbers))];
  if (r < 0.25) {
    static const char* const kLimits[] = {"2147483647",  "-2147483648", "1000000000",
                                          "-1000000000", "65536",       "-1"};
    return kLimits[Below(std::size(kLimits))];
  }
  return Num(Range(typicalLow, typicalHigh));
}

std::string Walk::FreeText() {
  const double r = Uniform(0, 1);
  if (r < 0.05) return "";
  if (r < 0.4) return kTexts[Below(std::size(kTexts))];
  if (r < 0.45) return std::string("nul\0inside", 10);
  std::string text;
  const int length = Chance(0.9) ? Range(1, 30) : Range(100, 2000);
  for (int i = 0; i < length; ++i) text += static_cast<char>(Range(32, 126));
  return text;
}

void Walk::Answer(dialogs::InstrumentForm& form) {
  const auto boxes = BoxesOf(form.Which);
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Chance(0.12)) return Log("dialog Cancel");
    std::string typed;
    bool radius = false;
    for (const auto& [edit, role] : boxes) {
      if (!Chance(attempt == 0 ? 0.3 : 0.15)) continue;
      form.Boxes[edit] = NumberText(static_cast<int>(role), form);
      typed += " Edit" + Num(edit) + "=" + Quoted(form.Boxes[edit]);
      radius = radius || edit == 3;
    }
    if (radius) dialogs::UpdateFocalLengthBox(form, separator_);
    if (dialogs::HasActiveColorBlock(form)) {
      if (Chance(0.25)) {
        for (int i = 1; i <= 3; ++i) form.ColorChannels[i] = Range(0, 255);
        dialogs::SliderMoved(form);
        typed += " sliders";
      } else if (Chance(0.08)) {
        dialogs::ColorChosen(form, static_cast<platform::TColor>(Bits() & 0xFFFFFF));
        typed += " colour";
      }
    }
    const dialogs::CheckResult r = dialogs::CheckInstrumentForm(form, separator_);
    if (r.Passed()) return Log("dialog" + typed + " Ok");
    Log("dialog" + typed + " Ok refused: " + r.message + " (Edit" + Num(r.focus) + ")");
    shell_.ShowMessage(r.message);
    // The refused box has the focus: often the user types a good number there.
    if (Chance(0.6)) {
      for (const auto& [edit, role] : boxes) {
        if (edit == r.focus) form.Boxes[edit] = ValidText(static_cast<int>(role), form);
      }
    }
  }
  Log("dialog given up: Cancel");
}

void Walk::Answer(dialogs::RemarkForm& form) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Chance(0.12)) return Log("remark dialog Cancel");
    std::string typed;
    if (Chance(0.3))
      form.Boxes[1] = WholeText(-500, 900), typed += " Edit1=" + Quoted(form.Boxes[1]);
    if (Chance(0.3))
      form.Boxes[2] = WholeText(-700, 700), typed += " Edit2=" + Quoted(form.Boxes[2]);
    if (Chance(0.5) || form.Boxes[5].empty()) {
      form.Boxes[5] = FreeText();
      typed += " Edit5=" + Quoted(form.Boxes[5]);
    }
    if (Chance(0.3)) {
      // The font dialog, opened from the sample.
      platform::TFont font;
      font.Name = kFontNames[Below(std::size(kFontNames))];
      font.Size = Chance(0.95) ? Range(1, 72) : Range(100, 1638);
      font.Color = static_cast<platform::TColor>(Bits() & 0xFFFFFF);
      font.Bold = Chance(0.3);
      font.Italic = Chance(0.2);
      form.ChooserFont = font;
      form.SampleFont = font;
      typed += " font " + Quoted(font.Name) + " " + Num(font.Size);
    }
    const dialogs::CheckResult r = dialogs::CheckRemarkForm(form, separator_);
    if (r.Passed()) return Log("remark dialog" + typed + " Ok");
    Log("remark dialog" + typed + " Ok refused: " + r.message + " (Edit" + Num(r.focus) + ")");
    shell_.ShowMessage(r.message);
    if (Chance(0.6)) {
      if (r.focus == 5) {
        form.Boxes[5] = "fixed";
      } else if (r.focus >= 1 && r.focus <= 4) {
        form.Boxes[r.focus] = Num(Range(0, 600));
      }
    }
  }
  Log("remark dialog given up: Cancel");
}

void Walk::Answer(dialogs::ExperimentForm& form) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Chance(0.12)) return Log("experiment dialog Cancel");
    std::string typed;
    if (Chance(0.3)) form.Boxes[1] = WholeText(-100, 900), typed += " X=" + Quoted(form.Boxes[1]);
    if (Chance(0.3)) form.Boxes[2] = WholeText(-100, 700), typed += " Y=" + Quoted(form.Boxes[2]);
    if (Chance(0.3)) {
      // Mostly short waits, so that a slow run gets somewhere.
      form.SlowDelay = Chance(0.1) ? 0 : Chance(0.7) ? Range(1, 30) : Range(31, 1000);
      typed += " delay " + Num(form.SlowDelay);
    }
    if (Chance(0.2)) {
      auto& lines = form.IntroductionLines;
      switch (Below(4)) {
        case 0:
          lines.clear();
          break;
        case 1:
          lines.push_back(FreeText());
          break;
        case 2:
          if (!lines.empty()) lines[Below(static_cast<int>(lines.size()))] = FreeText();
          break;
        default:
          lines.push_back("");
          break;
      }
      typed += " introduction of " + Num(static_cast<int64_t>(lines.size())) + " lines";
    }
    const dialogs::CheckResult r = dialogs::CheckExperimentForm(form, separator_);
    if (r.Passed()) return Log("experiment dialog" + typed + " Ok");
    Log("experiment dialog" + typed + " Ok refused: " + r.message);
    shell_.ShowMessage(r.message);
    if (Chance(0.6) && (r.focus == 1 || r.focus == 2)) form.Boxes[r.focus] = Num(Range(0, 600));
  }
  Log("experiment dialog given up: Cancel");
}

}  // namespace soak
