/*
 * Reads a whole regular file into a string and reports failures as LoadError at path "$". Kind and
 * size are tested by name, then again on the open descriptor, and the size once more as bytes
 * arrive, because the file can change between these steps.
 */
#include "platform/reflect/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/reflect/LoadError.h"

namespace sw {

namespace {

constexpr size_t kMaxMiB = DataFile::kMaxSize / (1024 * 1024);

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& expected) {
  throw LoadError(file.string(), "$", expected);
}

// Takes the reason from errno, so call it straight after the system call that failed.
[[noreturn]] void RefuseUnreadable(const std::filesystem::path& file) {
  Refuse(file, std::string("expected a readable file (") + std::strerror(errno) + ")");
}

void CheckRegular(const std::filesystem::path& file, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) Refuse(file, std::string("expected a regular file, got ") + KindOf(status.st_mode));
  if (static_cast<unsigned long long>(status.st_size) > DataFile::kMaxSize) {
    Refuse(file, "expected a file of at most " + std::to_string(kMaxMiB) + " MiB, got " +
                     std::to_string(status.st_size) + " bytes");
  }
}

}  // namespace

std::string DataFile::Read(const std::filesystem::path& file) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(file.c_str(), &status) != 0) RefuseUnreadable(file);
  CheckRegular(file, status);
  // Non-blocking, and checked again once open: what was a file a moment ago may be a FIFO now.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) RefuseUnreadable(file);
  std::string bytes;
  try {
    if (::fstat(fd, &status) != 0) RefuseUnreadable(file);
    CheckRegular(file, status);
    bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before it moved any bytes, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RefuseUnreadable(file);
      if (n == 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      // The file may grow after fstat. Exactly kMaxSize bytes still pass, and the string exceeds
      // the limit by at most one buffer before this throws.
      if (bytes.size() > kMaxSize) Refuse(file, "expected a file of at most " + std::to_string(kMaxMiB) + " MiB");
    }
  } catch (...) {
    ::close(fd);
    // The error text is already built, so close cannot disturb its errno.
    throw;
  }
  ::close(fd);
  return bytes;
}

}  // namespace sw
