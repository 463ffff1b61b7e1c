// The project file: the bytes of an experiment on disk. Format 1 is written
// and read line for line (header, instrument records, introduction); what it
// cannot hold is saved as a JSON document, format 2 (project_json.h). Both are
// read through ReadProject.
#pragma once

#include <cstdint>
#include <string>

#include "scene/light_group_links.h"
#include "scene/scene.h"

namespace project {

/// Outcome of reading a project. Ok is false when the reading stopped; then
/// Message names the line and the text found there.
struct ReadResult {
  bool Ok = false;
  std::string Message;
};

/// Outcome of writing a project. Ok is false when the scene holds a value that
/// the reader would refuse (a float that is infinite or not a number); then
/// Bytes is empty and Message names the instrument.
struct WriteResult {
  bool Ok = false;
  std::string Bytes;
  std::string Message;
};

/// The two formats of a project file.
enum class ProjectFormat { Lines = 1, Json = 2 };

/// How many instruments of a kind the line format holds (the JSON document
/// holds scene::kMaxPerKind).
inline constexpr int32_t kLinesMaxPerKind = 30;

/// The first kind the line format does not list of which the experiment holds
/// one, or nullptr when the line format lists every kind it holds.
const scene::KindFacts* KindOnlyJsonHolds(const scene::Scene& s);

/// The first instrument with a field only the JSON format keeps (a medium's
/// material, a source's wavelength or white light), as a message names it
/// ("light 2 has a colour mode"), or empty when there is none.
std::string FieldOnlyJsonHolds(const scene::Scene& s);

/// Why the line format cannot hold the experiment's light settings (partial
/// reflections, a polarised light); empty when it can.
std::string LightSettingOnlyJsonHolds(const scene::Scene& s);

/// The format Save writes: the line format, unless the experiment keeps a beam
/// or fan as a group, holds a locked instrument or a kind the line format does
/// not list, holds more than kLinesMaxPerKind instruments of a kind, hides
/// its rays, or holds a field only the JSON document holds.
ProjectFormat FormatFor(const scene::Scene& s, const scene::LightGroups& groups);

/// The file's bytes in `format`. The line format refuses an experiment that
/// keeps a group, hides its rays, holds a locked instrument or a kind it does
/// not list or more instruments of a kind than it holds (it would lose them);
/// numbers use decimalSeparator there, the JSON document always uses '.'.
WriteResult WriteProjectAs(ProjectFormat format, const scene::Scene& s,
                           const scene::LightGroups& groups, char decimalSeparator);

/// WriteProjectAs in FormatFor's format.
WriteResult WriteExperiment(const scene::Scene& s, const scene::LightGroups& groups,
                            char decimalSeparator);

/// The message of the line format asked to hold an experiment with groups.
inline constexpr char kGroupsNeedJson[] =
    "the experiment keeps a beam or fan as a group, which only format 2 holds";

/// The message of the line format asked to hold a lesson that hides its rays.
inline constexpr char kHiddenRaysNeedJson[] =
    "the experiment hides its rays until they are revealed, which only format 2 holds";

/// The message of the line format asked to hold a locked instrument.
inline constexpr char kLocksNeedJson[] =
    "the experiment holds a locked instrument, which only format 2 holds";

/// The message of the line format asked to hold more than kLinesMaxPerKind
/// instruments of a kind, naming the first such kind and its count.
std::string TooManyForLines(const scene::Scene& s);

/// The file's bytes for the scene in the line format: 16 header lines, the records, the
/// introduction; CR LF line ends. Numbers use decimalSeparator. A scene with
/// more than kLinesMaxPerKind instruments of a kind is refused (TooManyForLines).
WriteResult WriteProject(const scene::Scene& s, char decimalSeparator);

/// The message of a file whose first line is not the magic line.
inline constexpr char kNotAProject[] = "error file";

/// Fills s (already emptied with scene::ClearQj) from the file's bytes. Does
/// not repaint. Accepts '.' and ',' as decimal separator, CR LF, lone CR or
/// lone LF as line ends, and a UTF-8 byte-order mark before the magic line.
/// A file that is not a project gives kNotAProject alone. Bytes that start a
/// JSON document are read as format 2 (ReadProjectJson), which fills groups
/// with the beams and fans the file keeps; a format-1 file leaves groups
/// empty. Without groups, the file's groups are checked and dropped.
ReadResult ReadProject(const std::string& bytes, scene::Scene& s,
                       scene::LightGroups* groups = nullptr);

/// ReadProject in the line format alone, as a reader that knows only format 1
/// reads: a JSON document gives kNotAProject.
ReadResult ReadProjectLines(const std::string& bytes, scene::Scene& s);

/// ReadProject of the bytes read from the file at path. For a file that is
/// not a project the message is kNotAProject and a second line that names the
/// file and shows what its first line holds (or that it is JSON of another
/// kind).
ReadResult ReadProjectFile(const std::string& path, const std::string& bytes, scene::Scene& s,
                           scene::LightGroups* groups = nullptr);

}  // namespace project
