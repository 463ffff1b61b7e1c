// View > Grid and Snap to Grid with the settings that remember them, the
// editing keys of the surface (arrows, [ and ]; Escape is the window's one
// Escape action, commands_trace.cpp), and the measuring line painted over the
// surface.
#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <memory>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/editing_keys.h"
#include "editor/live_rays.h"
#include "editor/measuring.h"
#include "editor/selection_commands.h"
#include "render/redraw.h"

namespace app {

namespace {

/// Arrows move by one pixel, with Shift by ten; [ and ] turn by one degree,
/// with Shift by fifteen.
constexpr int kNudge = 1, kShiftNudge = 10;
constexpr double kTurn = 1, kShiftTurn = 15;

const QColor kMeasureColor(255, 220, 0);

}  // namespace

void MainWindow::LoadViewSettings() {
  const Settings& settings = habits_->AppSettings();
  wb.scene.ShowGrid = settings.Flag(Settings::kGrid, false);
  wb.scene.SnapToGrid = settings.Flag(Settings::kSnap, false);
  Action("Grid1")->setChecked(wb.scene.ShowGrid);
  Action("SnapToGrid1")->setChecked(wb.scene.SnapToGrid);
}

void MainWindow::GridClick() {
  // Checkable: triggering it has toggled its check already.
  wb.scene.ShowGrid = Action("Grid1")->isChecked();
  habits_->AppSettings().SetFlag(Settings::kGrid, wb.scene.ShowGrid);
  render::ReDraw(wb.scene, canvas);
  AfterChange(editor::LiveChange::Repaint);
  image1_->update();
}

void MainWindow::SnapToGridClick() {
  wb.scene.SnapToGrid = Action("SnapToGrid1")->isChecked();
  habits_->AppSettings().SetFlag(Settings::kSnap, wb.scene.SnapToGrid);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  EditingKey(e);
  if (!e->isAccepted()) QMainWindow::keyPressEvent(e);
}

void MainWindow::EditingKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers held = e->modifiers() & ~Qt::KeypadModifier;
  const bool shift = held == Qt::ShiftModifier;
  if (held != Qt::NoModifier && !shift) {
    e->ignore();
    return;
  }
  const int step = shift ? kShiftNudge : kNudge;
  const double turn = shift ? kShiftTurn : kTurn;
  bool changed = false;
  const char* label = editor::kStepNudge;
  switch (e->key()) {
    case Qt::Key_Left:
      changed = editor::NudgeSelection(wb, canvas, -step, 0);
      break;
    case Qt::Key_Right:
      changed = editor::NudgeSelection(wb, canvas, step, 0);
      break;
    case Qt::Key_Up:
      changed = editor::NudgeSelection(wb, canvas, 0, -step);
      break;
    case Qt::Key_Down:
      changed = editor::NudgeSelection(wb, canvas, 0, step);
      break;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:  // [ with Shift on most layouts
      label = editor::kStepTurn;
      changed = editor::TurnSelection(wb, canvas, turn);
      break;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      label = editor::kStepTurn;
      changed = editor::TurnSelection(wb, canvas, -turn);
      break;
    default:
      e->ignore();
      return;
  }
  e->accept();
  if (!changed) return;
  editor::RecordKeyStep(wb, label, e->isAutoRepeat());
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Properties);
  image1_->update();
}

void MainWindow::PaintMeasurement(QPainter& p) const {
  const scene::Measurement& m = wb.editing.Measure;
  if (!m.Dragging && !m.Shown) return;
  // Through the middle of the surface pixels.
  const QPointF a(m.From.x + 0.5, m.From.y + 0.5), b(m.To.x + 0.5, m.To.y + 0.5);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kMeasureColor, 1, Qt::DashLine));
  p.drawLine(a, b);
  p.setPen(QPen(kMeasureColor, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(a, 2.5, 2.5);
  p.drawEllipse(b, 2.5, 2.5);

  // The reading beside the middle of the line, on the side away from it.
  const QString text = QString::fromStdString(
      editor::ReadingLabel(editor::MeasureReading(wb.scene, m.From, m.To), DecimalSeparator()));
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  const QFontMetricsF fm(font);
  const QSizeF size(fm.horizontalAdvance(text) + 6, fm.height() + 2);
  const QPointF mid = (a + b) / 2;
  const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
  // The normal pointing up (or right for an upright line), 8 pixels out.
  QPointF normal = length > 0 ? QPointF(a.y() - b.y(), b.x() - a.x()) / length : QPointF(0, -1);
  if (normal.y() > 0 || (normal.y() == 0 && normal.x() < 0)) normal = -normal;
  QPointF corner = mid + 8 * normal;
  if (normal.x() < 0) corner.rx() -= size.width();
  if (normal.y() < 0) corner.ry() -= size.height();
  const QRectF box(corner, size);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 190));
  p.drawRect(box);
  p.setPen(kMeasureColor);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

}  // namespace app
