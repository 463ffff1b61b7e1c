// Whether the experiment has changes that are not in its file: the project
// text the writer would write now, compared with the text at the last Open,
// Save or New. Only what a project file holds counts, so a selection, a tool
// or a run is no change, and editing back to the saved state is none either.
#pragma once

#include <optional>
#include <string>

#include "scene/scene.h"

namespace project {

class UnsavedChanges {
 public:
  /// The scene as it stands is what its file holds (after Open, Save, New).
  void MarkClean(const scene::Scene& s);
  /// The scene is not in any file (a restored experiment), so it counts as
  /// changed until the next MarkClean.
  void MarkUnsaved() { cleanText_.reset(); }

  bool Any(const scene::Scene& s) const;

  /// The text both sides of the comparison use: the project file of the
  /// scene with '.' as decimal separator.
  static std::string Text(const scene::Scene& s);

 private:
  std::optional<std::string> cleanText_;
};

}  // namespace project
