// Whole-file reading and atomic whole-file writing for project files.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Why a save was refused when the file may be written but the folder that
/// holds it allows no new file, which the save writes first.
inline constexpr char kFolderRefusesNewFile[] =
    "its folder does not allow a new file, which saving writes first";

struct FileResult {
  bool Ok = false;
  std::string Error;  ///< a message for the user when !Ok, naming the file
  /// The save was refused for kFolderRefusesNewFile: the same file could be
  /// saved in another folder.
  bool FolderRefusesNewFile = false;
};

/// Reads the whole file into bytes. Refuses anything but a regular file (or a
/// link to one) before reading, so a named pipe or a device cannot block the
/// program, and files larger than maxBytes.
FileResult ReadWholeFile(const std::string& path, std::string& bytes,
                         size_t maxBytes = 64u * 1024u * 1024u);

/// Replaces the file's content atomically. A symbolic link is followed to the
/// file at the end of its chain, which is written; the link stays. The bytes
/// go to a temporary file beside that file (see IsTemporaryFileOf), which is
/// flushed and renamed over it, and then the folder is flushed, so that after
/// success a power loss brings back neither the old content nor nothing. A
/// replaced file keeps its mode bits, owner and group: where a new file cannot
/// be given them (another account's file that the user may write), the
/// flushed temporary file is copied over the file in place and then removed.
/// Refuses to replace a file that is not a regular file or that the user may
/// not write, and says so (kFolderRefusesNewFile) when the folder allows no
/// temporary file. Leftover temporary files of the same file from saves that
/// were killed are removed first. On any failure the former file is left as
/// it was and the temporary file removed.
FileResult WriteWholeFileAtomically(const std::string& path, const std::string& bytes);

/// Writes a piece of the file; false once writing has failed.
using WritePiece = std::function<bool(std::string_view bytes)>;

/// WriteWholeFileAtomically for bytes made while they are written: `produce`
/// hands them to the writer a piece at a time. The file is replaced only when
/// every piece was written.
FileResult WriteFileAtomically(const std::string& path,
                               const std::function<void(const WritePiece& write)>& produce);

/// Whether a folder entry is a temporary file of a save of the file named
/// `target` (a name without folder) in the same folder: "." + target +
/// ".lumivex-" + six letters or digits + ".tmp", as
/// ".exp.lmx.lumivex-Zq81xA.tmp" for "exp.lmx". Where that would be longer
/// than the folder allows, the target stands as its start, "~" and eight hex
/// digits of a hash of the whole target (".exp…~1a2b3c4d.lumivex-Zq81xA.tmp").
/// The names that earlier versions gave them, ".exp.lmx.tmp" + a number,
/// count too.
bool IsTemporaryFileOf(std::string_view entry, std::string_view target);

bool FileExists(const std::string& path);

/// Whether both names lead to one existing file, after following links (a
/// link, a hard link or the name itself): writing the one replaces the other.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace platform
