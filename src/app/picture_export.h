// The experiment's picture as a file or on paper: a PNG at 1x to 8x, an SVG or
// a PDF drawing, a print. Every one is painted by the core's picture routine
// (the renderer and a fast run) through a canvas on the device: the screen's
// own canvas for a PNG at 1x, a painter canvas for the rest.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "render/palette.h"
#include "scene/scene.h"

class QPagedPaintDevice;

namespace app {

enum class PictureFormat { Png, Svg, Pdf };

/// Rows of text cells, the first one the header.
using TextTable = std::vector<std::vector<std::string>>;

inline constexpr int kMaxPictureScale = 8;

struct PictureSettings {
  /// PNG only: image pixels per surface pixel, 1 to kMaxPictureScale.
  int scale = 1;
  render::Palette palette = render::Palette::Screen;
  /// The rays of a fast run over the scene.
  bool withRays = true;
  /// The decimal separator of the predictions' readouts.
  char decimalSeparator = '.';
  /// PDF and print: the experiment's introduction under the picture.
  bool introduction = false;
  /// PDF and print: a table after the picture (and the introduction); pages
  /// are added as it needs, each repeating the header. Empty: none.
  TextTable table;
  /// Per column of the table: whether it holds numbers, set flush right.
  std::vector<bool> tableNumbers;
  /// Drawn over the rays (see render::PictureOptions::overlay).
  std::function<void(platform::Canvas&)> overlay;
};

/// The format a file name's extension names (any case): .png, .svg, .pdf.
std::optional<PictureFormat> FormatOfName(const QString& path);
/// "png", "svg", "pdf".
QString SuffixOf(PictureFormat format);
/// The name as it is when it ends in one of the three extensions, otherwise
/// with the chosen format's extension added.
QString WithPictureSuffix(const QString& path, PictureFormat chosen);

/// The picture as an image of scale times the surface's size; at scale 1 it
/// has the screen's pixels exactly. The image's resolution is 96 dots per
/// inch times the scale, so that it prints at the screen's size.
QImage PictureImage(const scene::Scene& s, const PictureSettings& settings);

/// Paints on a PDF writer or a printer, on its pages as set up: the picture
/// fitted to the page's width (or height), then the introduction and the
/// table when asked for, breaking pages between lines. False when the device
/// cannot be painted on.
bool PaintDocument(QPagedPaintDevice& device, const scene::Scene& s,
                   const PictureSettings& settings);

/// The least room between the printed page's content and the paper's edge.
inline constexpr double kLeastPaperMarginMm = 10;

/// Widens each of the device's page margins that is narrower than
/// kLeastPaperMarginMm to it, so that nothing is printed nearer the edge.
void KeepPaperMargins(QPagedPaintDevice& device);

/// Writes the picture to `path` with platform::WriteWholeFileAtomically: only
/// a regular file (or a link to one) is replaced, once the new one is
/// complete. A PDF without introduction or table has one page of the
/// picture's size (600 x 450 points, the surface at 96 dots per inch); with
/// them, A4 pages. The result is empty, or a message that names the file and
/// says why it could not be written.
QString WritePicture(const QString& path, PictureFormat format, const scene::Scene& s,
                     const PictureSettings& settings);

}  // namespace app
