#include "platform/file_io.h"

#include <cerrno>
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

std::string TemporaryName(const std::string& target) {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kTemporaryChars.size() - 1);
  std::string name = "." + target + std::string(kTemporaryMark);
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

  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = (folder / TemporaryName(name)).string();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail("Cannot create file", path, errno);

  if (replacing) {
    // Owner and group first: a change of owner clears the set-id bits, which
    // the mode then restores. Another user's file can keep its group at best.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    ::fchmod(fd, st.st_mode & 07777);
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
  const int syncErr = ::fsync(fd) == 0 ? 0 : errno;
  const int closeErr = ::close(fd) == 0 ? 0 : errno;
  if (syncErr != 0 || closeErr != 0) {
    ::unlink(tmp.c_str());
    return Fail("Cannot write file", path, syncErr != 0 ? syncErr : closeErr);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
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
  if (entry.size() < 1 + target.size() || entry[0] != '.' ||
      entry.substr(1, target.size()) != target) {
    return false;
  }
  const std::string_view rest = entry.substr(1 + target.size());
  // ".exp.lmx" + ".lumivex-" + "Zq81xA" + ".tmp"
  if (rest.size() == kTemporaryMark.size() + kTemporaryRandomChars + kTemporarySuffix.size() &&
      rest.starts_with(kTemporaryMark) && rest.ends_with(kTemporarySuffix) &&
      allOf(rest.substr(kTemporaryMark.size(), kTemporaryRandomChars), kTemporaryChars)) {
    return true;
  }
  // ".exp.lmx" + ".tmp" + a random number below 2^32, as earlier versions named them
  constexpr std::string_view kEarlier = ".tmp";
  return rest.starts_with(kEarlier) && rest.size() <= kEarlier.size() + 10 &&
         allOf(rest.substr(kEarlier.size()), "0123456789");
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
