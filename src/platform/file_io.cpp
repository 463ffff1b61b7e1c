#include "platform/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileResult Fail(const std::string& what, const std::string& path, int err) {
  return {false, what + " \"" + path + "\": " + std::strerror(err)};
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("Cannot open file", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail("Cannot read file", path, err);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return {false, "Cannot open \"" + path + "\": it is a folder, not a file"};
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
      return {false, "Cannot open \"" + path + "\": the file is too large for a project file"};
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes = std::move(data);
  return {true, {}};
}

FileResult WriteWholeFileAtomically(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    return {false, "Cannot save \"" + path + "\": it is a folder"};
  }
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  std::random_device rd;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(rd()))).string();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail("Cannot create file", path, errno);

  // Keep the permissions of a file that is being replaced.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);

  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return Fail("Cannot write file", path, err);
    }
    done += static_cast<size_t>(n);
  }
  const int syncErr = ::fsync(fd) == 0 ? 0 : errno;
  const int closeErr = ::close(fd) == 0 ? 0 : errno;
  if (syncErr != 0 || closeErr != 0) {
    ::unlink(tmp.c_str());
    return Fail("Cannot write file", path, syncErr != 0 ? syncErr : closeErr);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return Fail("Cannot save file", path, err);
  }
  return {true, {}};
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
