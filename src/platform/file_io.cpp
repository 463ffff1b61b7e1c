#include "platform/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/message_text.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

/// Links followed before a save gives up, as the kernel does.
constexpr int kMaxLinkHops = 40;

constexpr std::string_view kTemporaryMark = ".lumivex-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryRandomChars = 6;
constexpr std::string_view kTemporaryChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
/// Between the shortened start of a long name and the hash of the whole name.
constexpr char kShortenedMark = '~';
constexpr size_t kNameHashDigits = 8;
/// The longest folder entry where the system does not say (Linux's NAME_MAX).
constexpr long kDefaultNameMax = 255;

/// The file name in quotes, with what a message box or a terminal could
/// not show escaped.
std::string Quoted(const std::string& path) {
  return "\"" + EscapeControlCharacters(path) + "\"";
}

FileResult Fail(const std::string& what, const std::string& path, int err) {
  return {false, what + " " + Quoted(path) + ": " + std::strerror(err)};
}

FileResult Refuse(const std::string& what, const std::string& path, const std::string& why) {
  return {false, what + " " + Quoted(path) + ": " + why};
}

/// The file that writing to `path` writes: path itself or, for a symbolic
/// link, the file its chain of links ends in (which need not exist yet).
/// False with err set when the chain does not end.
bool FinalTarget(const std::string& path, std::string& target, int& err) {
  std::string p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = p;
      return true;
    }
    std::string to(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
      if (n < 0) {
        err = errno;
        return false;
      }
      if (static_cast<size_t>(n) < to.size()) {
        to.resize(static_cast<size_t>(n));
        break;
      }
      to.resize(to.size() * 2);
    }
    // A relative link is relative to the folder that holds the link.
    p = fs::path(to).is_absolute() ? to : (fs::path(p).parent_path() / to).string();
  }
  err = ELOOP;
  return false;
}

/// FNV-1a of the whole name, as hexadecimal digits: it ties a shortened
/// temporary name to the one file it belongs to.
std::string NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string digits(kNameHashDigits, '0');
  for (size_t i = kNameHashDigits; i-- > 0; hash >>= 4) digits[i] = kHex[hash & 0xF];
  return digits;
}

/// What follows the leading "." of a temporary name and comes before its
/// random letters: the whole name, or, where that would make the temporary
/// name longer than the folder allows (`nameMax` bytes), the name's start, cut
/// before a whole character, "~" and the hash of the whole name.
std::string TemporaryStem(const std::string& target, long nameMax) {
  const size_t tail = kTemporaryMark.size() + kTemporaryRandomChars + kTemporarySuffix.size();
  const size_t limit = nameMax > 0 ? static_cast<size_t>(nameMax) : kDefaultNameMax;
  if (1 + target.size() + tail <= limit) return target;
  const size_t room = limit - std::min(limit, 1 + 1 + kNameHashDigits + tail);
  size_t keep = std::min(room, target.size());
  // A UTF-8 continuation byte is not the start of a character.
  while (keep > 0 && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80) --keep;
  return target.substr(0, keep) + kShortenedMark + NameHash(target);
}

std::string TemporaryName(const std::string& target, long nameMax) {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kTemporaryChars.size() - 1);
  std::string name = "." + TemporaryStem(target, nameMax) + std::string(kTemporaryMark);
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) name += kTemporaryChars[pick(random)];
  name += kTemporarySuffix;
  return name;
}

/// Removes what killed saves of `target` left in `folder`. Only regular files
/// of the temporary pattern go; a failure to remove one is no reason to stop.
void RemoveLeftovers(const fs::path& folder, const std::string& target) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTemporaryFileOf(it->path().filename().string(), target)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      ::unlink(it->path().c_str());
    }
  }
}

/// Flushes the folder's entries, so that a rename in it survives a power loss.
/// A folder that cannot be opened for reading (mode -wx) cannot be flushed;
/// a file system that cannot flush folders says EINVAL. Neither is an error.
int FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return err;
}

/// Writes the content of the flushed temporary file `from` over the file
/// `target` (the file `was` describes) and flushes it; the file keeps its
/// owner, group and mode. False when the file is no longer that file or a
/// write failed.
bool CopyInPlace(int from, const std::string& target, const struct stat& was) {
  const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (to < 0) return false;
  struct stat st {};
  bool ok = ::fstat(to, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == was.st_dev &&
            st.st_ino == was.st_ino;
  char buf[65536];
  off_t at = 0;
  while (ok) {
    const ssize_t n = ::pread(from, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::pwrite(to, buf + done, static_cast<size_t>(n - done), at + done);
      if (w < 0 && errno != EINTR) ok = false;
      if (w > 0) done += w;
    }
    at += n;
  }
  ok = ok && ::ftruncate(to, at) == 0 && ::fsync(to) == 0;
  return ::close(to) == 0 && ok;
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  // Looked at before it is opened: opening a named pipe waits for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail("Cannot open file", path, errno);
  if (S_ISDIR(st.st_mode)) return Refuse("Cannot open", path, "it is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return Refuse("Cannot open", path, "it is not a regular file");

  // Without blocking, and looked at again, in case the name changed meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail("Cannot open file", path, errno);
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail("Cannot read file", path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Refuse("Cannot open", path, "it is not a regular file");
  }
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Fail("Cannot read file", path, err);
    }
    if (n == 0) break;
    if (data.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return Refuse("Cannot open", path, "the file is too large for a project file");
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes = std::move(data);
  return {true, {}};
}

FileResult WriteWholeFileAtomically(const std::string& path, const std::string& bytes) {
  return WriteFileAtomically(path, [&](const WritePiece& write) { write(bytes); });
}

FileResult WriteFileAtomically(const std::string& path,
                               const std::function<void(const WritePiece& write)>& produce) {
  std::string target;
  int err = 0;
  if (!FinalTarget(path, target, err)) return Fail("Cannot save file", path, err);

  struct stat st {};
  const bool replacing = ::stat(target.c_str(), &st) == 0;
  if (!replacing && errno != ENOENT) return Fail("Cannot save file", path, errno);
  if (replacing) {
    if (S_ISDIR(st.st_mode)) return Refuse("Cannot save", path, "it is a folder");
    if (!S_ISREG(st.st_mode)) return Refuse("Cannot save", path, "it is not a regular file");
    // The folder's permissions would let the rename replace a file that the
    // user may not write; an editor refuses that, and so does Save.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      if (errno == EACCES || errno == EPERM) {
        return Refuse("Cannot save", path, "you do not have permission to write to this file");
      }
      return Fail("Cannot save file", path, errno);
    }
  }

  const fs::path targetPath(target);
  const std::string name = targetPath.filename().string();
  fs::path folder = targetPath.parent_path();
  if (folder.empty()) folder = ".";
  RemoveLeftovers(folder, name);

  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = (folder / TemporaryName(name, nameMax)).string();
    // Read and write: a file written in place is copied from it.
    fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // The file itself may be writable; what stops the save is the folder.
    if (errno == EACCES || errno == EPERM) {
      FileResult r = Refuse("Cannot save", path, kFolderRefusesNewFile);
      r.FolderRefusesNewFile = true;
      return r;
    }
    return Fail("Cannot create file", path, errno);
  }

  bool inPlace = false;
  if (replacing) {
    // Owner and group first: a change of owner clears the set-id bits, which
    // the mode then restores.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    ::fchmod(fd, st.st_mode & 07777);
    // A file of another account (a group's shared file) that a new file
    // cannot be given to is written in place, so that it stays theirs.
    struct stat made {};
    inPlace = ::fstat(fd, &made) == 0 && (made.st_uid != st.st_uid || made.st_gid != st.st_gid);
  }

  err = 0;
  const WritePiece write = [&](std::string_view bytes) {
    size_t done = 0;
    while (err == 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno != EINTR) err = errno;
      if (n > 0) done += static_cast<size_t>(n);
    }
    return err == 0;
  };
  produce(write);
  if (err != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail("Cannot write file", path, err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail("Cannot write file", path, err);
  }
  // The complete new content is on the disk beside the file now.
  if (inPlace && CopyInPlace(fd, target, st)) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return {true, {}};
  }
  // A copy in place that failed has left the file incomplete: the complete
  // one takes its place, at the cost of its owner.
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return Fail("Cannot write file", path, err);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    if (inPlace) {
      // The file may be incomplete now; the complete copy is what is left.
      return {false, "Cannot save file " + Quoted(path) + ": " + std::strerror(err) +
                         "; the complete file is " + Quoted(tmp)};
    }
    ::unlink(tmp.c_str());
    return Fail("Cannot save file", path, err);
  }
  if ((err = FlushFolder(folder)) != 0) return Fail("Cannot save file", path, err);
  return {true, {}};
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view target) {
  const auto allOf = [](std::string_view text, std::string_view chars) {
    return !text.empty() && text.find_first_not_of(chars) == std::string_view::npos;
  };
  if (entry.empty() || entry[0] != '.') return false;
  const std::string_view named = entry.substr(1);
  // ... + ".lumivex-" + "Zq81xA" + ".tmp"
  const size_t tail = kTemporaryMark.size() + kTemporaryRandomChars + kTemporarySuffix.size();
  if (named.size() > tail) {
    const std::string_view rest = named.substr(named.size() - tail);
    const std::string_view stem = named.substr(0, named.size() - tail);
    if (rest.starts_with(kTemporaryMark) && rest.ends_with(kTemporarySuffix) &&
        allOf(rest.substr(kTemporaryMark.size(), kTemporaryRandomChars), kTemporaryChars)) {
      if (stem == target) return true;
      // A long name's stem: a part of its start, "~" and the whole name's hash
      // (folders differ in the names they allow, so any part counts).
      const std::string hashed = kShortenedMark + NameHash(target);
      if (stem.ends_with(hashed)) {
        const std::string_view start = stem.substr(0, stem.size() - hashed.size());
        return start.size() < target.size() && target.starts_with(start);
      }
      return false;
    }
  }
  if (!named.starts_with(target)) return false;
  const std::string_view rest = named.substr(target.size());
  // ".exp.lmx" + ".tmp" + a random number below 2^32, as earlier versions named them
  constexpr std::string_view kEarlier = ".tmp";
  return rest.starts_with(kEarlier) && rest.size() <= kEarlier.size() + 10 &&
         allOf(rest.substr(kEarlier.size()), "0123456789");
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace platform
