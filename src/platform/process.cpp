#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

int CurrentProcessId() {
  return static_cast<int>(::getpid());
}

std::string RunningProgramName(int pid) {
  if (pid <= 0) return {};
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return {};
  // "/proc/PID/stat" is "PID (NAME) STATE ...", where the name itself may
  // hold spaces and parentheses: it ends at the last ')'.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto open = stat.find('(');
  const auto close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open ||
      close + 2 >= stat.size()) {
    return {};
  }
  const char state = stat[close + 2];
  // A process killed but not yet reaped by its parent still has an entry.
  if (state == 'Z' || state == 'X' || state == 'x') return {};
  return stat.substr(open + 1, close - open - 1);
}

std::string BootId() {
  return FirstLine("/proc/sys/kernel/random/boot_id");
}

}  // namespace platform
