// Icons whose pictures are drawn only when a size is first asked for, so that
// a picture no screen shows (an icon at a size the platform never asks for,
// a double-density face on an ordinary screen) costs nothing at start-up.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <functional>

namespace app {

/// Adds to icon whatever it still lacks to answer a request for a picture of
/// deviceSize pixels; it is called before every request and keeps its own
/// record of what it has drawn.
using IconCompleter = std::function<void(QIcon& icon, QSize deviceSize)>;

/// An icon that starts with the pictures of start, calls complete before
/// handing any picture out and then answers as an icon of those pictures
/// would. sizes are the sizes it reports as available (Normal, Off), drawn or
/// not.
QIcon LazyIcon(const QIcon& start, const QList<QSize>& sizes, IconCompleter complete);

}  // namespace app
