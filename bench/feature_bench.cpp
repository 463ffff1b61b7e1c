// The features built on a run and on the history, each on the full scene:
// filling the ray table after a run, beside the fast run alone; exporting the
// picture as SVG and PNG, beside the same painter calls (or, for the screen's
// canvas, the same figures) written through a bare QSvgGenerator or QImage;
// and Undo and Redo of a step, against the millisecond budget of the editor's
// other answers to a press (the repaint's pixels apart).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "app/painter_canvas.h"
#include "app/picture_export.h"
#include "app/qt_canvas.h"
#include "app/ray_table.h"
#include "editor/ray_inspector.h"
#include "editor/undo_commands.h"
#include "full_scene.h"
#include "optics/run_control.h"
#include "painter_replay.h"
#include "paired_timing.h"
#include "platform/headless.h"
#include "recording_canvas.h"
#include "render/image_markers.h"
#include "render/picture.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

namespace bench {
namespace {

constexpr double kBudgetSeconds = 1e-3;
constexpr int kSurfaceWidth = 800;
constexpr int kSurfaceHeight = 600;

// ---------------------------------------------------------------------------
// The ray table after a run.

/// The window's Run with its ray table, on a canvas that draws nothing: the
/// table emptied, the run with its ledger, its record and image rows, the trace
/// loaded into the inspector, the model reloaded and the table's first screen
/// of rows painted.
struct TableFixture {
  std::unique_ptr<scene::Workbench> wb = std::make_unique<scene::Workbench>();
  platform::NullCanvas canvas;
  platform::HeadlessShell shell;
  editor::RayInspector inspector;
  app::RayTableView view{nullptr};
  app::RayTableModel model{inspector.Rows(), &view};

  TableFixture() {
    wb->scene = FullScene();
    view.setModel(&model);
    view.resize(kSurfaceWidth, 240);
  }

  /// The run and the table; the number of rows.
  size_t RunAndFill() {
    inspector.Clear();
    model.Reload('.');
    if (auto run = render::RunRecordedWithImages(*wb, canvas, shell)) {
      inspector.Load(*wb, std::move(*run));
    }
    model.Reload('.');
    benchmark::DoNotOptimize(view.grab());
    return inspector.Rows().size();
  }

  void FastRunAlone() { render::RunOnCanvas(*wb, canvas, shell); }
};

void BM_RayTableFill(benchmark::State& state) {
  TableFixture f;
  const size_t rows = f.RunAndFill();
  if (rows == 0) {
    state.SkipWithError("the run left no rows in the table");
    return;
  }
  RunPaired(
      state, 1.3, [&] { f.RunAndFill(); }, [&] { f.FastRunAlone(); });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RayTableFill)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Export.

/// A directory in memory when the machine has one, so that writing the file
/// costs both sides the same few copies and no wait for a disk.
QString ScratchParent() {
  const QString shm = QStringLiteral("/dev/shm");
  return QDir(shm).exists() ? shm : QDir::tempPath();
}

/// The picture's painter calls as the export makes them on `device`'s kind of
/// paint engine, recorded once to be played again on a bare device.
QPicture PainterCallsOf(const scene::Scene& s, double scale) {
  QPicture calls;
  QPainter painter(&calls);
  {
    app::PainterCanvas canvas(painter, scale, kSurfaceWidth, kSurfaceHeight);
    render::DrawPicture(s, canvas, {});
  }
  painter.end();
  return calls;
}

/// The picture's canvas calls; texts are measured as the screen's canvas
/// measures them, so the remarks' boxes are the ones the export lays out.
class MeasuredRecorder : public testing_support::RecordingCanvas {
 public:
  explicit MeasuredRecorder(app::QtCanvas& measure)
      : RecordingCanvas(measure.Width(), measure.Height()), measure_(measure) {}
  int TextWidth(const std::string& text) override {
    measure_.Font = Font;
    return measure_.TextWidth(text);
  }
  int TextHeight(const std::string& text) override {
    measure_.Font = Font;
    return measure_.TextHeight(text);
  }

 private:
  app::QtCanvas& measure_;
};

struct ExportFixture {
  scene::Scene scene = FullScene();
  QTemporaryDir dir{ScratchParent() + QStringLiteral("/lumivex-bench-XXXXXX")};
  QString subjectPath, baselinePath;

  explicit ExportFixture(const char* suffix) {
    subjectPath = dir.filePath(QStringLiteral("export.") + suffix);
    baselinePath = dir.filePath(QStringLiteral("bare.") + suffix);
  }

  bool Export(app::PictureFormat format, int scale = 1) const {
    app::PictureSettings settings;
    settings.scale = scale;
    return app::WritePicture(subjectPath, format, scene, settings).isEmpty();
  }
};

void BM_ExportSvg(benchmark::State& state) {
  const ExportFixture f("svg");
  QPicture calls = PainterCallsOf(f.scene, 1);
  if (!f.dir.isValid() || !f.Export(app::PictureFormat::Svg)) {
    state.SkipWithError("the SVG could not be written");
    return;
  }
  RunPaired(
      state, 1.5, [&] { f.Export(app::PictureFormat::Svg); },
      [&] {
        // The generator set up as the export sets it up, then the calls.
        QSaveFile file(f.baselinePath);
        file.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(kSurfaceWidth, kSurfaceHeight));
        svg.setViewBox(QRect(0, 0, kSurfaceWidth, kSurfaceHeight));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Lumivex experiment"));
        svg.setDescription(QStringLiteral("Drawn by Lumivex"));
        QPainter painter(&svg);
        calls.play(&painter);
        painter.end();
        file.commit();
      });
  state.counters["bytes"] = static_cast<double>(QFileInfo(f.subjectPath).size());
  state.counters["bare_bytes"] = static_cast<double>(QFileInfo(f.baselinePath).size());
}
BENCHMARK(BM_ExportSvg)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The PNG at 1x, drawn by the screen's canvas: beside the same figures
/// painted straight with QPainter into a bare image, saved the same way.
void BM_ExportPng(benchmark::State& state) {
  const ExportFixture f("png");
  app::QtCanvas measure(kSurfaceWidth, kSurfaceHeight);
  MeasuredRecorder recorder(measure);
  render::DrawPicture(f.scene, recorder, {});
  const PainterReplay replay(recorder.calls, measure.Image());
  if (!f.dir.isValid() || !f.Export(app::PictureFormat::Png)) {
    state.SkipWithError("the PNG could not be written");
    return;
  }
  RunPaired(
      state, 1.5, [&] { f.Export(app::PictureFormat::Png); },
      [&] {
        QImage image(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        replay.Draw(image);
        QSaveFile file(f.baselinePath);
        file.open(QIODevice::WriteOnly);
        image.save(&file, "PNG");
        file.commit();
      });
  state.counters["lines"] = replay.Counts().lines;
}
BENCHMARK(BM_ExportPng)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The PNG at 2x, drawn through the painter canvas: beside the same painter
/// calls played into a bare antialiased image of the same size.
void BM_ExportPng2x(benchmark::State& state) {
  const ExportFixture f("png");
  QPicture calls = PainterCallsOf(f.scene, 2);
  if (!f.dir.isValid() || !f.Export(app::PictureFormat::Png, 2)) {
    state.SkipWithError("the PNG could not be written");
    return;
  }
  RunPaired(
      state, 1.5, [&] { f.Export(app::PictureFormat::Png, 2); },
      [&] {
        QImage image(2 * kSurfaceWidth, 2 * kSurfaceHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        calls.play(&painter);
        painter.end();
        QSaveFile file(f.baselinePath);
        file.open(QIODevice::WriteOnly);
        image.save(&file, "PNG");
        file.commit();
      });
}
BENCHMARK(BM_ExportPng2x)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Undo and Redo.

/// The full scene with one step in its history: plane mirror 29 moved. Both
/// states hold every list full; Undo and Redo restore all of it, select the
/// mirror and repaint on `Canvas`.
template <class Canvas>
struct UndoFixture {
  std::unique_ptr<scene::Workbench> wb = std::make_unique<scene::Workbench>();
  Canvas canvas;

  UndoFixture() {
    wb->scene = FullScene();
    wb->history.Reset(wb->scene);
    scene::TPlaneMirrorRec& m = wb->scene.PlaneMirrors.Items[29];
    m.X1 -= 5;
    m.X2 -= 5;
    editor::RecordStep(*wb, editor::kStepMove);
    render::ReDraw(wb->scene, canvas);
  }
  bool Undo() { return editor::Undo(*wb, canvas); }
  bool Redo() { return editor::Redo(*wb, canvas); }
};

/// The median time of `subject`, each call followed by `between` untimed;
/// nothing when either had nothing to do.
template <class Subject, class Between>
std::optional<double> MedianWith(int calls, Subject&& subject, Between&& between) {
  std::vector<double> times;
  for (int i = 0; i < calls; ++i) {
    bool done = false;
    times.push_back(SecondsOf([&] { done = subject(); }));
    if (!done || !between()) return std::nullopt;
  }
  return Median(times);
}

/// Undo (or Redo, with `redo`) against the budget, on a canvas that draws
/// nothing: the history's work and the renderer's own, without its pixels,
/// which the ReDraw benchmark measures. "on_screen_us" is the same on the
/// screen's canvas, the repaint's pixels included.
void RunUndoOrRedo(benchmark::State& state, bool redo) {
  UndoFixture<platform::NullCanvas> f;
  if (redo && !f.Undo()) {
    state.SkipWithError("nothing to undo");
    return;
  }
  const auto forth = [&] { return redo ? f.Redo() : f.Undo(); };
  const auto back = [&] { return redo ? f.Undo() : f.Redo(); };
  std::vector<double> times;
  bool ok = true;
  for (auto _ : state) {
    bool done = false;
    const double a = SecondsOf([&] { done = forth(); });
    state.SetIterationTime(a);
    times.push_back(a);
    ok = ok && done && back();
  }
  UndoFixture<app::QtCanvas> screen;
  if (redo && !screen.Undo()) ok = false;
  const std::optional<double> onScreen = MedianWith(
      50, [&] { return redo ? screen.Redo() : screen.Undo(); },
      [&] { return redo ? screen.Undo() : screen.Redo(); });
  if (!ok || !onScreen) {
    state.SkipWithError("Undo or Redo had nothing to do");
    return;
  }
  const double s = Median(times);
  state.counters["ratio"] = s / kBudgetSeconds;
  state.counters["goal"] = 1;
  state.counters["subject_us"] = s * 1e6;
  state.counters["on_screen_us"] = *onScreen * 1e6;
}

void BM_Undo(benchmark::State& state) {
  RunUndoOrRedo(state, false);
}
BENCHMARK(BM_Undo)->UseManualTime();

void BM_Redo(benchmark::State& state) {
  RunUndoOrRedo(state, true);
}
BENCHMARK(BM_Redo)->UseManualTime();

}  // namespace
}  // namespace bench
