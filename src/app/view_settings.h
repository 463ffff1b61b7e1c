// The window's remembered view settings, kept with QSettings between runs of
// the program.
#pragma once

namespace app {

/// Whether "Live Rays" was on when the program last ran; off the first time.
bool StoredLiveRays();

/// Remembers the state of "Live Rays" for the next run.
void StoreLiveRays(bool on);

}  // namespace app
