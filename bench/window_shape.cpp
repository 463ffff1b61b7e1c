/*
 * Reads a main window's menus, tool bars, status panels and scroll area into a plain WindowShape,
 * and turns that into the baseline's command line. ShapeOf alone touches the window; the counts
 * and Arguments work on the copied letters and sizes. Parts that are not found leave their fields
 * empty.
 */
#include "window_shape.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace bench {

int WindowShape::MenuItems() const {
  int n = 0;
  for (const Menu& m : menus) n += static_cast<int>(m.entries.count('a'));
  return n;
}

int WindowShape::Buttons() const {
  int n = 0;
  for (const QString& bar : toolBars) n += static_cast<int>(bar.count('b') + bar.count('h'));
  return n;
}

QStringList WindowShape::Arguments() const {
  QStringList args;
  for (const Menu& m : menus) args << "--menu" << m.title << m.entries;
  // Goes before the tool bars, because the baseline gives each bar the size read so far. Only the
  // width is sent, and the baseline makes square icons from it.
  args << "--icon-size" << QString::number(iconSize.width());
  for (const QString& bar : toolBars) args << "--tool-bar" << bar;
  for (int width : panels) args << "--panel" << QString::number(width);
  args << "--surface" << QString("%1x%2").arg(surface.width()).arg(surface.height());
  return args;
}

WindowShape ShapeOf(const QMainWindow& window) {
  WindowShape shape;
  for (QAction* a : window.menuBar()->actions()) {
    const QMenu* menu = a->menu();
    // A menu bar action without a menu adds nothing to the shape.
    if (!menu) continue;
    WindowShape::Menu m{menu->title(), {}};
    for (const QAction* item : menu->actions()) m.entries += item->isSeparator() ? '-' : 'a';
    shape.menus.push_back(m);
  }
  // Tool bars in the order they were added, with the buttons they show and
  // hide; a hidden button's action is invisible.
  for (const QToolBar* bar : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    QString entries;
    for (const QAction* a : bar->actions()) {
      entries += a->isSeparator() ? '-' : a->isVisible() ? 'b' : 'h';
    }
    shape.toolBars.push_back(entries);
    shape.iconSize = bar->iconSize();
  }
  if (const QStatusBar* status = window.findChild<QStatusBar*>()) {
    for (const QLabel* panel : status->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      shape.panels.push_back(panel->width());
    }
  }
  if (const auto* scroll = qobject_cast<const QScrollArea*>(window.centralWidget())) {
    // Without such a widget the size stays invalid, so isEmpty() is true and the start-up
    // benchmarks skip.
    if (const QWidget* w = scroll->widget()) shape.surface = w->size();
  }
  return shape;
}

}  // namespace bench
