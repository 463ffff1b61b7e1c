// New, Open, Save and Save as: moving the scene between the main window and
// project files, with the save prompt and the overwrite question; and the
// save prompt that guards quitting.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace project {

inline constexpr char kSavePrompt[] = "Do you want to save the current experiment file?";
inline constexpr char kReplacePrompt[] = "It already exist,Do you want to replace it?";
inline constexpr char kProjectSuffix[] = "lmx";
/// Said after a save that the file's folder refused (a file that may be
/// written in a folder that allows no new file).
inline constexpr char kSaveInAnotherFolder[] =
    "Use Save as to save the experiment in another folder.";

/// Whether there is anything to offer saving: a file name, or an instrument.
bool WorthSaving(const scene::Scene& s);

/// Whether the save prompt asks: the scene is worth saving and its experiment
/// changed since it was opened, saved or emptied by New (the history's clean
/// point; undoing back to it counts as unchanged).
bool HasUnsavedChanges(const scene::Workbench& wb);

/// The main window's caption, before the experiment's file name.
inline constexpr char kWindowCaption[] = "Lumivex (Ver1.0)";

/// The main window's title: the caption, then an en dash and the file's own
/// name (without its folder) when the experiment has one, then " *" while it
/// has unsaved changes; an untitled, unchanged experiment shows the caption
/// alone. The name's bytes are kept as the system gave them.
std::string WindowTitle(const scene::Workbench& wb);

/// The name Save as writes to: ".lmx" appended unless the name already ends
/// in "lmx" (case-sensitive; the dot is not looked at).
std::string WithProjectSuffix(const std::string& name);

/// Offers to save a scene with unsaved changes (Yes saves). True when the
/// command may go on: No, no unsaved change, or a save that wrote the file.
/// False on Cancel and when the save failed or its name was not given.
bool SavePrompt(scene::Workbench& wb, platform::Shell& shell);

/// Writes the scene to FileName, replacing the former file atomically; with no
/// FileName runs SaveAs. Shows the error when writing fails, and writes
/// nothing when the scene holds a number that the file cannot hold. True when
/// written; then the written state is the history's clean point.
bool Save(scene::Workbench& wb, platform::Shell& shell);

/// Asks for a name (suffix rule, overwrite question), then saves. True when
/// written; false when the user cancelled or the write failed. A refused
/// overwrite leaves FileName empty.
bool SaveAs(scene::Workbench& wb, platform::Shell& shell);

/// An empty, untitled scene waiting for the origin click: black surface, the
/// canvas in the XOR grey pen of the cross-hair, the arrow tool, a fresh
/// history.
void New(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Save prompt, open dialog, then OpenPath. False when nothing was opened.
bool Open(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Replaces the scene with the file at path, ends any placement (the origin
/// click included), repaints and starts a fresh history. The file is read
/// whole first: on failure the message is shown and the experiment, FileName,
/// the history and the picture stay exactly as they were.
bool OpenPath(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
              const std::string& path);

/// The save prompt before quitting: true when the program may quit (as
/// SavePrompt); then a waiting run is ended.
bool CanQuit(scene::Workbench& wb, platform::Shell& shell);

}  // namespace project
