// The instruments selected beside the one selection of SelKind and its list's
// Current: Shift+click, the selection rubber band and Select All add them. The
// one selection stays what it always was (its handles, its angle in the status
// bar, the instrument Properties edits); the set only says which instruments
// move, copy, delete and nudge with it.
#pragma once

#include <cstdint>

#include "scene/kinds.h"
#include "scene/record_slots.h"

namespace scene {

/// One instrument: its kind code and its position in the kind's list.
struct SelectedItem {
  int32_t Kind = 0;
  int32_t Index = 0;

  bool operator==(const SelectedItem&) const = default;
};

/// Room for every instrument the lists can hold.
inline constexpr int32_t kMaxSelected = static_cast<int32_t>(kKinds.size()) * kMaxPerKind;

/// The further members of the selection. They belong to the selection of
/// Primary: once SelKind or its list's Current name another instrument (any
/// command that selects, places or deletes), they no longer count, so no
/// command that knows nothing of the set can leave stale members behind.
struct SelectionSet {
  SelectedItem Primary;  ///< the one selection the members were added to
  RecordSlots<SelectedItem, kMaxSelected> Extra;
  int32_t Count = 0;  ///< Extra[0 .. Count - 1] are in use
};

}  // namespace scene
