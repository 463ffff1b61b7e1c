// Whole-file reading and atomic whole-file writing for project files.
#pragma once

#include <string>

namespace platform {

struct FileResult {
  bool Ok = false;
  std::string Error;  ///< a message for the user when !Ok, naming the file
};

/// Reads the whole file into bytes. Refuses folders and files larger than maxBytes.
FileResult ReadWholeFile(const std::string& path, std::string& bytes,
                         size_t maxBytes = 64u * 1024u * 1024u);

/// Replaces the file's content atomically: the bytes go to a temporary file in
/// the same folder, which is flushed and then renamed over the target. On any
/// failure the former file is left as it was and the temporary file removed.
FileResult WriteWholeFileAtomically(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);

}  // namespace platform
