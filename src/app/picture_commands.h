// What the window's picture commands (Export Picture, Print, Copy Picture)
// keep between uses, and the hooks through which other parts of the window
// add to the picture.
#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

#include "app/export_dialog.h"
#include "app/picture_export.h"
#include "platform/canvas.h"

class QFileDialog;

namespace app {

struct PictureCommands {
  ExportChoices exportChoices;
  ExportChoices printChoices{1, render::Palette::Paper, false, false};
  /// Built at their first use; children of the window.
  QFileDialog* saveDialog = nullptr;
  ExportDialog* optionsDialog = nullptr;
  /// Kept so that the next print starts with the printer and page last chosen.
  std::unique_ptr<QPrinter> printer;
  /// The ray table's rows, its header first, while the table is shown; unset
  /// or no rows: the table is not shown.
  std::function<TextTable()> rayTableRows;
  /// Draws what the surface shows over the rays (the marks of a selected
  /// hit); unset: nothing.
  std::function<void(platform::Canvas&)> runMarks;
};

}  // namespace app
