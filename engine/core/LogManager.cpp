/*
 * Formats log messages and writes them as prefixed lines to the log file, or to standard error
 * while no file is open. The variadic forms all pass through writeLine, which formats into one
 * shared buffer, echoes if asked, lets the repeat counter hold back a line, and hands the rest to
 * writeText. Start-up opens the file and then routes library messages here; shut-down writes
 * whatever is still pending before closing it.
 */
#include "quillfen/core/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <climits>
#include <cstring>

#include <unistd.h>

#include "quillfen/core/GameManager.h"
#include "quillfen/core/internal/LibraryMessages.h"
#include "quillfen/core/internal/RepeatCounter.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/core/TextHelpers.h"

namespace qf {

const char *const LOGFILE_NAME = "quillfen.log";

namespace {

// The log level asked for in QF_LOG_LEVEL; 0 when unset or not a number.
int levelFromEnvironment() {
  const char *text = std::getenv("QF_LOG_LEVEL");
  if (text == nullptr || *text == '\0')
    return 0;
  char *end = nullptr;
  long level = std::strtol(text, &end, 10);
  // The whole text must be a number: "12x" stops at the x and gives 0, as does a value outside
  // int's range.
  if (*end != '\0' || level < INT_MIN || level > INT_MAX)
    return 0;
  return static_cast<int>(level);
}

} // namespace

LogManager::LogManager()
    : do_flush(false), do_echo(false), log_file(nullptr), log_level(levelFromEnvironment()),
      log_time_string(true), log_step_count(true), collapse_repeats(false),
      p_counter(std::make_unique<RepeatCounter>()), message_buffer(256) {
  setType("LogManager");
}

LogManager::~LogManager() {
  if (log_file != nullptr)
    std::fclose(log_file);
  log_file = nullptr;
}

LogManager &LogManager::getInstance() {
  static LogManager instance;
  return instance;
}

int LogManager::startUp() {
  if (isStarted())
    writeLog("LogManager::startup(): Warning! LogManager already started.");
  if (log_file != nullptr)
    std::fclose(log_file);
  // Cleared before the open is tried, so that the warnings below go to standard error and not to a
  // closed file.
  log_file = nullptr;
  // Opened without waiting: a FIFO nothing reads from is refused at once.
  std::string why;
  const int fd = openForWriting(LOGFILE_NAME, true, why);
  if (fd >= 0) {
    log_file = fdopen(fd, "w");
    if (log_file == nullptr) {
      // The reason is taken before close(), which may change errno. Once fdopen succeeds, fclose
      // on log_file closes the descriptor too.
      why = std::string("cannot be opened: ") + std::strerror(errno);
      close(fd);
    }
  }
  if (log_file == nullptr) {
    writeLog("LogManager::startup(): Warning! Unable to open file '%s'.\n", LOGFILE_NAME);
    writeLog("LogManager::startup(): Warning! '%s' %s.", LOGFILE_NAME, why.c_str());
    // After a failed restart the old file is already closed, so the manager must not go on
    // counting as started.
    if (isStarted())
      Manager::shutDown();
    return -1;
  }
  Manager::startUp();
  routeLibraryMessages();
  writeLog(1, "LogManager::startUp(): successfully started.");
  return 0;
}

void LogManager::shutDown() {
  // Both writes come before the close; after it, these lines would go to standard error.
  writeWaitingLibraryMessages();
  writeCounts();
  if (log_file != nullptr)
    std::fclose(log_file);
  log_file = nullptr;
  do_echo = false;
  Manager::shutDown();
}

int LogManager::writeLog(const char *fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLine(do_echo, fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLog(int level, const char *fmt, ...) const {
  // Tested before formatting, so a line above the threshold costs almost nothing.
  if (level > log_level)
    return 0;
  va_list args;
  va_start(args, fmt);
  int written = writeLine(false, fmt, args);
  va_end(args);
  return written;
}

int LogManager::writeLogQuietly(const char *fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLine(false, fmt, args);
  va_end(args);
  return written;
}

void LogManager::setFlush(bool flush) {
  do_flush = flush;
  if (do_flush && log_file != nullptr)
    std::fflush(log_file);
}

void LogManager::setEcho(bool echo) { do_echo = echo; }

int LogManager::getLogLevel() const { return log_level; }

void LogManager::setCollapseRepeats(bool collapse) {
  // Told before the mode changes, so no count carries over from one mode to the next.
  writeCounts();
  collapse_repeats = collapse;
}

bool LogManager::getCollapseRepeats() const { return collapse_repeats; }

int LogManager::writeLine(bool echo, const char *fmt, va_list args) const {
  const int length = formatMessage(fmt, args);
  if (length < 0)
    return -1;
  // A view into the shared buffer, valid only until the next message is formatted.
  const std::string_view message(message_buffer.data(), static_cast<std::size_t>(length));
  // An echoed line is meant for whoever started the program: never collapsed.
  if (echo && log_file != nullptr)
    writeText(stderr, message);
  // The counter may give a line to tell, written first, and separately decides whether the message
  // itself is written. A message held back still returns its length, as if written.
  if (collapse_repeats) {
    std::string tell;
    const bool written = p_counter->count(message, tell);
    if (!tell.empty())
      writeText(stream(), tell);
    if (!written)
      return length;
  }
  return writeText(stream(), message);
}

int LogManager::formatMessage(const char *fmt, va_list args) const {
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(message_buffer.data(), message_buffer.size(), fmt, args);
  // The length leaves out the closing null: with 256 bytes, 255 characters fit, while 256 make the
  // buffer grow to 257 and format again. The buffer never shrinks.
  if (length >= 0 && static_cast<std::size_t>(length) >= message_buffer.size()) {
    message_buffer.resize(static_cast<std::size_t>(length) + 1);
    length = std::vsnprintf(message_buffer.data(), message_buffer.size(), fmt, again);
  }
  va_end(again);
  return length;
}

std::FILE *LogManager::stream() const { return log_file != nullptr ? log_file : stderr; }

int LogManager::writeText(std::FILE *out, std::string_view text) const {
  bool failed = false;
  if (log_time_string)
    failed |= std::fprintf(out, "%s ", getTimeString()) < 0;
  if (log_step_count)
    failed |= std::fprintf(out, "%4d ", GameManager::getInstance().getStepCount()) < 0;
  // Written by size, since the view need not end in a null. The prefixes and newline can cause a
  // -1 but are not in the returned count.
  failed |= std::fwrite(text.data(), 1, text.size(), out) != text.size();
  failed |= std::fputs("\n", out) < 0;
  if (do_flush)
    std::fflush(out);
  return failed ? -1 : static_cast<int>(text.size());
}

void LogManager::writeCounts() const {
  for (const std::string &line : p_counter->finish())
    writeText(stream(), line);
}

} // namespace qf
