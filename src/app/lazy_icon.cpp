// The engine behind LazyIcon: it completes a plain pixmap icon on demand and
// forwards every request to it, so that its answers are that icon's.
#include "app/lazy_icon.h"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <utility>

namespace app {

namespace {

struct LazyIconState {
  QIcon icon;
  QList<QSize> sizes;
  IconCompleter complete;
};

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(LazyIconState state) : state_(std::move(state)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }

  // Sizes here are in device pixels, so this is answered from the pictures
  // themselves (QIcon::actualSize would scale them once more): the smallest
  // picture at least as large as the request, else the largest, fitted into
  // the request.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    Complete(size);
    QList<QSize> drawn = state_.icon.availableSizes(mode, state);
    if (drawn.isEmpty()) drawn = state_.icon.availableSizes();
    if (drawn.isEmpty()) return {};
    const auto area = [](QSize s) { return qint64(s.width()) * s.height(); };
    QSize best = drawn.constFirst();
    for (const QSize& s : drawn) {
      const bool bothLarge = area(s) >= area(size) && area(best) >= area(size);
      if (bothLarge ? area(s) < area(best) : area(s) > area(best)) best = s;
    }
    if (best.width() > size.width() || best.height() > size.height()) {
      best.scale(size, Qt::KeepAspectRatio);
    }
    return best;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    Complete(size);
    return state_.icon.pixmap(size, 1.0, mode, state);
  }

  // size is in device pixels: the icon asks its engine for size times scale.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    if (!(scale > 1.0)) return pixmap(size, mode, state);
    Complete(size);
    return state_.icon.pixmap(size / scale, scale, mode, state);
  }

  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    state_.icon.addPixmap(pixmap, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    if (mode == QIcon::Normal && state == QIcon::Off) return state_.sizes;
    return state_.icon.availableSizes(mode, state);
  }

  bool isNull() override { return false; }

  // A copy that is changed (QIcon::addPixmap detaches) goes its own way.
  QIconEngine* clone() const override { return new LazyIconEngine(state_); }

 private:
  void Complete(QSize deviceSize) {
    if (state_.complete) state_.complete(state_.icon, deviceSize);
  }

  LazyIconState state_;
};

}  // namespace

QIcon LazyIcon(const QIcon& start, const QList<QSize>& sizes, IconCompleter complete) {
  return QIcon(new LazyIconEngine({start, sizes, std::move(complete)}));
}

}  // namespace app
