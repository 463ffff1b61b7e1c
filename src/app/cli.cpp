// The headless command-line forms: --trace prints a project's run as JSON,
// --ledger its ray table as CSV, --detectors every detector's bins as CSV,
// --render writes the painted scene (and its
// run) as a PNG, --export writes the picture as a PNG, SVG or PDF, --help and
// --convert writes a project in the other file format, and --help and
// --version. None needs a display: a trace draws nowhere, and a render or an
// export paints under Qt's offscreen platform.
#include "app/cli.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/build_config.h"
#include "app/picture_export.h"
#include "app/qt_canvas.h"
#include "optics/detector_bins.h"
#include "optics/last_passes.h"
#include "optics/ledger_text.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "optics/run_trace.h"
#include "platform/file_io.h"
#include "platform/headless.h"
#include "platform/message_text.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "render/image_markers.h"
#include "render/redraw.h"

namespace app {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage:\n"
    "  lumivex [FILE.lmx]                          open the workbench, optionally with a project\n"
    "  lumivex --trace FILE [--max-steps N]        print the run of a project as JSON\n"
    "  lumivex --ledger FILE [OUT.csv] [--max-steps N]\n"
    "                                              write every hit of the run as CSV\n"
    "  lumivex --detectors FILE [OUT.csv] [--max-steps N]\n"
    "                                              write every detector's bins as CSV\n"
    "  lumivex --render FILE OUT.png [--no-run]    paint the project, run it, write a PNG\n"
    "  lumivex --export FILE OUT.png|OUT.svg|OUT.pdf [--scale N] [--paper] [--no-run]\n"
    "                                              the picture as PNG (N times the size,\n"
    "                                              1 to 8), SVG or PDF; --paper: on white\n"
    "  lumivex --convert IN OUT [--format 1|2]     write the project in the other file\n"
    "                                              format, or in the format given\n"
    "  lumivex --help                              show this help\n"
    "  lumivex --version                           show the version\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "lumivex: %s\n%s", problem.c_str(), kUsage);
  return kExitUsage;
}

/// A usage message when the output file is the project itself, which writing
/// it would destroy; nothing otherwise.
std::optional<int> RefuseOutputOverInput(std::string_view input, std::string_view output) {
  if (!platform::IsSameFile(std::string(input), std::string(output))) return std::nullopt;
  return Usage(platform::EscapeControlCharacters("the output file \"" + std::string(output) +
                                                 "\" is the project file itself"));
}

/// The project as the window holds it after opening it: the scene of a first
/// showing (Scale 1, SlowDelay 100), emptied, then read. Nothing when the file
/// cannot be read; the reason is on standard error.
bool LoadProject(const std::string& path, scene::Workbench& wb) {
  wb.scene.Scale = 1;
  wb.scene.SlowDelay = 100;
  scene::ClearQj(wb.scene);
  std::string bytes;
  const platform::FileResult file = platform::ReadWholeFile(path, bytes);
  const project::ReadResult read = file.Ok ? project::ReadProjectFile(path, bytes, wb.scene)
                                           : project::ReadResult{false, file.Error};
  if (!read.Ok) {
    // Escaped once more: a file name from the command line may hold anything.
    const std::string shown = platform::EscapeControlCharacters(read.Message);
    std::fprintf(stderr, "lumivex: %s\n", shown.c_str());
    return false;
  }
  wb.scene.FileName = path;
  return true;
}

std::optional<int32_t> PositiveInt(std::string_view text) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1) return std::nullopt;
  return v;
}

/// The files and the step cap of --trace and --ledger; nothing after a usage
/// message (its exit status in `status`).
struct RunArgs {
  std::vector<std::string_view> Files;
  int32_t Cap = optics::kFastRunStepCap;
};

std::optional<RunArgs> ParseRunArgs(const std::vector<std::string_view>& args, int& status) {
  RunArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--max-steps") {
      if (i + 1 >= args.size()) {
        status = Usage("--max-steps needs a number");
        return std::nullopt;
      }
      const auto n = PositiveInt(args[++i]);
      if (!n) {
        status = Usage("--max-steps needs a whole number of at least 1");
        return std::nullopt;
      }
      parsed.Cap = *n;
    } else if (args[i].starts_with("--")) {
      status = Usage("unknown option " + std::string(args[i]));
      return std::nullopt;
    } else {
      parsed.Files.push_back(args[i]);
    }
  }
  return parsed;
}

/// Runs the project that was read as a fast run that draws nowhere, watched
/// by `observer`.
void RunLoaded(int32_t cap, scene::Workbench& wb, optics::RunObserver& observer) {
  optics::NoPieces nowhere;
  platform::HeadlessShell shell;
  optics::RunOptions options;
  options.StepCap = cap;
  options.Observer = &observer;
  optics::Run(wb, nowhere, shell, options);
}

/// Reads the project and runs it as RunLoaded does. False when the project
/// cannot be read.
bool RunProject(const std::string& path, int32_t cap, scene::Workbench& wb,
                optics::RunObserver& observer) {
  if (!LoadProject(path, wb)) return false;
  RunLoaded(cap, wb, observer);
  return true;
}

int Trace(const std::vector<std::string_view>& args) {
  int status = kExitOk;
  const auto parsed = ParseRunArgs(args, status);
  if (!parsed) return status;
  if (parsed->Files.size() != 1) return Usage("--trace needs one project file");

  auto wb = std::make_unique<scene::Workbench>();
  // The trace goes out while the run goes, so that a long run takes no more
  // memory than a short one.
  optics::TraceWriter trace(*wb, stdout);
  if (!RunProject(std::string(parsed->Files[0]), parsed->Cap, *wb, trace)) return kExitUnreadable;
  if (!trace.Finish()) {
    std::fprintf(stderr, "lumivex: cannot write the trace\n");
    return kExitUnreadable;
  }
  return kExitOk;
}

int Ledger(const std::vector<std::string_view>& args) {
  int status = kExitOk;
  const auto parsed = ParseRunArgs(args, status);
  if (!parsed) return status;
  const auto& files = parsed->Files;
  if (files.empty() || files.size() > 2) {
    return Usage("--ledger needs a project file and optionally a CSV file");
  }

  if (files.size() == 2) {
    if (const auto refused = RefuseOutputOverInput(files[0], files[1])) return *refused;
  }

  auto wb = std::make_unique<scene::Workbench>();
  if (!LoadProject(std::string(files[0]), *wb)) return kExitUnreadable;
  // The rows go out while the run goes, so that a long run takes no more
  // memory than a short one. The image rows follow them: of the rays only the
  // last pass of each instrument is kept for those.
  const auto writeLedger = [&](const optics::LedgerCsvWriter::Write& write) {
    optics::LedgerCsvWriter csv(write);
    optics::RayLedger ledger(*wb, csv);
    optics::LastPasses leaving;
    optics::ObserverPair both(ledger, &leaving);
    RunLoaded(parsed->Cap, *wb, both);
    if (leaving.Complete(wb->sim.RayCount)) {
      std::vector<optics::LedgerRow> images;
      optics::AppendImageRows(images, optics::FindImages(wb->scene, leaving.Paths()));
      for (const optics::LedgerRow& row : images) csv.Row(row);
    }
    return csv.Finish();
  };
  if (files.size() == 1) {
    const bool written = writeLedger([](std::string_view bytes) {
      return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    });
    if (!written || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "lumivex: cannot write the ledger\n");
      return kExitUnreadable;
    }
    return kExitOk;
  }
  const platform::FileResult written = platform::WriteFileAtomically(
      std::string(files[1]), [&](const platform::WritePiece& write) { writeLedger(write); });
  if (!written.Ok) {
    std::fprintf(stderr, "lumivex: %s\n", written.Error.c_str());
    return kExitUnreadable;
  }
  return kExitOk;
}

int Detectors(const std::vector<std::string_view>& args) {
  int status = kExitOk;
  const auto parsed = ParseRunArgs(args, status);
  if (!parsed) return status;
  const auto& files = parsed->Files;
  if (files.empty() || files.size() > 2) {
    return Usage("--detectors needs a project file and optionally a CSV file");
  }
  if (files.size() == 2) {
    if (const auto refused = RefuseOutputOverInput(files[0], files[1])) return *refused;
  }

  auto wb = std::make_unique<scene::Workbench>();
  optics::LeavingRays leaving;
  if (!RunProject(std::string(files[0]), parsed->Cap, *wb, leaving)) return kExitUnreadable;
  const std::string csv = optics::DetectorCsv(optics::ReadDetectors(wb->scene, leaving.Paths()));
  if (files.size() == 1) {
    if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "lumivex: cannot write the detectors' bins\n");
      return kExitUnreadable;
    }
    return kExitOk;
  }
  const platform::FileResult written = platform::WriteFileAtomically(
      std::string(files[1]), [&](const platform::WritePiece& write) { write(csv); });
  if (!written.Ok) {
    std::fprintf(stderr, "lumivex: %s\n", written.Error.c_str());
    return kExitUnreadable;
  }
  return kExitOk;
}

int Render(int argc, char** argv, const std::vector<std::string_view>& args) {
  std::vector<std::string_view> files;
  bool run = true;
  for (const auto arg : args) {
    if (arg == "--no-run") {
      run = false;
    } else if (arg.starts_with("--")) {
      return Usage("unknown option " + std::string(arg));
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage("--render needs a project file and a PNG file");
  const QString name = QString::fromUtf8(files[1].data(), static_cast<qsizetype>(files[1].size()));
  if (FormatOfName(name) != PictureFormat::Png) return Usage("the PNG file must end in .png");
  if (const auto refused = RefuseOutputOverInput(files[0], files[1])) return *refused;

  auto wb = std::make_unique<scene::Workbench>();
  if (!LoadProject(std::string(files[0]), *wb)) return kExitUnreadable;

  // Fonts need a GUI application; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QtCanvas canvas;
  platform::HeadlessShell shell;
  render::ReDraw(wb->scene, canvas);
  if (run) render::RunAndMarkImages(*wb, canvas, shell);

  // The picture is encoded in memory and written under the name's own bytes,
  // which need not be valid in any encoding.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  const std::string out(files[1]);
  const platform::FileResult written =
      canvas.Image().save(&buffer, "PNG")
          ? platform::WriteWholeFileAtomically(out, std::string(png.constData(), png.size()))
          : platform::FileResult{false, "Cannot encode the picture for \"" + out + "\""};
  if (!written.Ok) {
    const std::string shown = platform::EscapeControlCharacters(written.Error);
    std::fprintf(stderr, "lumivex: %s\n", shown.c_str());
    return kExitUnreadable;
  }
  return kExitOk;
}

int Export(int argc, char** argv, const std::vector<std::string_view>& args) {
  std::vector<std::string_view> files;
  PictureSettings settings;
  bool scaleGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--no-run") {
      settings.withRays = false;
    } else if (args[i] == "--paper") {
      settings.palette = render::Palette::Paper;
    } else if (args[i] == "--scale") {
      if (i + 1 >= args.size()) return Usage("--scale needs a number");
      const auto n = PositiveInt(args[++i]);
      if (!n || *n > kMaxPictureScale) {
        return Usage("--scale needs a whole number from 1 to " + std::to_string(kMaxPictureScale));
      }
      settings.scale = *n;
      scaleGiven = true;
    } else if (args[i].starts_with("--")) {
      return Usage("unknown option " + std::string(args[i]));
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage("--export needs a project file and a picture file");
  const QString out = QString::fromUtf8(files[1].data(), static_cast<qsizetype>(files[1].size()));
  const std::optional<PictureFormat> format = FormatOfName(out);
  if (!format) return Usage("the picture file must end in .png, .svg or .pdf");
  if (scaleGiven && *format != PictureFormat::Png) {
    return Usage("--scale is for PNG pictures; SVG and PDF drawings have no pixels");
  }
  if (const auto refused = RefuseOutputOverInput(files[0], files[1])) return *refused;

  auto wb = std::make_unique<scene::Workbench>();
  if (!LoadProject(std::string(files[0]), *wb)) return kExitUnreadable;

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString error = WritePicture(out, *format, wb->scene, settings);
  if (!error.isEmpty()) {
    const std::string shown = platform::EscapeControlCharacters(error.toStdString());
    std::fprintf(stderr, "lumivex: cannot write the picture: %s\n", shown.c_str());
    return kExitUnreadable;
  }
  return kExitOk;
}

/// Writes the project IN to OUT in the other format than IN's, or in the one
/// --format names. Format 1 holds no group: a project that keeps one is
/// refused, nothing written.
int Convert(const std::vector<std::string_view>& args) {
  std::vector<std::string_view> files;
  std::optional<project::ProjectFormat> format;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--format") {
      if (i + 1 >= args.size()) return Usage("--format needs 1 or 2");
      const std::string_view n = args[++i];
      if (n != "1" && n != "2") return Usage("--format needs 1 or 2");
      format = n == "1" ? project::ProjectFormat::Lines : project::ProjectFormat::Json;
    } else if (args[i].starts_with("--")) {
      return Usage("unknown option " + std::string(args[i]));
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage("--convert needs a project file and the file to write");
  if (const auto refused = RefuseOutputOverInput(files[0], files[1])) return *refused;

  const std::string in(files[0]), out(files[1]);
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene.Scale = 1;
  wb->scene.SlowDelay = 100;
  scene::ClearQj(wb->scene);
  std::string bytes;
  const platform::FileResult file = platform::ReadWholeFile(in, bytes);
  const project::ReadResult read = file.Ok
                                       ? project::ReadProjectFile(in, bytes, wb->scene, &wb->groups)
                                       : project::ReadResult{false, file.Error};
  const auto fail = [](const std::string& message) {
    const std::string shown = platform::EscapeControlCharacters(message);
    std::fprintf(stderr, "lumivex: %s\n", shown.c_str());
    return kExitUnreadable;
  };
  if (!read.Ok) return fail(read.Message);
  if (!format) {
    format = project::IsJsonDocument(bytes) ? project::ProjectFormat::Lines
                                            : project::ProjectFormat::Json;
  }
  // The decimal point as the window writes under the C locale, so that a
  // conversion reads the same on every machine.
  const project::WriteResult written = project::WriteProjectAs(*format, wb->scene, wb->groups, '.');
  if (!written.Ok) return fail("cannot convert \"" + in + "\": " + written.Message);
  const platform::FileResult saved = platform::WriteWholeFileAtomically(out, written.Bytes);
  if (!saved.Ok) return fail(saved.Error);
  return kExitOk;
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
  return argc > 1 && std::strncmp(argv[1], "--", 2) == 0;
}

int RunHeadless(int argc, char** argv) {
  if (argc < 2) return Usage("no command");
  const std::string_view command = argv[1];
  std::vector<std::string_view> rest(argv + 2, argv + argc);
  if (command == "--help" || command == "--version") {
    if (!rest.empty()) return Usage(std::string(command) + " takes no arguments");
    // Written out now: a full disk or a closed pipe shows only when the
    // buffered text is flushed, and is a failure as with --trace.
    const bool written = (command == "--help" ? std::fputs(kUsage, stdout) >= 0
                                              : std::printf("lumivex %s\n", kVersion) >= 0) &&
                         std::fflush(stdout) == 0;
    if (!written) {
      std::fprintf(stderr, "lumivex: cannot write the %s\n",
                   command == "--help" ? "help" : "version");
      return kExitUnreadable;
    }
    return kExitOk;
  }
  if (command == "--trace") return Trace(rest);
  if (command == "--ledger") return Ledger(rest);
  if (command == "--detectors") return Detectors(rest);
  if (command == "--render") return Render(argc, argv, rest);
  if (command == "--export") return Export(argc, argv, rest);
  if (command == "--convert") return Convert(rest);
  return Usage("unknown command " + std::string(command));
}

}  // namespace app
