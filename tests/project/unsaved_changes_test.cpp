// Unsaved changes: what a project file holds counts, nothing else does.
#include "project/unsaved_changes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(UnsavedChanges, OnlyWhatTheFileHoldsIsAChange) {
  struct Case {
    const char* what;
    std::function<void(scene::Scene&)> edit;
    bool change;
  };
  const Case cases[] = {
      {"an instrument added", [](scene::Scene& s) { s.Lines.Count = 2; }, true},
      {"a coordinate moved", [](scene::Scene& s) { s.Lines.Items[0].X1 = 11; }, true},
      {"the origin", [](scene::Scene& s) { s.OriginY = 300; }, true},
      {"the introduction", [](scene::Scene& s) { s.Intro = "two\rlines"; }, true},
      {"the selection", [](scene::Scene& s) { s.SelKind = scene::tlLine; }, false},
      {"the tool", [](scene::Scene& s) { s.Tool = scene::tlLight; }, false},
      {"the slow-run delay", [](scene::Scene& s) { s.SlowDelay = 5; }, false},
      {"the file name", [](scene::Scene& s) { s.FileName = "/tmp/other.lmx"; }, false},
      {"a record beyond the count", [](scene::Scene& s) { s.Lines.Items[5].X1 = 3; }, false},
      {"edited and edited back",
       [](scene::Scene& s) {
         s.Lines.Items[0].X1 = 99;
         s.Lines.Items[0].X1 = 10;
       },
       false},
  };
  for (const Case& c : cases) {
    scene::Scene s;
    s.Scale = 1;
    s.Lines.Items[0] = {"", 10, 20, 30, 40, 255, 255, 255};
    s.Lines.Count = 1;
    project::UnsavedChanges changes;
    changes.MarkClean(s);
    ASSERT_FALSE(changes.Any(s)) << c.what;
    c.edit(s);
    EXPECT_EQ(changes.Any(s), c.change) << c.what;
  }
}

TEST(UnsavedChanges, ARestoredExperimentIsUnsavedUntilMarkedClean) {
  scene::Scene s;
  project::UnsavedChanges changes;
  changes.MarkClean(s);
  changes.MarkUnsaved();
  EXPECT_TRUE(changes.Any(s));
  changes.MarkClean(s);
  EXPECT_FALSE(changes.Any(s));
}

}  // namespace
