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

/// The most bytes of a recovery file read for its header: far more than the
/// longest file name the system allows, escaped, with the other keys.
inline constexpr size_t kMaxRecoveryHeaderBytes = 64 * 1024;

/// A recovery file this program has claimed: an exclusive lock (flock) on the
/// open file, so that while it is held no other running program offers the
/// file. The system drops it when the program ends, however it ends, so a
/// claim left by a killed program never blocks.
class RecoveryClaim {
 public:
  RecoveryClaim() = default;
  /// Takes the claim on an open file; fd is then this claim's to close.
  explicit RecoveryClaim(int fd) : fd_(fd) {}
  ~RecoveryClaim() { Release(); }
  RecoveryClaim(RecoveryClaim&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RecoveryClaim& operator=(RecoveryClaim&& other) noexcept;
  RecoveryClaim(const RecoveryClaim&) = delete;
  RecoveryClaim& operator=(const RecoveryClaim&) = delete;

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

/// A recovery file left by a program that no longer runs, as found at
/// start-up: its header only, and this program's claim on it. The project
/// itself is read only when it is restored.
struct OrphanedRecovery {
  std::string Path;
  /// The header decodes; whether the project passes the reader's checks is
  /// known when it is restored.
  bool Readable = false;
  std::string Problem;  ///< when !Readable: the reason, for the user
  /// From the header; when it cannot be decoded, Time is the file's
  /// modification time and the rest is empty.
  RecoveryInfo Info;
  RecoveryClaim Claim;
};

/// The recovery files in folder whose writers no longer run (stillRuns tells)
/// and that no other running program has claimed, newest first, each claimed
/// by this program and read one at a time, the header only. Only regular
/// files with a recovery file's name are looked at; a missing or unreadable
/// folder yields none.
std::vector<OrphanedRecovery> FindOrphanedRecoveries(
    const std::string& folder,
    const std::function<bool(const RecoveryInfo&)>& stillRuns = WriterStillRuns);

/// Makes the recovered experiment the scene, as Open does with a file: the
/// whole recovery file is read now, then a waiting run ends, the lists are
/// emptied, the project is read and repainted. FileName becomes the
/// experiment's original file name. On failure (the file cannot be read, its
/// header or the project is damaged) the message is returned and the scene is
/// as it was.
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
  /// The project is written as Save would write it, with the beams and fans
  /// kept as groups.
  platform::FileResult Write(const scene::Scene& s, int64_t time,
                             const scene::LightGroups& groups = {});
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
