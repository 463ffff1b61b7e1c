// What must hold after every action of a random walk, as plain functions
// that return a description of what is wrong, or an empty text.
#pragma once

#include <string>

#include <vector>

#include "editor/ray_inspector.h"
#include "optics/ray_ledger.h"
#include "scene/undo_history.h"
#include "scene/workbench.h"

namespace soak {

/// Every list's Count within 0..kMaxPerKind and Current an index of Items;
/// the selection nothing or a record in use; the clipboard, tool, modes,
/// scale, the history's size and its present (the experiment as the last
/// step left it), the light groups.
std::string StateFault(const scene::Workbench& wb);

/// The instruments selected beside the selected one: while they belong to
/// the current selection, each names a record in use of a kind with a list,
/// once, and not the selected one; what the selection acts on likewise.
std::string SelectionSetFault(const scene::Scene& s);

/// The measuring line, while dragged or shown: its reading a finite distance
/// of zero or more and a direction in [0, 360).
std::string MeasureFault(const scene::Workbench& wb);

/// The ray table: the marked row and the last one drawn are rows of it.
std::string InspectorFault(const editor::RayInspector& inspector);

/// A run's ledger against the scene it was made of: every row names a light
/// of the scene and an instrument of its lists (or none).
std::string LedgerFault(const scene::Scene& s, const std::vector<optics::LedgerRow>& rows);

/// Once a command has returned to the event loop no run is on the stack:
/// its flags are clear.
std::string IdleFault(const scene::Workbench& wb);

/// Save then Open: the scene is written to the file at `path`, opened into
/// `fresh` as Open does, and written again; the two texts must be the same.
std::string RoundTripFault(const scene::Scene& s, char separator, const std::string& path,
                           scene::Workbench& fresh);

/// The project text of an experiment (or why it cannot be written).
std::string ExperimentText(const scene::Experiment& e, char separator);

/// Where two experiments differ, by their project texts; a field that no
/// file holds (the slow-run delay, a mirror's focal length) when the texts
/// are the same. Empty when the experiments are equal.
std::string ExperimentDifference(const scene::Experiment& expected, const scene::Experiment& got,
                                 char separator);

/// The first line where two texts differ, both lines quoted.
std::string FirstDifference(const std::string& expected, const std::string& got);

}  // namespace soak
