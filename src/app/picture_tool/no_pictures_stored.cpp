// The tool that draws the stored pictures runs before any are stored: its
// table is empty, so every picture is drawn.
#include "app/picture_store.h"

namespace app {

std::span<const StoredPictureData> StoredPictureTable() {
  return {};
}

}  // namespace app
