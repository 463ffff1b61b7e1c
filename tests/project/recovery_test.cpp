// Recovery files: the header survives any file name, a damaged file is told
// apart from a good one with the project reader's own checks, only files of
// programs that no longer run are offered, and the writer never destroys a
// file it did not write.
#include "project/recovery.h"
#include "file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "platform/process.h"
#include "recording_canvas.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

scene::Scene Experiment() {
  scene::Scene s;
  s.Scale = 1;
  s.OriginX = 321;
  s.Lights.Items[0] = {"", 10, 20, 30, 40, 1.0f, 255, 255, 0};
  s.Lights.Count = 1;
  s.Intro = "an introduction";
  return s;
}

project::RecoveryInfo Info(int pid, int64_t time, const std::string& fileName) {
  return {pid, "boot", "lumivex", time, fileName};
}

TEST(RecoveryHeader, RoundTripsEveryFileName) {
  const std::string names[] = {
      "",        "/home/u/exp.lmx",   "/tmp/two\nlines.lmx", "/a\\n/b\r.lmx",
      "/tmp/\\", "/tmp/ünïcode ä.lmx"};
  const std::string project = project::WriteProject(Experiment(), '.').Bytes;
  for (const std::string& name : names) {
    const project::DecodedRecovery d =
        project::DecodeRecovery(project::EncodeRecovery(Info(42, 1700000000, name), project));
    ASSERT_TRUE(d.Ok) << name << ": " << d.Problem;
    EXPECT_EQ(d.Info.FileName, name);
    EXPECT_EQ(d.Info.Pid, 42);
    EXPECT_EQ(d.Info.Time, 1700000000);
    EXPECT_EQ(d.Info.BootId, "boot");
    EXPECT_EQ(d.Info.ProgramName, "lumivex");
    EXPECT_EQ(d.ProjectBytes, project) << name;
  }
}

TEST(RecoveryHeader, ADamagedHeaderIsRefused) {
  const std::string tail = "file=/x.lmx\nLumivex V1.0 Quorvel\r\n";
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"a project file", "Lumivex V1.0 Quorvel\r\n0\r\n"},
      {"magic only", "Lumivex recovery 1\n"},
      {"no line end", "Lumivex recovery 1"},
      {"a key missing", "Lumivex recovery 1\npid=1\nprogram=l\ntime=1\n" + tail},
      {"keys out of order", "Lumivex recovery 1\nboot=b\npid=1\nprogram=l\ntime=1\n" + tail},
      {"pid not a number", "Lumivex recovery 1\npid=x\nboot=b\nprogram=l\ntime=1\n" + tail},
      {"pid zero", "Lumivex recovery 1\npid=0\nboot=b\nprogram=l\ntime=1\n" + tail},
      {"pid below zero", "Lumivex recovery 1\npid=-4\nboot=b\nprogram=l\ntime=1\n" + tail},
      {"pid too large", "Lumivex recovery 1\npid=99999999999\nboot=b\nprogram=l\ntime=1\n" + tail},
      {"time with text", "Lumivex recovery 1\npid=3\nboot=b\nprogram=l\ntime=1s\n" + tail},
      {"unknown escape", "Lumivex recovery 1\npid=3\nboot=b\nprogram=l\ntime=1\nfile=\\x\n"},
      {"escape cut off", "Lumivex recovery 1\npid=3\nboot=b\nprogram=l\ntime=1\nfile=a\\\n"},
      {"binary", std::string("\0\xff\xfe\n\n\n\n\n\n\n", 10)},
  };
  for (const auto& [what, bytes] : cases) {
    const project::DecodedRecovery d = project::DecodeRecovery(bytes);
    EXPECT_FALSE(d.Ok) << what;
    EXPECT_FALSE(d.Problem.empty()) << what;
  }
}

TEST(RecoveryFileName, NamesTheProcessAndIsKnownAgain) {
  EXPECT_EQ(project::RecoveryFileName(1234), "recovery-1234.lmxr");
  EXPECT_TRUE(project::IsRecoveryFileName("recovery-1234.lmxr"));
  EXPECT_TRUE(project::IsRecoveryFileName("recovery-1234-2.lmxr"));
  for (const char* other : {"recovery-.lmxr", "recovery-1.lmx", "exp.lmxr", ".recovery-1.lmxr.tmp9",
                            "recovery-1.lmxr~"}) {
    EXPECT_FALSE(project::IsRecoveryFileName(other)) << other;
  }
}

class RecoveryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lumivex_recovery_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Put(const std::string& name, const project::RecoveryInfo& info,
               const std::string& project) {
    Spit(dir / name, project::EncodeRecovery(info, project));
    return dir / name;
  }

  fs::path dir;
};

TEST_F(RecoveryFolder, OffersOnlyFilesOfEndedProgramsNewestFirstTheProjectCheckedAtRestore) {
  const std::string good = project::WriteProject(Experiment(), '.').Bytes;
  Put("recovery-10.lmxr", Info(10, 1000, "/old.lmx"), good);
  Put("recovery-11.lmxr", Info(11, 3000, "/new.lmx"), good);
  Put("recovery-12.lmxr", Info(12, 2000, "/running.lmx"), good);
  Put("recovery-13.lmxr", Info(13, 1500, "/bad.lmx"), "Not a project\r\n");
  Put("recovery-14.lmxr", Info(14, 1200, ""), good.substr(0, good.size() / 2));
  Spit(dir / "recovery-15.lmxr", "garbage, no header\n");
  Put("notes.txt", Info(16, 9000, "/ignored.lmx"), good);

  const auto found = project::FindOrphanedRecoveries(
      dir.string(), [](const project::RecoveryInfo& i) { return i.Pid == 12; });

  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(fs::path(f.Path).filename().string());
  // The undecodable file's time is its own modification time, now: the newest.
  EXPECT_EQ(names,
            (std::vector<std::string>{"recovery-15.lmxr", "recovery-11.lmxr", "recovery-13.lmxr",
                                      "recovery-14.lmxr", "recovery-10.lmxr"}));
  ASSERT_EQ(found.size(), 5u);
  EXPECT_FALSE(found[0].Readable);
  EXPECT_FALSE(found[0].Problem.empty());
  for (size_t i = 1; i < found.size(); ++i) EXPECT_TRUE(found[i].Readable) << found[i].Problem;
  EXPECT_EQ(found[1].Info.FileName, "/new.lmx");
  EXPECT_EQ(found[1].Info.Time, 3000);

  // The project is read, with the reader's own checks, when it is restored.
  struct Case {
    size_t index;
    bool ok;
    const char* said;
  };
  for (const Case& c : {Case{1, true, ""}, Case{2, false, "error file"}, Case{3, false, ""},
                        Case{0, false, "not a recovery file"}}) {
    scene::Workbench wb;
    wb.scene.Lines.Count = 2;
    testing_support::RecordingCanvas canvas;
    const project::ReadResult read = project::RestoreRecovery(wb, canvas, found[c.index]);
    EXPECT_EQ(read.Ok, c.ok) << c.index;
    EXPECT_NE(read.Message.find(c.said), std::string::npos) << c.index << ": " << read.Message;
    if (!c.ok) {
      EXPECT_EQ(wb.scene.Lines.Count, 2) << c.index << ": the scene is as it was";
    }
  }
}

// At start-up every recovery file was read whole at once (12 copies of 60 MB:
// 915 MB before the first box); only the header is read until one is restored.
TEST_F(RecoveryFolder, OnlyTheHeaderIsReadUntilAFileIsRestored) {
  const fs::path big = Put("recovery-40.lmxr", Info(40, 7, "/huge.lmx"),
                           project::WriteProject(Experiment(), '.').Bytes);
  fs::resize_file(big, 100u * 1024 * 1024);  // sparse: more than the reader takes
  const auto found = project::FindOrphanedRecoveries(dir.string(), [](auto&) { return false; });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].Readable) << found[0].Problem;
  EXPECT_EQ(found[0].Info.FileName, "/huge.lmx");
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  EXPECT_FALSE(project::RestoreRecovery(wb, canvas, found[0]).Ok) << "too large to restore";
}

// Two programs started together each offered every file, and both could
// restore the same one.
TEST_F(RecoveryFolder, AFileClaimedByARunningProgramIsNotOfferedUntilItEnds) {
  const std::string good = project::WriteProject(Experiment(), '.').Bytes;
  Put("recovery-50.lmxr", Info(50, 1, ""), good);
  Put("recovery-51.lmxr", Info(51, 2, ""), good);
  const auto none = [](auto&) { return false; };
  auto first = project::FindOrphanedRecoveries(dir.string(), none);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first[0].Claim.Held());
  EXPECT_TRUE(project::FindOrphanedRecoveries(dir.string(), none).empty())
      << "the first program's claims hold";
  first[1].Claim.Release();
  EXPECT_EQ(project::FindOrphanedRecoveries(dir.string(), none).size(), 1u);

  // A program that shares the claim (a child holds the same open file) and
  // is killed leaves nothing that blocks.
  testing_support::ChildProcess holder;
  ASSERT_TRUE(holder.Started());
  first.clear();
  EXPECT_EQ(project::FindOrphanedRecoveries(dir.string(), none).size(), 1u)
      << "only the file claimed by the child stays out";
  holder.Kill();
  holder.Reap();
  EXPECT_EQ(project::FindOrphanedRecoveries(dir.string(), none).size(), 2u);
}

TEST_F(RecoveryFolder, LinksPipesAndFoldersAreNeverReadAndAMissingFolderHoldsNothing) {
  const std::string good = project::WriteProject(Experiment(), '.').Bytes;
  const fs::path target = Put("elsewhere.txt", Info(20, 1, ""), good);
  fs::create_symlink(target, dir / "recovery-21.lmxr");
  ASSERT_EQ(::mkfifo((dir / "recovery-22.lmxr").c_str(), 0600), 0);  // would block a read
  fs::create_directory(dir / "recovery-23.lmxr");
  EXPECT_TRUE(project::FindOrphanedRecoveries(dir.string(), [](auto&) { return false; }).empty());
  EXPECT_TRUE(project::FindOrphanedRecoveries((dir / "none").string()).empty());
}

TEST_F(RecoveryFolder, RestoreMakesTheRecoveredExperimentTheSceneWithItsFileName) {
  Put("recovery-30.lmxr", Info(30, 5, "/home/u/exp.lmx"),
      project::WriteProject(Experiment(), '.').Bytes);
  const auto found = project::FindOrphanedRecoveries(dir.string(), [](auto&) { return false; });
  ASSERT_EQ(found.size(), 1u);
  scene::Workbench wb;
  wb.scene.Lines.Count = 3;  // the scene before is replaced, not added to
  wb.scene.FileName = "/other.lmx";
  testing_support::RecordingCanvas canvas;

  ASSERT_TRUE(project::RestoreRecovery(wb, canvas, found[0]).Ok);

  EXPECT_EQ(wb.scene.FileName, "/home/u/exp.lmx");
  EXPECT_EQ(wb.scene.Lines.Count, 0);
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  EXPECT_EQ(wb.scene.OriginX, 321);
  EXPECT_EQ(project::WriteProject(wb.scene, '.').Bytes,
            project::WriteProject(Experiment(), '.').Bytes);
  EXPECT_FALSE(canvas.calls.empty()) << "repainted";
}

TEST_F(RecoveryFolder, TheWriterWritesReadablyRemovesItsOwnAndKeepsAForeignFile) {
  const int pid = 4242;
  const fs::path own = dir / "recovery-4242.lmxr";
  Spit(own, "left by an earlier program with the same id");
  project::RecoveryWriter writer(dir.string(), pid);
  EXPECT_EQ(writer.Path(), own.string());

  writer.Remove();
  EXPECT_TRUE(fs::exists(own)) << "Remove takes only what this writer wrote";

  scene::Scene s = Experiment();
  s.FileName = "/home/u/exp.lmx";
  ASSERT_TRUE(writer.Write(s, 777).Ok);
  EXPECT_EQ(Slurp(dir / "recovery-4242-1.lmxr"), "left by an earlier program with the same id");
  const project::DecodedRecovery d = project::DecodeRecovery(Slurp(own));
  ASSERT_TRUE(d.Ok) << d.Problem;
  EXPECT_EQ(d.Info.Pid, pid);
  EXPECT_EQ(d.Info.Time, 777);
  EXPECT_EQ(d.Info.FileName, "/home/u/exp.lmx");
  EXPECT_EQ(d.Info.BootId, platform::BootId());
  EXPECT_EQ(d.ProjectBytes, project::WriteProject(s, '.').Bytes);

  // The same experiment again is not written again; a changed one is.
  Spit(own, "marker");
  ASSERT_TRUE(writer.Write(s, 778).Ok);
  EXPECT_EQ(Slurp(own), "marker");
  s.Lights.Items[0].X1 = 11;
  ASSERT_TRUE(writer.Write(s, 779).Ok);
  EXPECT_EQ(project::DecodeRecovery(Slurp(own)).Info.Time, 779);

  writer.Remove();
  EXPECT_FALSE(fs::exists(own));
  EXPECT_TRUE(fs::exists(dir / "recovery-4242-1.lmxr"));
}

TEST_F(RecoveryFolder, TheWriterMakesAMissingFolderForItsOwnerOnly) {
  const fs::path folder = dir / "a" / "recovery";
  project::RecoveryWriter writer(folder.string(), 5);
  ASSERT_TRUE(writer.Write(Experiment(), 1).Ok);
  EXPECT_TRUE(fs::exists(folder / "recovery-5.lmxr"));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(RecoveryWriterStillRuns, OnlyALiveOtherProcessOfTheSameProgramInThisBoot) {
  testing_support::ChildProcess child;
  ASSERT_TRUE(child.Started());
  const project::RecoveryInfo alive = project::ThisProgram("/x.lmx", 1);
  project::RecoveryInfo childInfo = alive;
  childInfo.Pid = child.Pid();

  EXPECT_TRUE(project::WriterStillRuns(childInfo));
  project::RecoveryInfo otherProgram = childInfo;
  otherProgram.ProgramName = "someone-else";
  EXPECT_FALSE(project::WriterStillRuns(otherProgram)) << "the id now belongs to another program";
  project::RecoveryInfo otherBoot = childInfo;
  otherBoot.BootId = "before-the-restart";
  EXPECT_FALSE(project::WriterStillRuns(otherBoot));
  EXPECT_FALSE(project::WriterStillRuns(alive)) << "this program's id: left by an ended one";

  child.Kill();
  EXPECT_FALSE(project::WriterStillRuns(childInfo)) << "killed, not yet reaped";
  child.Reap();
  EXPECT_FALSE(project::WriterStillRuns(childInfo));
}

}  // namespace

namespace {

// A recovered experiment lost its beams and fans: the copy keeps them as
// groups, and restoring it links their lights again.
TEST_F(RecoveryFolder, TheCopyKeepsABeamOrFanAndRestoringLinksItAgain) {
  scene::Scene s = Experiment();
  s.Lights.Items[1] = {"", 10, 30, 30, 50, 1.0f, 255, 255, 0};
  s.Lights.Count = 2;
  scene::LightGroups groups;
  scene::LightGroup& g = groups.Items[groups.Count++];
  g.Layout.Shape = scene::GroupShape::ParallelBeam;
  g.Layout.Count = 2;
  g.Index = {0, 1};
  g.Written = {s.Lights.Items[0], s.Lights.Items[1]};
  project::RecoveryWriter writer(dir.string(), 4343);
  ASSERT_TRUE(writer.Write(s, 700, groups).Ok);

  auto found = project::FindOrphanedRecoveries(dir.string(), [](auto&) { return false; });
  ASSERT_EQ(found.size(), 1u);
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  ASSERT_TRUE(project::RestoreRecovery(wb, canvas, found[0]).Ok);
  ASSERT_EQ(wb.groups.Count, 1);
  EXPECT_EQ(wb.groups.Items[0].Layout.Shape, scene::GroupShape::ParallelBeam);
  EXPECT_EQ(project::WriteProject(wb.scene, '.').Bytes, project::WriteProject(s, '.').Bytes);
}

}  // namespace
