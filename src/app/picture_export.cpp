// Writing the picture: the device for each format, the page set-up of a PDF,
// and the text that a PDF or print carries under the picture.
#include "app/picture_export.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <numeric>
#include <string>

#include "app/painter_canvas.h"
#include "app/qt_canvas.h"
#include "platform/file_io.h"
#include "render/picture.h"
#include "render/redraw.h"

namespace app {

namespace {

// The surface the window shows, in pixels, at 96 dots per inch.
constexpr int kSurfaceWidth = 800;
constexpr int kSurfaceHeight = 600;
constexpr int kSurfaceDotsPerMeter = 3780;
constexpr double kPointsPerSurfacePixel = 72.0 / 96.0;

// The pages of a PDF with text: A4 with margins of 15 mm, 10-point text.
constexpr double kTextPageMarginMm = 15;
constexpr int kTextPointSize = 10;
// Between the introduction and the table, and the table's lines and cell padding, in points.
constexpr double kTextGapPt = 12;
constexpr double kTableBorderPt = 0.75;  // one pixel of the layout: a thinner rule is lost
constexpr double kTablePaddingPt = 2;
// The smallest size a table is set in to fit the page's width.
constexpr int kSmallestTablePointSize = 6;
// The text starts on a page of its own when fewer lines than this fit under the picture.
constexpr int kMinLinesUnderPicture = 3;

render::PictureOptions OptionsOf(const PictureSettings& settings) {
  return {settings.palette, settings.withRays, settings.overlay, settings.decimalSeparator};
}

/// The introduction as shown in the experiment dialog: lines end in CR LF.
QString IntroductionText(const scene::Scene& s) {
  QString text = QString::fromStdString(s.Intro);
  text.remove(QLatin1Char('\r'));
  return text;
}

bool HasText(const scene::Scene& s, const PictureSettings& settings) {
  return (settings.introduction && !IntroductionText(s).trimmed().isEmpty()) ||
         !settings.table.empty();
}

// The layout takes margins, borders and padding in pixels of 96 dots per inch
// and scales them to the device itself.
constexpr double kLayoutUnitsPerPoint = 96.0 / 72.0;

QFont TextFont(int points) {
  QFont font;
  font.setPointSize(points);
  return font;
}

/// The narrowest each column of the table can be, in layout units, with its
/// text `points` high: its longest word (a number is one word, whatever its
/// separator), the heading's in bold, and the cell's padding and rule.
std::vector<double> NarrowestColumns(const PictureSettings& settings, QPaintDevice& device,
                                     int points) {
  QFont bold = TextFont(points);
  bold.setBold(true);
  const QFontMetricsF header(bold, &device), body(TextFont(points), &device);
  const double unitsPerDevicePixel = 96.0 / device.logicalDpiX();
  std::vector<double> widths;
  for (size_t r = 0; r < settings.table.size(); ++r) {
    const auto& row = settings.table[r];
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) {
      const QString text = QString::fromStdString(row[c]);
      const bool number = r > 0 && c < settings.tableNumbers.size() && settings.tableNumbers[c];
      const QStringList words = number ? QStringList{text} : text.split(QLatin1Char(' '));
      for (const QString& word : words) {
        const double w = (r == 0 ? header : body).horizontalAdvance(word) * unitsPerDevicePixel;
        widths[c] = std::max(widths[c], w);
      }
    }
  }
  for (double& w : widths) w += 2 * (kTablePaddingPt + kTableBorderPt) * kLayoutUnitsPerPoint + 1;
  return widths;
}

/// The introduction and the table as a document laid out on the device's
/// pages; the first block starts `firstPageOffset` device units down. The
/// table's text is `tablePoints` high.
void FillDocument(QTextDocument& doc, QPagedPaintDevice& device, const scene::Scene& s,
                  const PictureSettings& settings, double firstPageOffset, int tablePoints) {
  doc.setDocumentMargin(0);
  doc.setDefaultFont(TextFont(kTextPointSize));
  // Lines break at spaces only: a column is as wide as its longest word.
  QTextOption wrapping = doc.defaultTextOption();
  wrapping.setWrapMode(QTextOption::WordWrap);
  doc.setDefaultTextOption(wrapping);

  // The first block stays empty and leaves room for the picture below its
  // line (a top margin would be dropped at the top of the page).
  QTextCursor cursor(&doc);
  QTextBlockFormat room;
  const QString intro = settings.introduction ? IntroductionText(s) : QString();
  room.setBottomMargin(firstPageOffset * 96.0 / device.logicalDpiY());
  cursor.setBlockFormat(room);
  if (!intro.trimmed().isEmpty()) {
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(intro);
  } else if (!settings.table.empty()) {
    // A table right after the empty line would not keep the line's room: a
    // line of its own (an invisible space) keeps the room above it.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QString(QChar(0x200B)));
  }

  if (!settings.table.empty()) {
    size_t columns = 1;
    for (const auto& row : settings.table) columns = std::max(columns, row.size());
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    // Every cell ruled, in black on any paper.
    format.setBorder(kTableBorderPt * kLayoutUnitsPerPoint);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QBrush(Qt::black));
    format.setBorderCollapse(true);
    format.setCellPadding(kTablePaddingPt * kLayoutUnitsPerPoint);
    format.setCellSpacing(0);
    format.setTopMargin(intro.trimmed().isEmpty() ? 0 : kTextGapPt * kLayoutUnitsPerPoint);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // A number column is as wide as its widest number, which then never
    // breaks at its separator; the others share the rest and break at spaces.
    const std::vector<double> narrowest = NarrowestColumns(settings, device, tablePoints);
    QList<QTextLength> constraints;
    for (size_t c = 0; c < columns; ++c) {
      const bool number = c < settings.tableNumbers.size() && settings.tableNumbers[c];
      constraints.push_back(number && c < narrowest.size()
                                ? QTextLength(QTextLength::FixedLength, narrowest[c])
                                : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(constraints);
    QTextTable* table = cursor.insertTable(static_cast<int>(settings.table.size()),
                                           static_cast<int>(columns), format);
    QTextCharFormat body;
    body.setFontPointSize(tablePoints);
    QTextCharFormat header = body;
    header.setFontWeight(QFont::Bold);
    for (size_t r = 0; r < settings.table.size(); ++r) {
      for (size_t c = 0; c < settings.table[r].size(); ++c) {
        QTextCursor cell =
            table->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
        // Numbers flush right, so that their places line up, and their heading over them.
        if (c < settings.tableNumbers.size() && settings.tableNumbers[c]) {
          QTextBlockFormat right = cell.blockFormat();
          right.setAlignment(Qt::AlignRight);
          cell.setBlockFormat(right);
        }
        cell.insertText(QString::fromStdString(settings.table[r][c]), r == 0 ? header : body);
      }
    }
  }
  // Laid out once, now that it is complete: a layout made earlier would
  // follow every insertion.
  doc.documentLayout()->setPaintDevice(&device);
  doc.setPageSize(QSizeF(device.width(), device.height()));
}

bool WriteSvg(QIODevice& file, const scene::Scene& s, const PictureSettings& settings) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(QSize(kSurfaceWidth, kSurfaceHeight));
  svg.setViewBox(QRect(0, 0, kSurfaceWidth, kSurfaceHeight));
  svg.setResolution(96);
  svg.setTitle(s.FileName.empty() ? QStringLiteral("Lumivex experiment")
                                  : QFileInfo(QString::fromStdString(s.FileName)).fileName());
  svg.setDescription(QStringLiteral("Drawn by Lumivex"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  {
    PainterCanvas canvas(painter);
    render::DrawPicture(s, canvas, OptionsOf(settings));
  }
  return painter.end();
}

bool WritePdf(QIODevice& file, const scene::Scene& s, const PictureSettings& settings) {
  QPdfWriter pdf(&file);
  pdf.setCreator(QStringLiteral("Lumivex"));
  if (!s.FileName.empty()) pdf.setTitle(QFileInfo(QString::fromStdString(s.FileName)).fileName());
  if (HasText(s, settings)) {
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kTextPageMarginMm, kTextPageMarginMm, kTextPageMarginMm, kTextPageMarginMm),
        QPageLayout::Millimeter));
  } else {
    const QSizeF picture(kSurfaceWidth * kPointsPerSurfacePixel,
                         kSurfaceHeight * kPointsPerSurfacePixel);
    pdf.setPageLayout(
        QPageLayout(QPageSize(picture, QPageSize::Point, QStringLiteral("Lumivex picture"),
                              QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
  }
  return PaintDocument(pdf, s, settings);
}

}  // namespace

std::optional<PictureFormat> FormatOfName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const PictureFormat f : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
    if (suffix == SuffixOf(f)) return f;
  }
  return std::nullopt;
}

QString SuffixOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return QStringLiteral("svg");
    case PictureFormat::Pdf:
      return QStringLiteral("pdf");
    case PictureFormat::Png:
      break;
  }
  return QStringLiteral("png");
}

QString WithPictureSuffix(const QString& path, PictureFormat chosen) {
  if (FormatOfName(path)) return path;
  return path + QLatin1Char('.') + SuffixOf(chosen);
}

QImage PictureImage(const scene::Scene& s, const PictureSettings& settings) {
  const int scale = std::clamp(settings.scale, 1, kMaxPictureScale);
  if (scale == 1) {
    QtCanvas canvas(kSurfaceWidth, kSurfaceHeight);
    render::DrawPicture(s, canvas, OptionsOf(settings));
    return canvas.Image();
  }
  QImage image(kSurfaceWidth * scale, kSurfaceHeight * scale, QImage::Format_RGB32);
  image.setDotsPerMeterX(kSurfaceDotsPerMeter * scale);
  image.setDotsPerMeterY(kSurfaceDotsPerMeter * scale);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  {
    PainterCanvas canvas(painter, scale, kSurfaceWidth, kSurfaceHeight);
    render::DrawPicture(s, canvas, OptionsOf(settings));
  }
  painter.end();
  return image;
}

void KeepPaperMargins(QPagedPaintDevice& device) {
  const QMarginsF m = device.pageLayout().margins(QPageLayout::Millimeter);
  const auto least = [](double side) { return std::max(side, kLeastPaperMarginMm); };
  device.setPageMargins(
      QMarginsF(least(m.left()), least(m.top()), least(m.right()), least(m.bottom())),
      QPageLayout::Millimeter);
}

bool PaintDocument(QPagedPaintDevice& device, const scene::Scene& s,
                   const PictureSettings& settings) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double pageWidth = device.width();
  const double pageHeight = device.height();
  const double fit = std::min(pageWidth / kSurfaceWidth, pageHeight / kSurfaceHeight);
  const QRectF picture((pageWidth - kSurfaceWidth * fit) / 2, 0, kSurfaceWidth * fit,
                       kSurfaceHeight * fit);
  painter.save();
  painter.setClipRect(picture);
  painter.translate(picture.topLeft());
  {
    PainterCanvas canvas(painter, fit, kSurfaceWidth, kSurfaceHeight);
    render::DrawPicture(s, canvas, OptionsOf(settings));
  }
  painter.restore();
  if (!HasText(s, settings)) return painter.end();

  // The document's empty first line makes the gap under the picture.
  const double unitsPerPoint = device.logicalDpiY() / 72.0;
  double offset = picture.height();
  const double lineHeight = kTextPointSize * 1.2 * unitsPerPoint;
  bool newPageFirst = false;
  if (pageHeight - offset < (kMinLinesUnderPicture + 1) * lineHeight) {
    offset = 0;
    newPageFirst = true;
  }
  // A table whose words do not fit the page's width at the text's size is set
  // smaller, down to a size still read on paper.
  int tablePoints = kTextPointSize;
  const double widthInLayoutUnits = pageWidth * 96.0 / device.logicalDpiX();
  while (tablePoints > kSmallestTablePointSize) {
    const std::vector<double> narrowest = NarrowestColumns(settings, device, tablePoints);
    if (std::accumulate(narrowest.begin(), narrowest.end(), 0.0) <= widthInLayoutUnits) break;
    --tablePoints;
  }
  QTextDocument doc;
  FillDocument(doc, device, s, settings, offset, tablePoints);
  for (int page = 0; page < doc.pageCount(); ++page) {
    if ((page > 0 || newPageFirst) && !device.newPage()) break;
    painter.save();
    painter.translate(0, -page * pageHeight);
    doc.drawContents(&painter, QRectF(0, page * pageHeight, pageWidth, pageHeight));
    painter.restore();
  }
  return painter.end();
}

QString WritePicture(const QString& path, PictureFormat format, const scene::Scene& s,
                     const PictureSettings& settings) {
  // Painted in memory, then written by the writer every file of the program
  // goes through: it replaces only a regular file (or a link's), atomically.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool painted = false;
  switch (format) {
    case PictureFormat::Png:
      painted = PictureImage(s, settings).save(&buffer, "PNG");
      break;
    case PictureFormat::Svg:
      painted = WriteSvg(buffer, s, settings);
      break;
    case PictureFormat::Pdf:
      painted = WritePdf(buffer, s, settings);
      break;
  }
  buffer.close();
  if (!painted) return QString("Cannot write \"%1\": the picture could not be drawn").arg(path);
  const platform::FileResult written = platform::WriteWholeFileAtomically(
      QFile::encodeName(path).toStdString(), std::string(bytes.constData(), bytes.size()));
  return written.Ok ? QString() : QString::fromStdString(written.Error);
}

}  // namespace app
