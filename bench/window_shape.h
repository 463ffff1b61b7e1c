// The shape of a main window as the start-up baseline rebuilds it from stock
// parts: the menus of its menu bar with their entries, its tool bars with
// their buttons, the widths of its status bar panels and the size of the
// widget in its scroll area. It is counted from the real window, so the
// baseline grows with every item the program gains.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace bench {

struct WindowShape {
  struct Menu {
    QString title;
    QString entries;  ///< 'a' an item, '-' a separator
  };
  std::vector<Menu> menus;
  std::vector<QString> toolBars;  ///< 'b' a button, 'h' a hidden one, '-' a separator
  QSize iconSize;                 ///< of the tool bars' buttons
  std::vector<int> panels;        ///< widths
  QSize surface;

  int MenuItems() const;
  int Buttons() const;
  /// The baseline program's arguments for this shape.
  QStringList Arguments() const;
};

/// The shape of window, which need not be shown.
WindowShape ShapeOf(const QMainWindow& window);

}  // namespace bench
