// The list of recently used projects behind File > Open Recent: most recent
// first, each file once, at most eight; and opening one of them, which asks to
// save first as Open does and drops a file that no longer exists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace project {

inline constexpr std::size_t kMaxRecentFiles = 8;

/// Told when a chosen recent file is missing; followed by the file's path.
inline constexpr char kRecentFileMissing[] =
    "This file no longer exists and has been removed from the list of recent files:\n";

class RecentFiles {
 public:
  RecentFiles() = default;
  /// The list as stored: empty entries and repeats are dropped (the first of
  /// them kept), and only the first kMaxRecentFiles stay.
  explicit RecentFiles(const std::vector<std::string>& stored);

  /// Puts path at the front; an entry already there moves to the front. An
  /// empty path changes nothing.
  void Add(const std::string& path);
  /// Removes path if present; true when it was.
  bool Remove(const std::string& path);
  void Clear() { paths_.clear(); }

  const std::vector<std::string>& Paths() const { return paths_; }
  bool Empty() const { return paths_.empty(); }

 private:
  std::vector<std::string> paths_;
};

/// Opens the recent file path: a file that no longer exists is removed from
/// the list and reported, and nothing else happens; otherwise the save prompt
/// (Cancel ends the command), then the file is opened as Open opens it and, once
/// read, moves to the front of the list. True when the file was opened.
bool OpenRecent(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                RecentFiles& recent, const std::string& path);

}  // namespace project
