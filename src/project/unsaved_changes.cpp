#include "project/unsaved_changes.h"

#include "project/project_file.h"

namespace project {

void UnsavedChanges::MarkClean(const scene::Scene& s) {
  cleanText_ = Text(s);
}

bool UnsavedChanges::Any(const scene::Scene& s) const {
  return !cleanText_ || *cleanText_ != Text(s);
}

std::string UnsavedChanges::Text(const scene::Scene& s) {
  return WriteProject(s, '.');
}

}  // namespace project
