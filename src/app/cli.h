// The headless command-line forms: --trace, --render, --export, --help, --version.
#pragma once

namespace app {

/// Whether the arguments ask for a headless command rather than the window.
bool IsHeadlessCommand(int argc, char** argv);
/// Runs it; the result is the exit status (0 ok, 1 unreadable file, 2 usage).
int RunHeadless(int argc, char** argv);

}  // namespace app
