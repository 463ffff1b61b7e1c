// Pictures written from an example and read back: PNG sizes and pixels in both
// palettes, the SVG's elements against the renderer's calls, the PDF's pages,
// size and text (through poppler's pdfinfo and pdftotext, which the set-up
// installs), and the file names.
#include "app/picture_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/qt_canvas.h"
#include "fake_shell.h"
#include "optics/run_control.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "recording_canvas.h"
#include "render/image_markers.h"
#include "render/picture.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace {

namespace fs = std::filesystem;

constexpr platform::TColor kObjectYellow = platform::RGB(255, 230, 60);
// Ray pixels of the example at 1x: six rays and their extensions, far more than this.
constexpr int kManyPixels = 500;

// The low byte of a TColor goes to red, the next to green and the third to blue, while a QRgb
// holds them the other way round. So 0x3CE6FF gives red 255, green 230, blue 60. Comparing a
// TColor with a pixel directly would swap red and blue.
QRgb ToQRgb(platform::TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// examples/converging-lens.lmx as Open reads it: six yellow lights, a lens, remarks.
scene::Scene ConvergingLens() {
  scene::Scene s;
  s.Scale = 1;
  s.SlowDelay = 100;
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  std::string bytes;
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed read is
  // reported, but the scene is returned all the same and the test goes on. The check of `source`
  // comes first, so that no std::string is built from a null pointer when the variable is not set.
  EXPECT_TRUE(
      source &&
      platform::ReadWholeFile(std::string(source) + "/examples/converging-lens.lmx", bytes).Ok);
  EXPECT_TRUE(project::ReadProject(bytes, s).Ok);
  // ReadProject is given only the bytes, so the name is set by hand, without the directory.
  s.FileName = "converging-lens.lmx";
  return s;
}

// Runs the command through the shell and returns what it wrote to standard output. The exit status
// is dropped and a failed popen gives an empty string, so callers must judge by the text; they add
// 2>&1 to have a tool's error message in it too.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// Counts the places where `part` starts. The search goes on one character after each match, so
// overlapping ones count: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Gives each test a directory of its own and a freshly read scene. The helpers ask poppler's tools
// about a written PDF and return their plain text, in which the tests look for lines and words.
class PictureExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir = fs::temp_directory_path() /
          ("lumivex_picture_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    lens = ConvergingLens();
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed clean-up does not end the test
    // with an exception.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  QString Path(const std::string& name) const {
    return QString::fromStdString((dir / name).string());
  }
  std::string Info(const QString& pdf) const {
    return Output("pdfinfo '" + pdf.toStdString() + "' 2>&1");
  }
  // The lone "-" sends the text to standard output instead of a file. pdftotext ends each page
  // with a form feed, which is what the page count below relies on.
  std::string Text(const QString& pdf) const {
    return Output("pdftotext -layout '" + pdf.toStdString() + "' - 2>&1");
  }

  fs::path dir;
  scene::Scene lens;
};

TEST(PictureFileNames, TheExtensionNamesTheFormatAndIsAddedWhenMissing) {
  struct Case {
    const char* typed;
    app::PictureFormat chosen;
    const char* written;
  };
  // A known extension in the typed name wins over the chosen format and keeps its case, as in
  // "lens.SVG". An unknown one such as ".v2" is taken as part of the name and the chosen one is
  // added after it. A dot in a directory's name is no extension.
  const Case cases[] = {
      {"lens", app::PictureFormat::Png, "lens.png"},
      {"lens", app::PictureFormat::Pdf, "lens.pdf"},
      {"lens.SVG", app::PictureFormat::Png, "lens.SVG"},
      {"lens.pdf", app::PictureFormat::Svg, "lens.pdf"},
      {"lens.v2", app::PictureFormat::Svg, "lens.v2.svg"},
      {"/tmp/a.b/lens", app::PictureFormat::Png, "/tmp/a.b/lens.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::WithPictureSuffix(c.typed, c.chosen), QString(c.written)) << c.typed;
  }
  EXPECT_EQ(app::FormatOfName("x.Png"), app::PictureFormat::Png);
  EXPECT_EQ(app::FormatOfName("x.svg"), app::PictureFormat::Svg);
  EXPECT_EQ(app::FormatOfName("x.pdf"), app::PictureFormat::Pdf);
  EXPECT_EQ(app::FormatOfName("x.jpg"), std::nullopt);
  // A bare "png" has no dot before it and so names no format.
  EXPECT_EQ(app::FormatOfName("png"), std::nullopt);
}

TEST_F(PictureExport, PngAtOneTimesHasTheScreensPixels) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = lens;
  app::QtCanvas screen;
  // The scene is drawn first, then the run adds its rays and image markers on the same canvas. The
  // picture has to come out as the sum of both.
  render::ReDraw(wb->scene, screen);
  testing_support::FakeShell shell;
  shell.slowDown = false;
  // A fast Run on the surface marks the images too; the picture does the same.
  const auto images = render::RunAndMarkImages(*wb, screen, shell);
  ASSERT_FALSE(images.empty()) << "the scene forms an image, so its marker is compared too";

  // The default settings have to mean 1x, the screen palette and the rays shown, or this could not
  // equal the surface. The comparison takes in the size and all pixels, so one that differs fails
  // the test.
  const QImage picture = app::PictureImage(lens, {});
  EXPECT_TRUE(picture == screen.Image());
}

TEST_F(PictureExport, PngSizesAndPixelsInBothPalettes) {
  struct Case {
    int scale;
    render::Palette palette;
    bool rays;
  };
  const Case cases[] = {
      {1, render::Palette::Screen, true},  {1, render::Palette::Paper, true},
      {2, render::Palette::Screen, true},  {4, render::Palette::Paper, true},
      {4, render::Palette::Screen, false}, {1, render::Palette::Paper, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.scale << "x, paper " << (c.palette == render::Palette::Paper) << ", rays "
                 << c.rays);
    app::PictureSettings settings;
    settings.scale = c.scale;
    settings.palette = c.palette;
    settings.withRays = c.rays;
    const QString file = Path("lens.png");
    // WritePicture returns the error message, so an empty string means success.
    ASSERT_EQ(app::WritePicture(file, app::PictureFormat::Png, lens, settings), QString());
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(800 * c.scale, 600 * c.scale));
    // 3780 pixels to the metre is 96 to the inch (96 / 0.0254 = 3779.5). The tolerance grows with
    // the scale because the rounding does: at 4x the exact value is 15118 and the expected one
    // 15120.
    EXPECT_NEAR(image.dotsPerMeterX(), 3780 * c.scale, c.scale);

    const bool paper = c.palette == render::Palette::Paper;
    // At 4x, at(790, 590) reads device pixel (3162, 2362), so the same surface coordinates serve
    // for every scale.
    const auto at = [&](int x, int y) {  // the middle of a surface pixel
      return image.pixel(x * c.scale + c.scale / 2, y * c.scale + c.scale / 2);
    };
    EXPECT_EQ(at(790, 590), paper ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << "background";
    EXPECT_EQ(at(lens.OriginX, 580), paper ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << "y axis";
    // Two pixels to the left of the axis, so that the axis line itself is not taken for the tick.
    EXPECT_EQ(at(lens.OriginX - 2, lens.OriginY + 250), paper ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
        << "a tick";

    // The rays in the lights' colour, darkened on paper; the yellow object
    // itself is drawn black there.
    const QRgb ray = ToQRgb(paper ? render::PaperRayColor(kObjectYellow) : kObjectYellow);
    int rayPixels = 0, yellowPixels = 0;
    // Steps by the scale to read one device pixel for each surface pixel. The counts then stay
    // comparable between 1x and 4x, and one threshold does for both.
    for (int y = 0; y < image.height(); y += c.scale) {
      for (int x = 0; x < image.width(); x += c.scale) {
        rayPixels += image.pixel(x, y) == ray;
        yellowPixels += image.pixel(x, y) == ToQRgb(kObjectYellow);
      }
    }
    // Nothing is checked for the screen palette without rays: the yellow object keeps the rays'
    // colour there, so the count need not be 0.
    if (c.rays) {
      EXPECT_GT(rayPixels, kManyPixels);
    } else if (paper) {
      EXPECT_EQ(rayPixels, 0);
    }
    // Holds with rays as well, since on paper they have the darkened colour and not the plain
    // yellow.
    if (paper) {
      EXPECT_EQ(yellowPixels, 0);
    }
  }
}

TEST_F(PictureExport, SvgHasOneLineElementPerDrawnSegmentAndTheTexts) {
  // These options have to match the settings of the export below (paper, with rays), or the
  // recorded calls and the file's elements would describe two different pictures.
  const render::PictureOptions options{render::Palette::Paper, true, {}};
  testing_support::RecordingCanvas recorded;
  render::DrawPicture(lens, recorded, options);
  int segments = 0;
  for (const auto& call : recorded.Only(testing_support::CanvasCall::LineTo)) {
    const auto& a = call.args;
    // The arguments hold the start point and then the end point; the comparison adds 1 when they
    // differ in x or y.
    segments += a[0] != a[2] || a[1] != a[3];  // a line without length paints nothing
  }
  const auto texts = recorded.Only(testing_support::CanvasCall::TextOut);

  app::PictureSettings settings;
  settings.palette = render::Palette::Paper;
  const QString file = Path("lens.svg");
  ASSERT_EQ(app::WritePicture(file, app::PictureFormat::Svg, lens, settings), QString());
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray svg = in.readAll();

  QXmlStreamReader xml(svg);
  int lines = 0, textElements = 0;
  QStringList textContents;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Either element counts as a line, so the test does not depend on which of the two the SVG
    // writer picks.
    if (xml.name() == u"polyline" || xml.name() == u"line") ++lines;
    if (xml.name() == u"text") {
      ++textElements;
      // Reads on to the end tag of this element. A child element inside the text would be an
      // error, which the hasError check after the loop reports.
      textContents << xml.readElementText();
    }
  }
  // Checked before the counts, because malformed XML ends the loop early and would leave them too
  // low.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Keeps the next comparison from passing with 0 on both sides.
  EXPECT_GT(segments, 50);
  EXPECT_EQ(lines, segments);
  EXPECT_EQ(textElements, static_cast<int>(texts.size()));
  EXPECT_TRUE(textContents.contains("image"));
  EXPECT_TRUE(textContents.contains("-250"));

  // Drawn by a reader, it is on white, with the darkened rays.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(800, 600, QImage::Format_RGB32);
  // Grey, so that the white pixel expected below can only come from a background the SVG paints
  // itself.
  drawn.fill(Qt::gray);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  EXPECT_EQ(drawn.pixel(790, 590), qRgb(255, 255, 255));
  EXPECT_EQ(drawn.pixel(lens.OriginX, 580), qRgb(0, 0, 0));
}

TEST_F(PictureExport, PdfOfThePictureAloneIsOnePageOfItsSizeWithItsTextAsText) {
  const QString file = Path("lens.pdf");
  ASSERT_EQ(app::WritePicture(file, app::PictureFormat::Pdf, lens, {}), QString());
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_TRUE(in.read(5) == "%PDF-");
  const std::string info = Info(file);
  // The line break belongs to the search text: without it "1" would also match 10 or 12 pages.
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  // 800 x 600 pixels at 96 to the inch are 800 * 72 / 96 = 600 by 450 points, so the page is as
  // large as the picture and has no margins.
  EXPECT_NE(info.find("Page size:       600 x 450 pts"), std::string::npos) << info;
  const std::string text = Text(file);
  EXPECT_NE(text.find("A converging lens forms a real image"), std::string::npos) << text;
  EXPECT_NE(text.find("-250"), std::string::npos) << text;
}

TEST_F(PictureExport, PdfWithIntroductionAndTableBreaksPagesRepeatingTheHeader) {
  struct Case {
    bool introduction;
    int tableRows;  ///< besides the header
    bool onePage;
  };
  const Case cases[] = {{true, 0, true}, {false, 3, true}, {true, 3, true}, {true, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.introduction << " " << c.tableRows);
    app::PictureSettings settings;
    settings.palette = render::Palette::Paper;
    settings.introduction = c.introduction;
    // The header is the table's first row. With no rows to follow it is left out too, so the table
    // stays empty.
    if (c.tableRows > 0) settings.table.push_back({"light", "step", "event"});
    for (int r = 1; r <= c.tableRows; ++r) {
      // Odd rows say "refraction" and even ones "mirror", so each row holds exactly one of the two
      // words and 300 rows give 150 of each.
      settings.table.push_back({std::to_string(r), "1", r % 2 ? "refraction" : "mirror"});
    }
    const QString file = Path("lens.pdf");
    ASSERT_EQ(app::WritePicture(file, app::PictureFormat::Pdf, lens, settings), QString());
    const std::string info = Info(file);
    // An introduction or a table alone is enough to change the page from the picture's own size to
    // A4.
    EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
    const std::string text = Text(file);
    const int pages = Count(text, "\f");
    if (c.onePage) {
      EXPECT_EQ(pages, 1) << info;
    } else {
      EXPECT_GT(pages, 1) << info;
    }
    // The comma matters: the picture has a remark with "real image" in it, and the search must
    // find the introduction's sentence only.
    EXPECT_EQ(Count(text, "real image,"), c.introduction ? 1 : 0);
    if (c.tableRows > 0) {
      EXPECT_EQ(Count(text, "event"), pages) << "the header on every page";
      // No row lost or repeated at a page break.
      EXPECT_EQ(Count(text, "refraction") + Count(text, "mirror"), c.tableRows);
    }
  }
}

/// The words of a PDF's text with their boxes in points, from pdftotext -bbox.
struct PdfWord {
  // The vertical values grow downwards from the top of the page, so a larger yMin is further down.
  double xMin, yMin, xMax, yMax;
  std::string text;
};

// Searches for the word tags as plain text instead of parsing the markup, and keeps them in the
// order of the output. The text of a word is what stands between the tag's ">" and the next
// "</word>".
std::vector<PdfWord> Words(const std::string& bbox) {
  std::vector<PdfWord> words;
  for (size_t at = bbox.find("<word "); at != std::string::npos; at = bbox.find("<word ", at + 1)) {
    // The braces set the box to zeros, so a tag that sscanf cannot read leaves 0 and fails the
    // margin check instead of comparing stray values.
    PdfWord w{};
    std::sscanf(bbox.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">",
                &w.xMin, &w.yMin, &w.xMax, &w.yMax);
    const size_t open = bbox.find('>', at) + 1;
    w.text = bbox.substr(open, bbox.find("</word>", open) - open);
    words.push_back(w);
  }
  return words;
}

// Catches the printed worksheet breaking "instrument" across two lines of its
// narrow column, the table running past the paper's margin, and the table
// drawn over the picture when no introduction comes between them.
TEST_F(PictureExport, TheWorksheetTableKeepsWordsWholeRightAlignsNumbersAndKeepsTheMargin) {
  app::PictureSettings settings;
  settings.palette = render::Palette::Paper;
  settings.table.push_back({"light", "step", "event", "instrument", "x (units)", "y (units)",
                            "incidence (\u00b0)", "exit (\u00b0)", "n before", "n after",
                            "length (units)", "path (units)"});
  // One flag for each of the twelve columns; only "event" and "instrument" hold words and not
  // numbers.
  settings.tableNumbers = {true, true, false, false, true, true,
                           true, true, true,  true,  true, true};
  // Of different lengths on purpose: aligned at the left they would end at different places. Whole
  // words are compared below, so the "123.45" in the length column is not mistaken for "-123.45".
  const char* xs[] = {"-123.45", "7.50", "1234.56"};
  for (const char* x : xs) {
    settings.table.push_back({"1", "2", "refraction", "converging lens", x, "67.89", "35.00",
                              "22.50", "1.0000", "1.5200", "123.45", "456.78"});
  }
  const QString file = Path("worksheet.pdf");
  ASSERT_EQ(app::WritePicture(file, app::PictureFormat::Pdf, lens, settings), QString());
  const std::vector<PdfWord> words =
      Words(Output("pdftotext -bbox '" + file.toStdString() + "' - 2>&1"));
  ASSERT_FALSE(words.empty());

  std::vector<PdfWord> xCells;
  int instrument = 0;
  // Ten millimetres in points, about 28.3.
  constexpr double kTenMm = 72 / 25.4 * 10;
  for (const PdfWord& w : words) {
    if (w.text == "instrument") ++instrument;
    // What would be left on the first line if the column were too narrow by one letter.
    EXPECT_NE(w.text, "instrumen");
    EXPECT_GE(w.xMin, kTenMm) << w.text;
    EXPECT_LE(w.xMax, 595 - kTenMm) << w.text;
    for (const char* x : xs) {
      if (w.text == x) xCells.push_back(w);
    }
  }
  EXPECT_EQ(instrument, 1);
  // The picture fills the width of A4 inside its 15 mm margins, 4 by 3.
  constexpr double kMargin = 72 / 25.4 * 15;
  // The margin is about 42.5 points, which leaves a picture 510 wide and 382.5 high, so it ends
  // about 425 points from the top.
  constexpr double kPictureBottom = kMargin + (595 - 2 * kMargin) * 3 / 4;
  for (const PdfWord& w : words) {
    if (w.text == "instrument" || w.text == "refraction") {
      EXPECT_GT(w.yMin, kPictureBottom) << w.text;
    }
  }
  ASSERT_EQ(xCells.size(), std::size(xs));
  for (const PdfWord& w : xCells) {
    EXPECT_NEAR(w.xMax, xCells[0].xMax, 1.0) << w.text << ": numbers end at one edge";
  }
  // The cells come in the order of the rows, so this compares "7.50" with "-123.45", which is
  // three characters longer.
  EXPECT_GT(xCells[1].xMin - xCells[0].xMin, 5) << "the shorter number starts further right";
}

// Catches a print on a printer set up without margins putting the picture at
// the paper's very edge.
TEST_F(PictureExport, APrintKeepsTenMillimetresBetweenThePictureAndTheEdge) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = Path("edge.pdf");
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // Has to come after the margins are set to 0 and before painting, as it is what must bring them
  // back.
  app::KeepPaperMargins(printer);
  app::PictureSettings settings;
  settings.palette = render::Palette::Paper;
  ASSERT_TRUE(app::PaintDocument(printer, lens, settings));
  const std::string out = (dir / "edge").string();
  // At 72 dots to the inch one pixel is one point. pdftoppm adds the page number to the name it is
  // given, hence "-1.png" below.
  ASSERT_EQ(std::system(("pdftoppm -png -r 72 '" + file.toStdString() + "' '" + out + "'").c_str()),
            0);
  const QImage page(QString::fromStdString(out + "-1.png"));
  ASSERT_FALSE(page.isNull());
  // Starts as an inside-out box, so that the first dark pixel sets all four sides; a right side
  // still at -1 means that nothing was printed.
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) > 200) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "the picture is printed";
  const int tenMm = static_cast<int>(72 / 25.4 * 10);  // pixels at 72 dots per inch
  EXPECT_GE(left, tenMm);
  EXPECT_GE(top, tenMm);
  // The last column is width - 1: on a page 595 pixels wide, nothing may lie beyond column 566.
  EXPECT_LE(right, page.width() - 1 - tenMm);
  EXPECT_LE(bottom, page.height() - 1 - tenMm);
}

TEST_F(PictureExport, PrintingFitsThePictureToThePrintersPage) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = Path("printed.pdf");
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  app::PictureSettings settings;
  settings.palette = render::Palette::Paper;
  // The printer object still exists when pdfinfo runs, so the file has to be complete once
  // PaintDocument returns.
  ASSERT_TRUE(app::PaintDocument(printer, lens, settings));
  const std::string info = Info(file);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << info;
}

TEST_F(PictureExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  for (const app::PictureFormat f :
       {app::PictureFormat::Png, app::PictureFormat::Svg, app::PictureFormat::Pdf}) {
    // The directory "missing" is never made, so the write fails whatever rights the user running
    // the test has.
    const QString file = Path("missing/lens." + app::SuffixOf(f).toStdString());
    EXPECT_FALSE(app::WritePicture(file, f, lens, {}).isEmpty());
    EXPECT_FALSE(fs::exists(file.toStdString()));
  }
}

// Catches: an export replaced a named pipe, or a link to one, with a regular
// file (as root, a link to /dev/full became a PNG).
TEST_F(PictureExport, WhatIsNotARegularFileIsNotReplaced) {
  const std::string pipe = (dir / "pipe.png").string();
  // Nobody reads from this pipe, and opening such a pipe for writing normally waits for a reader.
  // The export has to look at the kind of file before it opens it, or the test would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir / "to-pipe.svg");
  fs::create_symlink(pipe, dir / "to-pipe.pdf");
  const std::pair<std::string, app::PictureFormat> cases[] = {
      {"pipe.png", app::PictureFormat::Png},
      {"to-pipe.svg", app::PictureFormat::Svg},
      {"to-pipe.pdf", app::PictureFormat::Pdf},
  };
  for (const auto& [name, format] : cases) {
    SCOPED_TRACE(name);
    const QString error = app::WritePicture(Path(name), format, lens, {});
    // The message names the path as it was asked for, the link and not the pipe behind it.
    EXPECT_EQ(error.toStdString(),
              "Cannot save \"" + (dir / name).string() + "\": it is not a regular file");
    // symlink_status does not follow links, so this fails if a link or a regular file has taken
    // the pipe's place.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  }
  // The links are checked on their own, because a file renamed over a link replaces the link and
  // leaves its target untouched.
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe.svg"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe.pdf"));
}

}  // namespace
