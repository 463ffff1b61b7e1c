// The project file: the bytes of an experiment on disk, written and read line
// for line (header, instrument records, introduction).
#pragma once

#include <string>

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

/// The file's bytes for the scene: 16 header lines, the records, the
/// introduction; CR LF line ends. Numbers use decimalSeparator.
WriteResult WriteProject(const scene::Scene& s, char decimalSeparator);

/// The message of a file whose first line is not the magic line.
inline constexpr char kNotAProject[] = "error file";

/// Fills s (already emptied with scene::ClearQj) from the file's bytes. Does
/// not repaint. Accepts '.' and ',' as decimal separator, CR LF, lone CR or
/// lone LF as line ends, and a UTF-8 byte-order mark before the magic line.
/// A file that is not a project gives kNotAProject alone.
ReadResult ReadProject(const std::string& bytes, scene::Scene& s);

/// ReadProject of the bytes read from the file at path. For a file that is
/// not a project the message is kNotAProject and a second line that names the
/// file and shows what its first line holds.
ReadResult ReadProjectFile(const std::string& path, const std::string& bytes, scene::Scene& s);

}  // namespace project
