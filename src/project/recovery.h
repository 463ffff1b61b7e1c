// Crash recovery files. While the experiment has unsaved changes the program
// keeps a copy of it in a recovery file of its own, one per running program,
// in the desktop's data folder; a clean Save, New, Open or exit removes it. A
// program killed or crashed leaves the file behind, and the next start-up
// offers it back.
//
// A recovery file is a short header of "key=value" lines naming the program
// that wrote it (process id, boot, program name), the time of writing and the
// experiment's file name, followed by the project file's bytes exactly as the
// writer makes them, so that restoring reads them with the project reader and
// all of its checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "scene/workbench.h"

namespace project {

/// Who wrote a recovery file, when, and for which project file.
struct RecoveryInfo {
  int Pid = 0;
  std::string BootId;
  std::string ProgramName;
  int64_t Time = 0;      ///< seconds since 1970-01-01 UTC
  std::string FileName;  ///< the experiment's project file; empty when untitled
};

/// The recovery file of the program with process id pid: "recovery-PID.lmxr".
std::string RecoveryFileName(int pid);

/// Whether a file name (without folder) is one of a recovery file.
bool IsRecoveryFileName(const std::string& name);

/// The header, then the project's bytes.
std::string EncodeRecovery(const RecoveryInfo& info, const std::string& projectBytes);

struct DecodedRecovery {
  bool Ok = false;
  std::string Problem;  ///< when !Ok: what is wrong with the header
  RecoveryInfo Info;
  std::string ProjectBytes;
};
DecodedRecovery DecodeRecovery(const std::string& bytes);

/// The information of this program as its recovery file records it.
RecoveryInfo ThisProgram(const std::string& fileName, int64_t time);

/// Whether the program that wrote a recovery file still runs: the same boot,
/// a live process with its id that is not this one, and the same program name.
bool WriterStillRuns(const RecoveryInfo& info);

/// A recovery file left by a program that no longer runs, as found at
/// start-up.
struct OrphanedRecovery {
  std::string Path;
  /// The header decodes and the project passes every check of the reader.
  bool Readable = false;
  std::string Problem;  ///< when !Readable: the reason, for the user
  /// From the header; when it cannot be decoded, Time is the file's
  /// modification time and the rest is empty.
  RecoveryInfo Info;
  std::string ProjectBytes;
};

/// The recovery files in folder whose writers no longer run (stillRuns tells),
/// newest first. Only regular files with a recovery file's name are looked at;
/// a missing or unreadable folder yields none.
std::vector<OrphanedRecovery> FindOrphanedRecoveries(
    const std::string& folder,
    const std::function<bool(const RecoveryInfo&)>& stillRuns = WriterStillRuns);

/// Makes the recovered experiment the scene, as Open does with a file: a
/// waiting run ends, the lists are emptied, the project is read and repainted.
/// FileName becomes the experiment's original file name. On failure the
/// reader's message is returned and the scene holds what was read before it.
ReadResult RestoreRecovery(scene::Workbench& wb, platform::Canvas& canvas,
                           const OrphanedRecovery& found);

/// Removes a recovery file; true when it is gone.
bool DiscardRecovery(const std::string& path);

/// This program's own recovery file.
class RecoveryWriter {
 public:
  explicit RecoveryWriter(std::string folder, int pid);

  /// Writes the scene with its file name atomically, unless the file already
  /// holds this project. A file of the same name that this writer did not
  /// write (left by an earlier program with the same process id) is first
  /// moved aside under another recovery file name, so that it is not lost.
  platform::FileResult Write(const scene::Scene& s, int64_t time);
  /// Removes the file if this writer wrote it.
  void Remove();

  const std::string& Path() const { return path_; }
  bool Written() const { return written_; }

 private:
  std::string folder_;
  std::string path_;
  int pid_ = 0;
  bool written_ = false;
  std::string writtenProject_;
  std::string writtenFileName_;
};

/// Seconds since 1970-01-01 UTC.
int64_t NowSeconds();

}  // namespace project
