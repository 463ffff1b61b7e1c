// The file commands over the workbench, the drawing surface and the shell.
#include "project/file_commands.h"

#include <memory>

#include "optics/run_control.h"
#include "platform/file_io.h"
#include "platform/message_text.h"
#include "project/project_file.h"
#include "render/redraw.h"

namespace project {

namespace {

/// Pen of the origin cross-hair that New leaves on the canvas.
constexpr platform::TColor kCrossHairGrey = platform::RGB(150, 150, 150);

}  // namespace

bool WorthSaving(const scene::Scene& s) {
  return !s.FileName.empty() || scene::InstrumentCount(s) > 0;
}

bool HasUnsavedChanges(const scene::Workbench& wb) {
  return WorthSaving(wb.scene) && wb.history.Modified(wb.scene);
}

std::string WindowTitle(const scene::Workbench& wb) {
  std::string title = kWindowCaption;
  const std::string& path = wb.scene.FileName;
  if (!path.empty()) {
    // The name after the last slash; a name ending in one has none to show.
    title += " \u2013 " + path.substr(path.find_last_of('/') + 1);
  }
  if (HasUnsavedChanges(wb)) title += " *";
  return title;
}

std::string WithProjectSuffix(const std::string& name) {
  const std::string suffix = kProjectSuffix;
  if (name.size() >= suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return name;
  }
  return name + "." + suffix;
}

bool SavePrompt(scene::Workbench& wb, platform::Shell& shell) {
  if (!HasUnsavedChanges(wb)) return true;
  switch (shell.Ask(kSavePrompt, platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
      // A save that failed or whose name was not given keeps the scene.
      return Save(wb, shell);
    case platform::Answer::No:
      return true;
    default:
      return false;
  }
}

bool Save(scene::Workbench& wb, platform::Shell& shell) {
  if (wb.scene.FileName.empty()) return SaveAs(wb, shell);
  // The line format unless a beam or fan kept as a group needs the JSON one;
  // the name keeps its suffix either way.
  const WriteResult written = WriteExperiment(wb.scene, wb.groups, shell.DecimalSeparator());
  if (!written.Ok) {
    shell.ShowMessage("Cannot save \"" + platform::EscapeControlCharacters(wb.scene.FileName) +
                      "\": " + written.Message + "; nothing was written.");
    return false;
  }
  const platform::FileResult r =
      platform::WriteWholeFileAtomically(wb.scene.FileName, written.Bytes);
  if (!r.Ok) {
    shell.ShowMessage(r.FolderRefusesNewFile ? r.Error + ". " + kSaveInAnotherFolder : r.Error);
    return false;
  }
  wb.history.MarkClean(wb.scene);
  return true;
}

bool SaveAs(scene::Workbench& wb, platform::Shell& shell) {
  const auto chosen = shell.SaveFileDialog();
  if (!chosen) return false;
  wb.scene.FileName = WithProjectSuffix(*chosen);
  if (platform::FileExists(wb.scene.FileName) &&
      shell.Ask(kReplacePrompt, platform::Buttons::OkCancel) != platform::Answer::Ok) {
    wb.scene.FileName.clear();
    return false;
  }
  return Save(wb, shell);
}

void New(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  if (!SavePrompt(wb, shell)) return;
  optics::EndRunForChange(wb);
  scene::Scene& s = wb.scene;
  s.PlaceMode = scene::Placing::Origin();  // the next release on the surface sets the origin
  // A drag the mouse still holds belongs to the former experiment; left
  // armed, a later release would move whatever is selected by then.
  s.DragMode = scene::Dragging::None;
  s.Tool = scene::tlSelect;
  shell.PressArrowTool();
  s.SelKind = 0;
  s.ClipKind = 0;
  wb.words.PrevX = -1;  // the first erase of the cross-hair falls outside the surface
  wb.words.PrevY = -1;

  // The outline lies outside the surface, so only the black fill shows.
  canvas.Pen.Mode = platform::PenMode::pmCopy;
  canvas.Pen.Style = platform::PenStyle::psSolid;
  canvas.Pen.Color = platform::clBlack;
  canvas.Brush.Color = platform::clBlack;
  canvas.Brush.Style = platform::BrushStyle::bsSolid;
  canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1);
  canvas.Pen.Mode = platform::PenMode::pmXor;
  canvas.Pen.Color = kCrossHairGrey;
  canvas.Brush.Style = platform::BrushStyle::bsClear;

  s.FileName.clear();
  scene::ClearQj(s);
  wb.history.Reset(s);
  scene::DropLightGroups(wb.groups);
}

bool Open(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  if (!SavePrompt(wb, shell)) return false;
  const auto chosen = shell.OpenFileDialog();
  if (!chosen) return false;
  return OpenPath(wb, canvas, shell, *chosen);
}

bool OpenPath(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
              const std::string& path) {
  // The file is read into a scene of its own, which keeps what a file does not
  // hold (tool, clipboard, delay), and replaces the experiment only when it was
  // read to its end: a file that fails leaves everything as it was.
  std::string bytes;
  const platform::FileResult loaded = platform::ReadWholeFile(path, bytes);
  auto opened = std::make_unique<scene::Scene>(wb.scene);
  scene::ClearQj(*opened);
  auto groups = std::make_unique<scene::LightGroups>(wb.groups);
  const ReadResult read = loaded.Ok ? ReadProjectFile(path, bytes, *opened, groups.get())
                                    : ReadResult{false, loaded.Error};
  if (!read.Ok) {
    shell.ShowMessage(read.Message);
    return false;
  }
  opened->FileName = path;
  // Whatever the mouse was doing belongs to the former experiment, the origin
  // click that New arms included.
  opened->PlaceMode = scene::Placing::None();
  opened->DragMode = scene::Dragging::None;
  wb.scene = std::move(*opened);
  optics::EndRunForChange(wb);
  wb.history.Reset(wb.scene);
  // The beams and fans the file keeps move together again; a format-1 file
  // keeps none.
  wb.groups = *groups;
  render::ReDraw(wb.scene, canvas);
  return true;
}

bool CanQuit(scene::Workbench& wb, platform::Shell& shell) {
  if (!SavePrompt(wb, shell)) return false;
  optics::EndRunForChange(wb);
  return true;
}

}  // namespace project
