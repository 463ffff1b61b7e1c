#include "app/view_settings.h"

#include <QSettings>

namespace app {

namespace {

// The program's settings file, whatever the application object's names say.
constexpr char kOrganization[] = "Lumivex";
constexpr char kApplication[] = "Lumivex";
constexpr char kLiveRaysKey[] = "view/liveRays";

}  // namespace

bool StoredLiveRays() {
  const QSettings settings(kOrganization, kApplication);
  return settings.value(kLiveRaysKey, false).toBool();
}

void StoreLiveRays(bool on) {
  QSettings settings(kOrganization, kApplication);
  settings.setValue(kLiveRaysKey, on);
}

}  // namespace app
