#include "quillfen/core/LogManager.h"

#include <cstdarg>
#include <cstdlib>
#include <climits>

#include "quillfen/core/GameManager.h"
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
  if (*end != '\0' || level < INT_MIN || level > INT_MAX)
    return 0;
  return static_cast<int>(level);
}

} // namespace

LogManager::LogManager()
    : do_flush(false), do_echo(false), log_file(nullptr), log_level(levelFromEnvironment()),
      log_time_string(true), log_step_count(true) {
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
  log_file = std::fopen(LOGFILE_NAME, "w");
  if (log_file == nullptr) {
    writeLog("LogManager::startup(): Warning! Unable to open file '%s'.\n", LOGFILE_NAME);
    if (isStarted())
      Manager::shutDown();
    return -1;
  }
  Manager::startUp();
  writeLog(1, "LogManager::startUp(): successfully started.");
  return 0;
}

void LogManager::shutDown() {
  if (log_file != nullptr)
    std::fclose(log_file);
  log_file = nullptr;
  do_echo = false;
  Manager::shutDown();
}

int LogManager::writeLog(const char *fmt, ...) const {
  va_list args;
  va_start(args, fmt);
  int written = writeLine(stream(), fmt, args);
  va_end(args);
  if (do_echo && log_file != nullptr) {
    va_start(args, fmt);
    writeLine(stderr, fmt, args);
    va_end(args);
  }
  return written;
}

int LogManager::writeLog(int level, const char *fmt, ...) const {
  if (level > log_level)
    return 0;
  va_list args;
  va_start(args, fmt);
  int written = writeLine(stream(), fmt, args);
  va_end(args);
  return written;
}

void LogManager::setFlush(bool flush) { do_flush = flush; }

void LogManager::setEcho(bool echo) { do_echo = echo; }

int LogManager::getLogLevel() const { return log_level; }

std::FILE *LogManager::stream() const { return log_file != nullptr ? log_file : stderr; }

int LogManager::writeLine(std::FILE *out, const char *fmt, va_list args) const {
  bool failed = false;
  if (log_time_string)
    failed |= std::fprintf(out, "%s ", getTimeString()) < 0;
  if (log_step_count)
    failed |= std::fprintf(out, "%4d ", GameManager::getInstance().getStepCount()) < 0;
  int written = std::vfprintf(out, fmt, args);
  failed |= written < 0;
  failed |= std::fputs("\n", out) < 0;
  if (do_flush)
    std::fflush(out);
  return failed ? -1 : written;
}

} // namespace qf
