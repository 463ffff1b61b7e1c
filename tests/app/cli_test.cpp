// The headless command line, run as the real program in a subprocess: the
// trace of a small project, the PNG written, exit statuses and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/build_config.h"
#include "fake_shell.h"
#include "file_text.h"
#include "optics/run_trace.h"
#include "platform/file_io.h"
#include "program_test.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "recording_canvas.h"
#include "render/palette.h"
#include "render/run_drawing.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::Slurp;

using Result = testing_support::ProgramResult;

class Cli : public testing_support::ProgramTest {
 protected:
  std::string Save(const std::string& name, const scene::Scene& s) {
    const std::string path = (dir / name).string();
    const project::WriteResult w = project::WriteExperiment(s, {}, '.');
    EXPECT_TRUE(w.Ok) << w.Message;
    EXPECT_TRUE(platform::WriteWholeFileAtomically(path, w.Bytes).Ok);
    return path;
  }
};

/// A light at (10, 100) heading right through a glass block, then a mirror.
scene::Scene SmallScene() {
  scene::Scene s;
  s.Scale = 1;
  auto& l = s.Lights.Items[s.Lights.Count++];
  l = {"", 0, 100, 10, 100, 1, 255, 0, 0};
  auto& q = s.Quadrates.Items[s.Quadrates.Count++];
  q = {"", 100, 50, 200, 150, 1.5f, 0, 0, 255};
  auto& m = s.PlaneMirrors.Items[s.PlaneMirrors.Count++];
  m = {"", 300, 20, 400, 180, 0, 255, 0};
  return s;
}

TEST_F(Cli, TraceMatchesTheCoreRun) {
  const scene::Scene s = SmallScene();
  const Result r = Run("--trace " + Quote(Save("small.lmx", s)));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"segments\": 5, \"rays\": [{\"light\": 0, \"start\": [10, -100], "
                        "\"angle\": 0, \"medium\": -1, \"hits\": [{\"segment\": 4, \"kind\": 2, "
                        "\"index\": 0, \"point\": [100, -100], \"angle\": 0, \"medium\": 4}",
                        0),
            0u)
      << r.out;

  // The same scene run in this process gives the same text.
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
  shell.slowDown = false;
  optics::TraceWriter trace(*wb);
  optics::RunOptions options;
  options.Observer = &trace;
  render::RunOnCanvas(*wb, canvas, shell, options);
  EXPECT_EQ(r.out, trace.Json());
}

TEST_F(Cli, MaxStepsEndsATrappedRay) {
  scene::Scene s;
  s.Scale = 1;
  s.Lights.Items[s.Lights.Count++] = {"", 140, 210, 150, 200, 1, 255, 0, 0};
  s.Quadrates.Items[s.Quadrates.Count++] = {"", 100, 100, 300, 300, 3, 0, 0, 255};
  const std::string path = Save("trapped.lmx", s);
  const Result r = Run("--trace " + Quote(path) + " --max-steps 3");
  ASSERT_EQ(r.status, 0) << r.err;
  size_t hits = 0;
  for (size_t p = r.out.find("\"segment\""); p != std::string::npos;
       p = r.out.find("\"segment\"", p + 1)) {
    ++hits;
  }
  EXPECT_EQ(hits, 3u);
  EXPECT_NE(r.out.find("\"end\": \"limit\""), std::string::npos);
  const Result whole = Run("--trace " + Quote(path));
  EXPECT_NE(whole.out.find("\"end\": \"limit\""), std::string::npos) << "the default cap ends it";
}

TEST_F(Cli, RenderWritesThePicture) {
  const std::string project = Save("small.lmx", SmallScene());
  const std::string ran = (dir / "ran.png").string(), still = (dir / "still.png").string();
  ASSERT_EQ(Run("--render " + Quote(project) + " " + Quote(ran)).status, 0);
  ASSERT_EQ(Run("--render " + Quote(project) + " " + Quote(still) + " --no-run").status, 0);
  QImage withRun(QString::fromStdString(ran)), withoutRun(QString::fromStdString(still));
  ASSERT_EQ(withRun.size(), QSize(800, 600));
  ASSERT_EQ(withoutRun.size(), QSize(800, 600));
  EXPECT_EQ(withRun.pixelColor(50, 100), QColor(255, 0, 0)) << "the ray before the block";
  EXPECT_EQ(withoutRun.pixelColor(50, 100), QColor(0, 0, 0));
}

std::string Example(const std::string& name) {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  return source ? std::string(source) + "/examples/" + name + ".lmx" : std::string();
}

TEST_F(Cli, ExportWritesEachFormatFromAnExample) {
  const std::string lens = Quote(Example("converging-lens"));
  const std::string svg = (dir / "lens.svg").string(), pdf = (dir / "lens.pdf").string(),
                    png = (dir / "lens.png").string();
  ASSERT_EQ(Run("--export " + lens + " " + Quote(svg) + " --paper").status, 0);
  EXPECT_EQ(Shell("xmllint --noout " + Quote(svg)).status, 0) << "well-formed XML";
  ASSERT_EQ(Run("--export " + lens + " " + Quote(pdf)).status, 0);
  const Result info = Shell("pdfinfo " + Quote(pdf));
  EXPECT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  ASSERT_EQ(Run("--export " + lens + " " + Quote(png) + " --scale 4").status, 0);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(3200, 2400));
}

TEST_F(Cli, ExportPaperAndNoRun) {
  const std::string project = Quote(Save("small.lmx", SmallScene()));
  struct Case {
    const char* options;
    QColor ray, background;
  };
  const platform::TColor paperRed = render::PaperRayColor(platform::clRed);
  const Case cases[] = {
      {"", QColor(255, 0, 0), QColor(0, 0, 0)},
      {"--no-run", QColor(0, 0, 0), QColor(0, 0, 0)},
      {"--paper", QColor(paperRed & 0xFF, 0, 0), QColor(255, 255, 255)},
      {"--paper --no-run", QColor(255, 255, 255), QColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    const std::string out = (dir / "small.png").string();
    ASSERT_EQ(Run("--export " + project + " " + Quote(out) + " " + c.options).status, 0)
        << c.options;
    const QImage image(QString::fromStdString(out));
    // Before the block the ray lies under the normal of the block's face
    // (which prints light on paper); between the block and the mirror it is
    // drawn last.
    EXPECT_EQ(image.pixelColor(250, 100), c.ray) << c.options << ": the ray after the block";
    EXPECT_EQ(image.pixelColor(790, 590), c.background) << c.options;
  }
}

TEST_F(Cli, ExportUsageErrorsSayWhatIsWrong) {
  const std::string project = Quote(Save("small.lmx", SmallScene()));
  const std::string png = " " + Quote((dir / "o.png").string());
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--export " + project, "needs a project file and a picture file"},
      {"--export " + project + " " + Quote((dir / "o.jpg").string()),
       "must end in .png, .svg or .pdf"},
      {"--export " + project + png + " --scale", "--scale needs a number"},
      {"--export " + project + png + " --scale 0", "from 1 to 8"},
      {"--export " + project + png + " --scale 9", "from 1 to 8"},
      {"--export " + project + png + " --scale 2x", "from 1 to 8"},
      {"--export " + project + " " + Quote((dir / "o.svg").string()) + " --scale 2",
       "--scale is for PNG"},
      {"--export " + project + png + " --dark", "unknown option --dark"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "o.png"));
  const Result unwritable = Run("--export " + project + " " + Quote((dir / "no/o.pdf").string()));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

// Catches: --ledger and --render wrote their CSV or PNG over the project they
// read when the output named it, and exited 0.
TEST_F(Cli, AnOutputThatIsTheProjectItselfIsRefused) {
  const std::string lmx = Save("small.lmx", SmallScene());
  const std::string png = Save("project.png", SmallScene());  // a project under a picture's name
  fs::create_symlink(lmx, dir / "link.csv");
  fs::create_symlink(png, dir / "link.png");
  fs::create_hard_link(lmx, dir / "hard.csv");
  const std::string bytes = Slurp(lmx);
  struct Case {
    std::string args, message;
  };
  const std::string itself = "is the project file itself";
  const std::string notPng = "must end in .png";
  const Case cases[] = {
      {"--ledger " + Quote(lmx) + " " + Quote(lmx), itself},
      {"--ledger " + Quote(lmx) + " " + Quote((dir / "link.csv").string()), itself},
      {"--ledger " + Quote(lmx) + " " + Quote((dir / "hard.csv").string()), itself},
      {"--render " + Quote(png) + " " + Quote(png), itself},
      {"--render " + Quote(png) + " " + Quote((dir / "link.png").string()) + " --no-run", itself},
      {"--export " + Quote(png) + " " + Quote((dir / "link.png").string()), itself},
      {"--render " + Quote(lmx) + " " + Quote(lmx), notPng},
      {"--render " + Quote(lmx) + " " + Quote((dir / "o.jpg").string()), notPng},
      {"--render " + Quote(lmx) + " " + Quote((dir / "o").string()), notPng},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(lmx), bytes);
    EXPECT_EQ(Slurp(png), bytes);
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_FALSE(fs::exists(dir / "o.jpg"));
  EXPECT_FALSE(fs::exists(dir / "o"));
  // A picture of the project beside it is written as always.
  EXPECT_EQ(Run("--render " + Quote(png) + " " + Quote((dir / "o.PNG").string())).status, 0);
}

TEST_F(Cli, UnreadableFilesExitWithTheReadersMessage) {
  const std::string damaged = (dir / "damaged.lmx").string();
  const std::string bytes = "Lumivex V1.0 Quorvel\r\n1\r\nx\r\n";
  ASSERT_TRUE(platform::WriteWholeFileAtomically(damaged, bytes).Ok);
  scene::Scene probe;
  const project::ReadResult expected = project::ReadProject(bytes, probe);
  ASSERT_FALSE(expected.Ok);
  for (const std::string& command :
       std::vector<std::string>{"--trace ", "--render ", "--export "}) {
    const std::string extra = command != "--trace " ? " " + Quote((dir / "o.png").string()) : "";
    const Result r = Run(command + Quote(damaged) + extra);
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_NE(r.err.find(expected.Message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << command;
  }
  EXPECT_FALSE(fs::exists(dir / "o.png"));
  const Result missing = Run("--trace " + Quote((dir / "none.lmx").string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(missing.err.empty());
}

TEST_F(Cli, DetectorsWriteEveryBinAsCsvToStandardOutputOrAFile) {
  scene::Scene s;
  s.Scale = 2;
  auto& l = s.Lights.Items[s.Lights.Count++];
  l = {"", 0, 110, 10, 110, 1, 255, 0, 0};
  auto& d = s.Detectors.Items[s.Detectors.Count++];
  d = {"", 300, 100, 300, 140, 2, 255, 255, 255};
  const std::string project = Save("detector.lmx", s);
  const std::string expected =
      "detector,bin,position,power\n"
      "detector 1,1,20,1\n"
      "detector 1,2,60,0\n";
  Result r = Run("--detectors " + Quote(project));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
  const std::string csv = (dir / "bins.csv").string();
  r = Run("--detectors " + Quote(project) + " " + Quote(csv));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(Slurp(csv), expected);

  const std::string damaged = (dir / "damaged.lmx").string();
  ASSERT_TRUE(platform::WriteWholeFileAtomically(damaged, "Lumivex V1.0 Quorvel\r\n1\r\nx\r\n").Ok);
  r = Run("--detectors " + Quote(damaged) + " " + Quote((dir / "none.csv").string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.err.empty());
  EXPECT_FALSE(fs::exists(dir / "none.csv"));
  EXPECT_EQ(Run("--detectors").status, 2);
}

// Catches: a NUL in the quoted line cut the message short, and an escape
// sequence in it reached the terminal.
TEST_F(Cli, TheQuotedLineShowsItsControlCharactersEscaped) {
  std::string bytes = project::WriteProject(SmallScene(), '.').Bytes;
  const size_t line16 = [&] {
    size_t at = 0;
    for (int i = 0; i < 16; ++i) at = bytes.find("\r\n", at) + 2;
    return at;
  }();
  bytes.replace(line16, bytes.find("\r\n", line16) - line16, std::string("1\0\x1b[2J", 6));
  const std::string path = (dir / "nul.lmx").string();
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, bytes).Ok);
  const Result r = Run("--trace " + Quote(path));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lumivex: Line 17 holds '1\\0\\x1b[2J', which is not a number.\n");
}

// Catches: --trace of a named pipe waited for a writer for ever.
TEST_F(Cli, APipeIsRefusedBeforeReading) {
  const std::string pipe = (dir / "pipe.lmx").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // `timeout` is a watchdog, not a measurement: a blocked read ends the test.
  const Result r = Run("--trace " + Quote(pipe), "timeout 60 ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lumivex: Cannot open \"" + pipe + "\": it is not a regular file\n");
}

// Catches: the PNG's name went through UTF-8 text, so a name that is not
// UTF-8 was written under another name.
TEST_F(Cli, NamesThatAreNotUtf8AreReadAndWrittenAsTheyAre) {
  const std::string project = Save("caf\xe9.lmx", SmallScene());
  const std::string png = (dir / "caf\xe9.png").string();
  ASSERT_EQ(Run("--render " + Quote(project) + " " + Quote(png) + " --no-run").status, 0);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(png, bytes).Ok);
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                   static_cast<int>(bytes.size()), "PNG"));
  EXPECT_EQ(picture.size(), QSize(800, 600));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4)
      << "the project, the picture, stdout and stderr";
}

TEST_F(Cli, UsageErrors) {
  const std::string project = Quote(Save("small.lmx", SmallScene()));
  for (const std::string& args : std::vector<std::string>{
           "--trace", "--trace " + project + " " + project, "--trace " + project + " --max-steps",
           "--trace " + project + " --max-steps 0", "--trace " + project + " --max-steps 5x",
           "--trace " + project + " --fast", "--render " + project, "--frobnicate", "--version now",
           "--convert " + project, "--convert " + project + " x --format 3",
           "--convert " + project + " x --format"}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
  }
}

TEST_F(Cli, ConvertTakesEveryExampleToFormatTwoAndBackByteForByte) {
  const auto examples = testing_support::ExampleProjects();
  ASSERT_FALSE(examples.empty());
  for (const fs::path& example : examples) {
    SCOPED_TRACE(example.string());
    // An example format 1 cannot hold is in format 2 already (below).
    if (project::IsJsonDocument(Slurp(example))) continue;
    const std::string json = (dir / "converted.json").string();
    const std::string back = (dir / "back.lmx").string();
    if (Slurp(example).substr(0, 1) == "{") {
      // An example of a kind only format 2 holds: it is its own format 2.
      const Result r =
          Run("--convert " + Quote(example.string()) + " " + Quote(json) + " --format 2");
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Slurp(json), Slurp(example));
      continue;
    }
    Result r = Run("--convert " + Quote(example.string()) + " " + Quote(json));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(json).substr(0, 1), "{");
    r = Run("--convert " + Quote(json) + " " + Quote(back));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(back), Slurp(example));
    // --format names the format whatever the input's.
    r = Run("--convert " + Quote(example.string()) + " " + Quote(back) + " --format 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(back), Slurp(example));
  }
}

TEST_F(Cli, ConvertKeepsAPointSourceInFormatTwoAndRefusesFormatOne) {
  const fs::path example = testing_support::SourceDir() / "examples" / "point-source-lens.lmx";
  const std::string again = (dir / "again.lmx").string();
  Result r = Run("--convert " + Quote(example.string()) + " " + Quote(again) + " --format 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(again), Slurp(example));
  const std::string lines = (dir / "lines.lmx").string();
  r = Run("--convert " + Quote(example.string()) + " " + Quote(lines));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the experiment holds a point source, which only format 2 holds"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(lines)) << "nothing is written";
}

TEST_F(Cli, ConvertRefusesFormatOneForAnExperimentThatKeepsAGroup) {
  const fs::path fan = testing_support::SourceDir() / "fuzz" / "corpus" / "groups.json";
  const std::string out = (dir / "fan.lmx").string();
  const Result r = Run("--convert " + Quote(fan.string()) + " " + Quote(out));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "lumivex: cannot convert \"" + fan.string() + "\": " + project::kGroupsNeedJson + "\n");
  EXPECT_FALSE(fs::exists(out)) << "nothing is written";
}

TEST_F(Cli, ThirtyOneLightsAreFormatTwoAndEachGivesARayButNoFormatOne) {
  // Catches a light beyond the line format's 30 that is lost, never run, or converted away.
  scene::Scene s;
  s.Scale = 1;
  for (int i = 0; i <= project::kLinesMaxPerKind; ++i) {
    const auto y = static_cast<float>(10 * i);
    s.Lights.Items[s.Lights.Count++] = {"", 0, y, 10, y, 1, 255, 255, 255};
  }
  const std::string path = Save("lights.json", s);
  ASSERT_EQ(Slurp(path).substr(0, 1), "{");
  const Result trace = Run("--trace " + Quote(path));
  ASSERT_EQ(trace.status, 0) << trace.err;
  for (int i = 0; i <= project::kLinesMaxPerKind; ++i) {
    const std::string ray =
        "{\"light\": " + std::to_string(i) + ", \"start\": [10, " + std::to_string(-10 * i) + "]";
    EXPECT_NE(trace.out.find(ray), std::string::npos) << ray;
  }
  const std::string out = (dir / "lights.lmx").string();
  const Result r = Run("--convert " + Quote(path) + " " + Quote(out) + " --format 1");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lumivex: cannot convert \"" + path +
                       "\": the experiment holds 31 instruments "
                       "of the kind \"light\", more than the 30 of a kind format 1 holds; only "
                       "format 2 holds them\n");
  EXPECT_FALSE(fs::exists(out)) << "nothing is written";
}

TEST_F(Cli, HelpAndVersion) {
  const Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("lumivex [FILE.lmx]"), std::string::npos);
  EXPECT_NE(help.out.find("--trace FILE [--max-steps N]"), std::string::npos);
  EXPECT_NE(help.out.find("--render FILE OUT.png [--no-run]"), std::string::npos);
  EXPECT_NE(help.out.find("--export FILE OUT.png|OUT.svg|OUT.pdf [--scale N] [--paper] [--no-run]"),
            std::string::npos);
  const Result version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("lumivex ") + app::kVersion + "\n");
}

// Catches: --help and --version exited 0 when standard output was full and
// nothing had been written.
TEST_F(Cli, HelpAndVersionReportAFailedWrite) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const std::string what : {"help", "version"}) {
    SCOPED_TRACE(what);
    const Result r = Shell("{ " + Quote(program.string()) + " --" + what + " >/dev/full; }");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lumivex: cannot write the " + what + "\n");
  }
}

// Catches --help or --version starting the GUI first: the X11 platform without
// a display aborts the program.
TEST_F(Cli, HelpAndVersionNeedNoDisplay) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";
  const Result version = Run("--version", noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("lumivex ") + app::kVersion + "\n");
  EXPECT_EQ(version.err, "");
  const Result help = Run("--help", noDisplay);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("lumivex --version"), std::string::npos);
}

// Catches the timing option reaching the headless commands as an unknown one:
// the start-up benchmark passes it and needs the window to open and quit.
TEST_F(Cli, TimedStartOpensTheWindowAndQuitsAfterTheFirstFrame) {
  const std::string home = (dir / "home").string();
  const Result r =
      Run("--quit-after-first-paint",
          "HOME=" + Quote(home) + " XDG_CONFIG_HOME=" + Quote(home + "/config") +
              " XDG_DATA_HOME=" + Quote(home + "/data") + " QT_QPA_PLATFORM=offscreen timeout 60 ");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("unknown command"), std::string::npos) << r.err;
}

}  // namespace
