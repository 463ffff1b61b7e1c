// The running program and the other processes of the machine, as crash
// recovery needs them: this process's id, whether a process still runs, its
// program name, and the id of the current boot.
#pragma once

#include <string>

namespace platform {

int CurrentProcessId();

/// A live (not zombie) process with this id exists; empty when none does or it
/// cannot be looked at. Otherwise its program name as the system keeps it
/// (the executable's file name, cut to 15 characters).
std::string RunningProgramName(int pid);

/// A text that differs after each restart of the machine; empty when the
/// system does not tell.
std::string BootId();

}  // namespace platform
