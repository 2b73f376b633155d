#include "quillfen/replay/internal/Recorder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "quillfen/core/Config.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/replay/internal/WorldDigest.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

// What a symbolic link leads to, so that replacing the recording keeps the
// link; the name itself when it is no link or leads nowhere yet.
std::string followLinks(const std::string &name) {
  char *p_resolved = realpath(name.c_str(), nullptr);
  if (p_resolved == nullptr)
    return name;
  std::string resolved = p_resolved;
  std::free(p_resolved);
  return resolved;
}

// Writes all of line to fd, however many calls it takes; false on an error.
bool writeAll(int fd, const std::string &line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0) {
      if (wrote == 0)
        errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

} // namespace

Recorder::~Recorder() { closeFile(); }

int Recorder::open(const std::string &new_file_name, std::string &error) {
  file_name = new_file_name;
  target_name = followLinks(file_name);
  struct stat status {};
  const bool exists = stat(target_name.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      error = "it is a folder";
      return -1;
    }
    // A FIFO with a reader, or a device: the lines go there as they come.
    fd = openForWriting(target_name, false, error);
    if (fd < 0)
      error = "it " + error;
    return fd < 0 ? -1 : 0;
  }
  replaces_file = exists;
  // Written beside the name until the session starts, so a start that fails
  // never touches a file that is there.
  std::string pattern = target_name + ".unfinished-XXXXXX";
  fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  fchmod(fd, 0644);
  temporary_name = pattern;
  return 0;
}

bool Recorder::replacesAFile() const { return replaces_file; }

void Recorder::setSeed(int new_seed) { seed = new_seed; }

void Recorder::setFrameTime(int new_frame_time) {
  frame_time = new_frame_time;
  frame_time_given = true;
}

void Recorder::beginPass(int new_pass) {
  pass = new_pass;
  writeHeader();
}

void Recorder::writeHeader() {
  if (header_written)
    return;
  header_written = true;
  RecordingHeader header;
  header.game = GameManager::getInstance().getGameName();
  header.game_version = GameManager::getInstance().getGameVersion();
  header.seed = seed;
  header.view = WorldManager::getInstance().getView();
  header.boundary = WorldManager::getInstance().getBoundary();
  header.frame_time = frame_time_given ? frame_time : Config::getInstance().getFrameTime();
  write(formatHeader(header));
  if (!failed && !putInPlace())
    fail(std::string("cannot put it in place: ") + std::strerror(errno));
}

bool Recorder::putInPlace() {
  if (temporary_name.empty())
    return true;
  if (rename(temporary_name.c_str(), target_name.c_str()) != 0)
    return false;
  temporary_name.clear();
  return true;
}

void Recorder::endPass(int ended_pass) {
  if (ended_pass % DIGEST_INTERVAL == 0)
    write(formatDigest(ended_pass, digestWorld()));
}

void Recorder::finish(int passes) {
  if (header_written && passes > 0)
    write(formatEnd(passes, digestWorld()));
  closeFile();
}

bool Recorder::hasFailed() const { return failed; }

void Recorder::keyDelivered(Key key, KeyboardAction action) {
  writeHeader();
  write(formatKey(pass, key, action));
}

void Recorder::mouseDelivered(MouseAction action, MouseButton button, Position cell) {
  writeHeader();
  write(formatMouse(pass, action, button, cell));
}

void Recorder::windowClosed() {
  writeHeader();
  write(formatClose(pass));
}

void Recorder::write(const std::string &line) {
  if (fd < 0 || failed)
    return;
  if (!writeAll(fd, line)) {
    fail(std::strerror(errno));
    return;
  }
  if (written < LLONG_MAX - static_cast<long long>(line.size()))
    written += static_cast<long long>(line.size());
}

void Recorder::fail(const std::string &why) {
  failed = true;
  // A line cut short by the failure goes again: the recording ends at its
  // last whole line (a FIFO or a device keeps what it took).
  if (ftruncate(fd, static_cast<off_t>(written)) != 0)
    errno = 0;
  const std::string shown_name = escapeText(file_name);
  LogManager::getInstance().writeLog("Recorder::write(): Error! Cannot write recording '%s': %s",
                                     shown_name.c_str(), why.c_str());
  std::fprintf(stderr, "record: cannot write '%s': %s; the recording ends at pass %d\n",
               shown_name.c_str(), why.c_str(), pass);
  std::fflush(stderr);
  closeFile();
}

void Recorder::closeFile() {
  if (fd >= 0)
    close(fd);
  fd = -1;
  // A recording that never started leaves no trace.
  if (!temporary_name.empty())
    unlink(temporary_name.c_str());
  temporary_name.clear();
}

} // namespace qf
