/*
 * Keeps the recent projects as a short vector of paths, newest first, and opens one through the
 * same SavePrompt and OpenPath as the Open command. Paths are compared as text, so two spellings
 * of one file are two entries.
 */
#include "project/recent_files.h"

#include <algorithm>

#include "platform/file_io.h"
#include "project/file_commands.h"

namespace project {

RecentFiles::RecentFiles(const std::vector<std::string>& stored) {
  for (const std::string& p : stored) {
    // Dropped entries take no place: ten stored paths with two repeats among them still fill all
    // eight.
    if (paths_.size() == kMaxRecentFiles) break;
    if (p.empty() || std::find(paths_.begin(), paths_.end(), p) != paths_.end()) continue;
    paths_.push_back(p);
  }
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMaxRecentFiles) paths_.resize(kMaxRecentFiles);
}

bool RecentFiles::Remove(const std::string& path) {
  const auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) return false;
  paths_.erase(it);
  return true;
}

bool OpenRecent(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                RecentFiles& recent, const std::string& path) {
  if (!platform::FileExists(path)) {
    recent.Remove(path);
    shell.ShowMessage(kRecentFileMissing + path);
    return false;
  }
  if (!SavePrompt(wb, shell)) return false;
  if (!OpenPath(wb, canvas, shell, path)) return false;
  // A cancelled prompt or a failed read returns before this, leaving the order as it was.
  recent.Add(path);
  return true;
}

}  // namespace project
