// The drawing surface on a QImage. Lines, rectangles, ellipses and arcs are
// rasterised here pixel by pixel rather than through QPainter, so that the
// classic canvas rules hold exactly: every pixel of one figure is touched once
// (XOR drawing twice restores the picture), a line leaves its end point alone,
// and dash patterns advance one step per pixel. Text and pictures go through
// QPainter.
#include "app/qt_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace app {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr double kTwoPi = 2 * std::numbers::pi;
// 96 dots per inch, as the program's fonts were sized for.
constexpr int kDotsPerMeter = 3780;
// A point size beyond this would make the text rasteriser work for minutes;
// remarks read from a file may carry any number.
constexpr int kMaxPointSize = 1000;
// Text whose box lies further than this off the image cannot show a pixel
// (glyph overhangs stay far below it even at the largest point size).
constexpr int64_t kTextOffImageMargin = 100000;

QRgb ToQRgb(platform::TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// On/off run lengths of the pen styles, in pixels, starting with "on".
struct Pattern {
  const int* runs = nullptr;
  int count = 0;
  int period = 0;

  bool On(int64_t step) const {
    if (count == 0) return true;
    int64_t pos = step % period;
    for (int i = 0; i < count; ++i) {
      if (pos < runs[i]) return i % 2 == 0;
      pos -= runs[i];
    }
    return true;
  }
};

constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDot[] = {3, 3};

Pattern PatternOf(platform::PenStyle style) {
  switch (style) {
    case platform::PenStyle::psDashDot:
      return {kDashDot, 4, 24};
    case platform::PenStyle::psDot:
      return {kDot, 2, 6};
    case platform::PenStyle::psSolid:
      break;
  }
  return {};
}

/// Each channel of `px` with that of `rgb` added, held at 255.
QRgb AddLight(QRgb px, QRgb rgb) {
  const auto sum = [&](int shift) {
    return std::min<QRgb>(((px >> shift) & 0xFF) + ((rgb >> shift) & 0xFF), 0xFF) << shift;
  };
  return (px & 0xFF000000u) | sum(16) | sum(8) | sum(0);
}

/// Writes single pixels in copy, XOR or add mode, ignoring those off the image.
class Plotter {
 public:
  Plotter(QImage& image, platform::TColor color, platform::PenMode mode)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
        width_(image.width()),
        height_(image.height()),
        rgb_(ToQRgb(color)),
        mode_(mode) {}

  void Plot(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    QRgb& px = bits_[y * stride_ + x];
    switch (mode_) {
      case platform::PenMode::pmXor:
        px ^= rgb_ & 0x00FFFFFFu;
        break;
      case platform::PenMode::pmAdd:
        px = AddLight(px, rgb_);
        break;
      case platform::PenMode::pmCopy:
        px = rgb_;
        break;
    }
  }

  /// Pixels x0..x1 of row y, both included. Clipped once, then written in one
  /// sweep of the row: the wipe of the whole surface runs through here.
  void Run(int64_t x0, int64_t x1, int64_t y) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_ - 1);
    if (x1 < x0) return;
    QRgb* const first = bits_ + y * stride_ + x0;
    QRgb* const last = bits_ + y * stride_ + x1 + 1;
    if (mode_ == platform::PenMode::pmXor) {
      const QRgb mask = rgb_ & 0x00FFFFFFu;
      for (QRgb* px = first; px != last; ++px) *px ^= mask;
    } else if (mode_ == platform::PenMode::pmAdd) {
      for (QRgb* px = first; px != last; ++px) *px = AddLight(*px, rgb_);
    } else {
      std::fill(first, last, rgb_);
    }
  }

 private:
  QRgb* bits_;
  int64_t stride_;
  int64_t width_, height_;
  QRgb rgb_;
  platform::PenMode mode_;
};

/// The pixels of a line from (x0, y0) towards (x1, y1), without the end point.
/// Step i along the major axis sits at the minor coordinate rounded from the
/// exact line, so the result does not depend on where the image clips it.
void RasterLine(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                const platform::TPen& pen) {
  const int64_t dx = x1 - x0;
  const int64_t dy = y1 - y0;
  const int64_t adx = std::llabs(dx);
  const int64_t ady = std::llabs(dy);
  const int64_t n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t minorSpan = xMajor ? ady : adx;
  const int64_t limit = (xMajor ? image.width() : image.height()) - 1;

  // Only the steps whose major coordinate lies on the image.
  int64_t first = 0;
  int64_t last = n - 1;
  if (majorStep > 0) {
    first = std::max(first, -major0);
    last = std::min(last, limit - major0);
  } else {
    first = std::max(first, major0 - limit);
    last = std::min(last, major0);
  }

  if (first > last) return;

  // The minor offset of step i is (2 i minorSpan + n) div 2n, rounded from
  // the exact line. It is worked out in full for the first step only; each
  // further step adds 2 minorSpan to the remainder, which passes 2n at most
  // once since minorSpan <= n. The dash pattern's place moves on likewise.
  const Pattern pattern = PatternOf(pen.Style);
  const uint64_t twoN = 2 * static_cast<uint64_t>(n);
  const uint64_t twoSpan = 2 * static_cast<uint64_t>(minorSpan);
  const Wide num0 =
      Wide(2) * Wide(static_cast<uint64_t>(first)) * Wide(static_cast<uint64_t>(minorSpan)) +
      Wide(static_cast<uint64_t>(n));
  auto offset = static_cast<int64_t>(num0 / Wide(twoN));
  auto remainder = static_cast<uint64_t>(num0 % Wide(twoN));
  int64_t place = pattern.count == 0 ? 0 : first % pattern.period;
  Plotter plot(image, pen.Color, pen.Mode);
  for (int64_t i = first; i <= last; ++i) {
    if (pattern.count == 0 || pattern.On(place)) {
      const int64_t major = major0 + majorStep * i;
      const int64_t minor = minor0 + minorStep * offset;
      if (xMajor) {
        plot.Plot(major, minor);
      } else {
        plot.Plot(minor, major);
      }
    }
    remainder += twoSpan;
    if (remainder >= twoN) {
      remainder -= twoN;
      ++offset;
    }
    if (pattern.count != 0 && ++place == pattern.period) place = 0;
  }
}

/// The pixels of an ellipse inscribed in a box whose right and bottom edges are
/// exclusive: per row, the span of pixel centres inside the ellipse through the
/// box's outer pixel edges.
class EllipseRows {
 public:
  EllipseRows(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
      : left_(std::min(x1, x2)), top_(std::min(y1, y2)) {
    const int64_t w = std::max(x1, x2) - left_;
    const int64_t h = std::max(y1, y2) - top_;
    bottom_ = top_ + h - 1;
    empty_ = w <= 0 || h <= 0;
    cx_ = static_cast<double>(left_) + (static_cast<double>(w) - 1) / 2;
    cy_ = static_cast<double>(top_) + (static_cast<double>(h) - 1) / 2;
    a_ = static_cast<double>(w) / 2;
    b_ = static_cast<double>(h) / 2;
  }

  bool Empty() const { return empty_; }
  int64_t Top() const { return top_; }
  int64_t Bottom() const { return bottom_; }
  double CenterX() const { return cx_; }
  double CenterY() const { return cy_; }

  /// Pixels l..r of row y are inside; false when the row has none.
  bool Row(int64_t y, int64_t& l, int64_t& r) const {
    if (empty_ || y < top_ || y > bottom_) return false;
    const double t = (static_cast<double>(y) - cy_) / b_;
    const double rem = 1 - t * t;
    if (rem < 0) return false;
    const double half = a_ * std::sqrt(rem);
    l = static_cast<int64_t>(std::ceil(cx_ - half));
    r = static_cast<int64_t>(std::floor(cx_ + half));
    return l <= r;
  }

  /// Splits row y into its outline pixels (those with a neighbour above,
  /// below, left or right outside the ellipse) and its inner span.
  template <class OutlineFn, class InnerFn>
  void Split(int64_t y, OutlineFn outline, InnerFn inner) const {
    int64_t l, r;
    if (!Row(y, l, r)) return;
    int64_t lu, ru, ld, rd;
    int64_t il = l + 1, ir = r - 1;
    if (Row(y - 1, lu, ru) && Row(y + 1, ld, rd)) {
      il = std::max({il, lu, ld});
      ir = std::min({ir, ru, rd});
    } else {
      ir = il - 1;
    }
    if (il > ir) {
      outline(l, r);
      return;
    }
    outline(l, il - 1);
    inner(il, ir);
    outline(ir + 1, r);
  }

 private:
  int64_t left_, top_, bottom_ = 0;
  bool empty_ = true;
  double cx_ = 0, cy_ = 0, a_ = 0, b_ = 0;
};

/// Direction of (x, y) seen from (cx, cy), counter-clockwise on the screen, 0..2 pi.
double ScreenAngle(double cx, double cy, double x, double y) {
  double a = std::atan2(cy - y, x - cx);
  if (a < 0) a += kTwoPi;
  return a;
}

/// The smallest size the font dialog lists (Qt's standard sizes).
int SmallestListedPointSize() {
  static const int size = [] {
    const QList<int> sizes = QFontDatabase::standardSizes();
    return sizes.isEmpty() ? 1 : std::max(1, sizes.front());
  }();
  return size;
}

QFont ToQFont(const platform::TFont& f) {
  // No style hint: a face the machine lacks is then replaced by the one the
  // font matcher names for it, which keeps its kind and, where such a face is
  // installed, its metrics (a serif for "Times New Roman", a monospace face
  // for "Courier New").
  QFont font(QString::fromStdString(f.Name));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setPointSize(DrawnPointSize(f.Size));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setStrikeOut(f.StrikeOut);
  return font;
}

}  // namespace

int DrawnPointSize(int size) {
  if (size <= 0) return SmallestListedPointSize();
  return std::min(size, kMaxPointSize);
}

QFont QtFont(const platform::TFont& font) {
  return ToQFont(font);
}

QtCanvas::QtCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  image_.fill(Qt::black);
}

void QtCanvas::LineTo(int x, int y) {
  RasterLine(image_, PenX, PenY, x, y, Pen);
  PenX = x;
  PenY = y;
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int64_t left = std::min(x1, x2);
  const int64_t right = int64_t{std::max(x1, x2)} - 1;
  const int64_t top = std::min(y1, y2);
  const int64_t bottom = int64_t{std::max(y1, y2)} - 1;
  if (right < left || bottom < top) return;

  if (Brush.Style != platform::BrushStyle::bsClear) {
    Plotter fill(image_, Brush.Color, Pen.Mode);
    const int64_t from = std::max<int64_t>(top + 1, 0);
    const int64_t to = std::min<int64_t>(bottom - 1, image_.height() - 1);
    for (int64_t y = from; y <= to; ++y) fill.Run(left + 1, right - 1, y);
  }
  // The outline walks clockwise from the top-left corner so that a dash
  // pattern runs on around the corners; each corner pixel is visited once.
  // Step numbers are computed from the position, so only the part of each
  // edge that lies on the image is walked.
  const Pattern pattern = PatternOf(Pen.Style);
  Plotter plot(image_, Pen.Color, Pen.Mode);
  const int64_t w = right - left + 1;
  const int64_t h = bottom - top + 1;
  const int64_t maxX = image_.width() - 1;
  const int64_t maxY = image_.height() - 1;
  auto put = [&](int64_t x, int64_t y, int64_t step) {
    if (pattern.On(step)) plot.Plot(x, y);
  };
  for (int64_t x = std::max<int64_t>(left, 0); x <= std::min(right, maxX); ++x) {
    put(x, top, x - left);
    if (h > 1 && x < right) put(x, bottom, w + (h - 1) + (right - x) - 1);
  }
  for (int64_t y = std::max<int64_t>(top + 1, 0); y <= std::min(bottom, maxY); ++y) {
    put(right, y, w + (y - top) - 1);
    if (w > 1 && y < bottom) put(left, y, 2 * w + 2 * (h - 1) - 2 - (y - top));
  }
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const EllipseRows rows(x1, y1, x2, y2);
  if (rows.Empty()) return;
  Plotter outline(image_, Pen.Color, Pen.Mode);
  Plotter fill(image_, Brush.Color, Pen.Mode);
  const bool filled = Brush.Style != platform::BrushStyle::bsClear;
  const int64_t from = std::max<int64_t>(rows.Top(), 0);
  const int64_t to = std::min<int64_t>(rows.Bottom(), image_.height() - 1);
  for (int64_t y = from; y <= to; ++y) {
    rows.Split(
        y, [&](int64_t l, int64_t r) { outline.Run(l, r, y); },
        [&](int64_t l, int64_t r) {
          if (filled) fill.Run(l, r, y);
        });
  }
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const EllipseRows rows(x1, y1, x2, y2);
  if (rows.Empty()) return;
  const double cx = rows.CenterX();
  const double cy = rows.CenterY();
  const double start = ScreenAngle(cx, cy, x3, y3);
  const double span = std::fmod(ScreenAngle(cx, cy, x4, y4) - start + kTwoPi, kTwoPi);
  const bool whole = span == 0;

  Plotter plot(image_, Pen.Color, Pen.Mode);
  const int64_t from = std::max<int64_t>(rows.Top(), 0);
  const int64_t to = std::min<int64_t>(rows.Bottom(), image_.height() - 1);
  for (int64_t y = from; y <= to; ++y) {
    rows.Split(
        y,
        [&](int64_t l, int64_t r) {
          l = std::max<int64_t>(l, 0);
          r = std::min<int64_t>(r, image_.width() - 1);
          for (int64_t x = l; x <= r; ++x) {
            const double rel =
                std::fmod(ScreenAngle(cx, cy, static_cast<double>(x), static_cast<double>(y)) -
                              start + kTwoPi,
                          kTwoPi);
            if (whole || rel <= span) plot.Plot(x, y);
          }
        },
        [](int64_t, int64_t) {});
  }
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFont font = ToQFont(Font);
  const QFontMetrics fm(font, &image_);
  // A label of a far-off axis (a project may put the origin anywhere in the
  // int range) paints nothing, and adding its extent to such a position would
  // overflow.
  const int64_t right = int64_t{x} + fm.horizontalAdvance(s);
  const int64_t bottom = int64_t{y} + fm.height();
  if (x > image_.width() + kTextOffImageMargin || y > image_.height() + kTextOffImageMargin ||
      right < -kTextOffImageMargin || bottom < -kTextOffImageMargin) {
    return;
  }
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (Brush.Style != platform::BrushStyle::bsClear) {
    p.fillRect(x, y, fm.horizontalAdvance(s), fm.height(), QColor(ToQRgb(Brush.Color)));
  }
  p.setFont(font);
  p.setPen(QColor(ToQRgb(Font.Color)));
  p.drawText(x, y + fm.ascent(), s);
}

int QtCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(ToQFont(Font), &image_).horizontalAdvance(QString::fromStdString(text));
}

int QtCanvas::TextHeight(const std::string&) {
  return QFontMetrics(ToQFont(Font), &image_).height();
}

void QtCanvas::Draw(int x, int y, const QImage& picture) {
  QPainter p(&image_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, picture);
}

}  // namespace app
