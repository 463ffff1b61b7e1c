// The experiment as a JSON document (project format 2): what the line format
// cannot hold, beams and fans kept as groups among it, is saved this way. The
// document and its rules are described in docs/FORMAT.md.
#pragma once

#include <string>
#include <string_view>

#include "project/project_file.h"
#include "scene/light_group_links.h"
#include "scene/scene.h"

namespace project {

/// The "format" every JSON experiment names and the newest version this
/// program reads and writes.
inline constexpr char kJsonFormatName[] = "Lumivex experiment";
inline constexpr int kJsonVersion = 2;

/// Whether the bytes (after an optional UTF-8 byte-order mark and white space)
/// start a JSON document rather than the magic line.
bool IsJsonDocument(std::string_view bytes);

/// Whether the experiment keeps a group that the line format cannot hold: a
/// beam or fan whose lights are still where the group left them.
bool HoldsSavedGroups(const scene::Scene& s, const scene::LightGroups& groups);

/// The JSON document of the scene and its groups (only those HoldsSavedGroups
/// would save); LF line ends. Refuses, naming the instrument, a number that
/// is not finite, a colour outside 0..255 or a text that is not UTF-8.
WriteResult WriteProjectJson(const scene::Scene& s, const scene::LightGroups& groups);

/// Fills s (already emptied with scene::ClearQj) and, when given, groups from
/// a JSON document. Reads all or nothing: on a refusal the message names the
/// line and column of a syntax error, or the instrument and field that is
/// wrong, and s and groups are as they were.
ReadResult ReadProjectJson(std::string_view bytes, scene::Scene& s, scene::LightGroups* groups);

}  // namespace project
