#include "project/recovery.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "optics/run_control.h"
#include "platform/process.h"
#include "render/redraw.h"

namespace project {

namespace {

namespace fs = std::filesystem;

// DecodeRecovery compares the whole first line, so changing this text makes copies already on disk
// unreadable.
constexpr std::string_view kMagic = "Lumivex recovery 1";
constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kSuffix = ".lmxr";
// The header's keys, in the order they are written and must be read.
constexpr std::string_view kKeys[] = {"pid", "boot", "program", "time", "file"};

/// Header values are one line each: a backslash, CR and LF are escaped.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Reverses Escape. False for a backslash at the end or before anything but a backslash, n or r,
// which Escape never writes; out then holds only the part before it.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
// refused, although value has become 12 by then.
template <class Int>
bool ParseInt(std::string_view text, Int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Stands in for the header's time when a copy cannot be decoded. The 0 on failure sorts such a
// file behind those with a later time.
int64_t ModificationSeconds(const fs::path& p) {
  std::error_code ec;
  const auto t = fs::last_write_time(p, ec);
  if (ec) return 0;
  // The file clock may count from another epoch; to_sys brings the time onto the scale of
  // NowSeconds.
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

}  // namespace

std::string RecoveryFileName(int pid) {
  return std::string(kPrefix) + std::to_string(pid) + std::string(kSuffix);
}

bool IsRecoveryFileName(const std::string& name) {
  // Strictly longer, so that something stands between prefix and suffix. What it is stays
  // unchecked: "recovery-12.lmxr" and the set-aside "recovery-12-1.lmxr" both pass.
  return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

std::string EncodeRecovery(const RecoveryInfo& info, const std::string& projectBytes) {
  // The order must be that of kKeys, since DecodeRecovery picks the values by the same index.
  const std::string values[] = {std::to_string(info.Pid), info.BootId, info.ProgramName,
                                std::to_string(info.Time), info.FileName};
  std::string out(kMagic);
  out += '\n';
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    out += kKeys[i];
    out += '=';
    out += Escape(values[i]);
    out += '\n';
  }
  // The project bytes need no escaping: the header has a fixed number of lines, and whatever
  // follows the last one is the project.
  return out + projectBytes;
}

namespace {

/// Decodes the header at the start of bytes; on success headerEnd is where the
/// project's bytes begin. ProjectBytes is left empty.
DecodedRecovery DecodeHeader(std::string_view all, size_t& headerEnd) {
  DecodedRecovery d;
  size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    const size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = all.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kMagic) {
    d.Problem = "it is not a recovery file";
    return d;
  }
  std::string values[std::size(kKeys)];
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    const std::string key = std::string(kKeys[i]) + "=";
    if (!nextLine(line) || !line.starts_with(key) ||
        !Unescape(line.substr(key.size()), values[i])) {
      d.Problem = "its header has no readable \"" + std::string(kKeys[i]) + "\" line";
      return d;
    }
  }
  if (!ParseInt(values[0], d.Info.Pid) || d.Info.Pid <= 0 || !ParseInt(values[3], d.Info.Time)) {
    d.Problem = "its header holds no valid process id or time";
    return d;
  }
  d.Info.BootId = values[1];
  d.Info.ProgramName = values[2];
  d.Info.FileName = values[4];
  headerEnd = pos;
  d.Ok = true;
  return d;
}

/// Up to kMaxRecoveryHeaderBytes from the start of an open file.
bool ReadHeaderBytes(int fd, std::string& bytes) {
  bytes.resize(kMaxRecoveryHeaderBytes);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

/// Opens a recovery file and claims it. No claim when the file is not a
/// regular file, is claimed by another running program, or was removed or
/// replaced between the listing and the claim (by the program that restored
/// it).
RecoveryClaim Claim(const fs::path& p, int& fd) {
  fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  RecoveryClaim claim(fd);
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::lstat(p.c_str(), &named) != 0 ||
      named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
    return {};
  }
  return claim;
}

}  // namespace

RecoveryClaim& RecoveryClaim::operator=(RecoveryClaim&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void RecoveryClaim::Release() {
  // Closing the file drops its lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

DecodedRecovery DecodeRecovery(const std::string& bytes) {
  size_t headerEnd = 0;
  DecodedRecovery d = DecodeHeader(bytes, headerEnd);
  if (d.Ok) d.ProjectBytes = bytes.substr(headerEnd);
  return d;
}

RecoveryInfo ThisProgram(const std::string& fileName, int64_t time) {
  RecoveryInfo info;
  info.Pid = platform::CurrentProcessId();
  info.BootId = platform::BootId();
  info.ProgramName = platform::RunningProgramName(info.Pid);
  info.Time = time;
  info.FileName = fileName;
  return info;
}

bool WriterStillRuns(const RecoveryInfo& info) {
  // A file from before the last restart of the machine, or one that bears
  // this program's own id (looked at before this program writes any), was
  // left by a program that has ended, whoever holds that id now.
  if (info.BootId != platform::BootId()) return false;
  if (info.Pid == platform::CurrentProcessId()) return false;
  // Ids are reused, so a live process counts as the writer only if its program name matches too.
  // Two empty boot ids compare equal above; then id and name alone decide.
  const std::string name = platform::RunningProgramName(info.Pid);
  return !name.empty() && name == info.ProgramName;
}

std::vector<OrphanedRecovery> FindOrphanedRecoveries(
    const std::string& folder, const std::function<bool(const RecoveryInfo&)>& stillRuns) {
  std::vector<OrphanedRecovery> found;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return found;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    std::error_code typeEc;
    // Neither a link (which may lead anywhere) nor a pipe (which would block
    // the reading) is ever one of ours.
    if (!fs::is_regular_file(fs::symlink_status(p, typeEc)) ||
        !IsRecoveryFileName(p.filename().string())) {
      continue;
    }
    OrphanedRecovery r;
    r.Path = p.string();
    int fd = -1;
    r.Claim = Claim(p, fd);
    if (!r.Claim.Held()) continue;
    // Only the header: the listing needs the name and the time, and a folder
    // of large copies must not be held in memory at once.
    std::string head;
    size_t headerEnd = 0;
    const DecodedRecovery decoded = ReadHeaderBytes(fd, head)
                                        ? DecodeHeader(head, headerEnd)
                                        : DecodedRecovery{false, "it cannot be read", {}, {}};
    if (!decoded.Ok) {
      r.Problem = decoded.Problem;
      r.Info.Time = ModificationSeconds(p);
      found.push_back(std::move(r));
      continue;
    }
    if (stillRuns(decoded.Info)) continue;
    r.Info = decoded.Info;
    r.Readable = true;
    found.push_back(std::move(r));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.Info.Time > b.Info.Time; });
  return found;
}

ReadResult RestoreRecovery(scene::Workbench& wb, platform::Canvas& canvas,
                           const OrphanedRecovery& found) {
  std::string bytes;
  const platform::FileResult loaded = platform::ReadWholeFile(found.Path, bytes);
  if (!loaded.Ok) return {false, loaded.Error};
  size_t headerEnd = 0;
  const DecodedRecovery decoded = DecodeHeader(bytes, headerEnd);
  if (!decoded.Ok) return {false, decoded.Problem};
  bytes.erase(0, headerEnd);  // the project alone, without a second copy
  // As Open: the copy is read whole before it replaces the experiment.
  auto restored = std::make_unique<scene::Scene>(wb.scene);
  scene::ClearQj(*restored);
  auto groups = std::make_unique<scene::LightGroups>(wb.groups);
  const ReadResult read = ReadProject(bytes, *restored, groups.get());
  if (!read.Ok) return read;
  restored->FileName = decoded.Info.FileName;
  restored->PlaceMode = scene::Placing::None();
  restored->DragMode = scene::Dragging::None;
  wb.scene = std::move(*restored);
  optics::EndRunForChange(wb);
  // The restored experiment is in no file: the save prompt asks until it is saved.
  wb.history.Reset(wb.scene);
  wb.history.MarkUnsaved();
  wb.groups = *groups;
  render::ReDraw(wb.scene, canvas);
  return read;
}

// True when nothing is left at path, also when nothing was there before. The status is that of a
// link itself, so a dangling link counts as present.
bool DiscardRecovery(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec && !fs::exists(fs::symlink_status(path, ec));
}

RecoveryWriter::RecoveryWriter(std::string folder, int pid)
    : folder_(std::move(folder)),
      path_((fs::path(folder_) / RecoveryFileName(pid)).string()),
      pid_(pid) {}

platform::FileResult RecoveryWriter::Write(const scene::Scene& s, int64_t time,
                                           const scene::LightGroups& groups) {
  const WriteResult written = WriteExperiment(s, groups, '.');
  if (!written.Ok) return {false, written.Message};
  const std::string& project = written.Bytes;
  if (written_ && project == writtenProject_ && s.FileName == writtenFileName_) return {true, {}};
  std::error_code ec;
  if (!fs::exists(folder_, ec)) {
    fs::create_directories(folder_, ec);
    // The copies are the user's own work: nobody else reads them.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  if (!written_ && fs::exists(fs::symlink_status(path_, ec))) {
    // Not ours: an earlier program with this process id left it behind.
    for (int n = 1; n < 1000; ++n) {
      const fs::path aside = fs::path(folder_) / (std::string(kPrefix) + std::to_string(pid_) +
                                                  "-" + std::to_string(n) + std::string(kSuffix));
      if (fs::exists(fs::symlink_status(aside, ec))) continue;
      fs::rename(path_, aside, ec);
      break;
    }
  }
  RecoveryInfo info = ThisProgram(s.FileName, time);
  info.Pid = pid_;
  const platform::FileResult r =
      platform::WriteWholeFileAtomically(path_, EncodeRecovery(info, project));
  if (r.Ok) {
    written_ = true;
    writtenProject_ = project;
    writtenFileName_ = s.FileName;
  }
  return r;
}

void RecoveryWriter::Remove() {
  // Until this object has written, a file at path_ belongs to an earlier program and is kept.
  if (!written_) return;
  DiscardRecovery(path_);
  // The next Write then acts as a first one and writes even an unchanged experiment.
  written_ = false;
  writtenProject_.clear();
  writtenFileName_.clear();
}

int64_t NowSeconds() {
  // Wall-clock time, because the values are compared between runs of the program, which a steady
  // clock does not allow.
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace project
