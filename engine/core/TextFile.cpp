#include "quillfen/core/internal/TextFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf {

namespace {

// What a file that is not a regular file is, in words.
const char *kindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return "a folder";
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "a device";
  if (S_ISSOCK(mode))
    return "a socket";
  return "not a file";
}

// Whether status is that of a regular file; false with why set otherwise.
bool isRegular(const struct stat &status, std::string &why) {
  if (S_ISREG(status.st_mode))
    return true;
  why = std::string("is ") + kindOf(status.st_mode) + ", not a regular file";
  return false;
}

std::string cannotOpen(int error) { return std::string("cannot be opened: ") + std::strerror(error); }

// Closes the descriptor when the reading is over, however it ends.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0)
      close(fd);
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd; }

private:
  int fd;
};

} // namespace

bool fileMissing(const std::string &file_name) {
  struct stat status {};
  return stat(file_name.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

int checkRegularFile(const std::string &file_name, std::string &why) {
  struct stat status {};
  if (stat(file_name.c_str(), &status) != 0) {
    why = cannotOpen(errno);
    return -1;
  }
  if (!isRegular(status, why))
    return -1;
  if (access(file_name.c_str(), R_OK) != 0) {
    why = cannotOpen(errno);
    return -1;
  }
  return 0;
}

int readTextFile(const std::string &file_name, std::size_t max_bytes, std::string &text,
                 std::string &why) {
  text.clear();
  // Opening without waiting: a FIFO with no writer would otherwise block
  // here. What was opened is then checked, not what the name named before.
  const Descriptor file(open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    why = cannotOpen(errno);
    return -1;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    why = cannotOpen(errno);
    return -1;
  }
  if (!isRegular(status, why))
    return -1;
  const std::string too_large = "is larger than " + std::to_string(max_bytes) + " bytes";
  if (status.st_size > 0 && static_cast<unsigned long long>(status.st_size) > max_bytes) {
    why = too_large;
    return -1;
  }
  // The size is checked again while reading: a file that grows, or one whose
  // size the system does not know in advance, still stops at the limit.
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      why = std::string("cannot be read: ") + std::strerror(errno);
      text.clear();
      return -1;
    }
    if (got == 0)
      return 0;
    if (text.size() + static_cast<std::size_t>(got) > max_bytes) {
      why = too_large;
      text.clear();
      return -1;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

int openForWriting(const std::string &file_name, bool truncate, std::string &why) {
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : 0);
  const int fd = open(file_name.c_str(), flags, 0644);
  if (fd < 0) {
    if (errno == EISDIR)
      why = "is a folder";
    else if (errno == ENXIO)
      why = "is a FIFO that nothing reads from";
    else
      why = cannotOpen(errno);
    return -1;
  }
  // Writes then wait for a slow reader, as they would on a file opened the
  // usual way.
  const int status_flags = fcntl(fd, F_GETFL);
  if (status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    why = cannotOpen(errno);
    close(fd);
    return -1;
  }
  return fd;
}

} // namespace qf
