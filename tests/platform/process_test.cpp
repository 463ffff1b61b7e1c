// Whether a process runs, and under which program name: a killed process is
// gone at once, even while its parent has not reaped it yet.
#include "platform/process.h"

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

TEST(Process, ALiveChildRunsUnderThisProgramsNameAndAKilledOneDoesNot) {
  const std::string self = platform::RunningProgramName(platform::CurrentProcessId());
  ASSERT_FALSE(self.empty());
  testing_support::ChildProcess child;
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(platform::RunningProgramName(child.Pid()), self);
  child.Kill();
  // The zombie keeps its process entry until the parent reaps it.
  EXPECT_EQ(platform::RunningProgramName(child.Pid()), "") << "a zombie is no running program";
  child.Reap();
  EXPECT_EQ(platform::RunningProgramName(child.Pid()), "");
}

TEST(Process, NoProcessHasAnIdBelowOne) {
  for (const int pid : {0, -1, -12345}) EXPECT_EQ(platform::RunningProgramName(pid), "") << pid;
}

TEST(Process, TheMachineTellsItsBoot) {
  // Without it, files from before a restart could not be told apart.
  EXPECT_FALSE(platform::BootId().empty());
}

}  // namespace
