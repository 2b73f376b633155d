#ifndef QF_LOG_MANAGER_H
#define QF_LOG_MANAGER_H

// The engine's one log file. Every message of the engine and the game is a line
// written here: the local time, the game loop's step count, then the message.

#include <cstdarg>
#include <cstdio>

#include "quillfen/core/Manager.h"

namespace qf {

// The log file, in the working directory; truncated at every start.
extern const char *const LOGFILE_NAME;

class LogManager : public Manager {
public:
  // The one log manager, made on first use.
  static LogManager &getInstance();
  ~LogManager() override;

  // Opens (truncating) the log file; 0, or -1 if it cannot be opened.
  int startUp() override;

  // Closes the log file; later lines go to standard error.
  void shutDown() override;

  // Writes one line in the plain form, which always writes. fmt must be the
  // program's own text: outside text goes in as an argument ("%s").
  // Returns the characters written for the message, or -1 on a write error.
  int writeLog(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));

  // Writes one line only when level is at most the log level; 0 otherwise.
  int writeLog(int level, const char *fmt, ...) const __attribute__((format(printf, 3, 4)));

  // Flush after every line when true.
  void setFlush(bool do_flush = true);

  // While on, each plain-form line that goes to the log file goes to
  // standard error as well, so that the reason a start failed reaches whoever
  // started the program. Off at construction and after shutDown.
  void setEcho(bool echo = true);

  // The verbosity threshold of the level form, set once at construction from
  // the QF_LOG_LEVEL environment variable (0 when absent or not a number).
  int getLogLevel() const;

private:
  LogManager();
  // The log file while one is open, otherwise standard error.
  std::FILE *stream() const;
  int writeLine(std::FILE *out, const char *fmt, va_list args) const
      __attribute__((format(printf, 3, 0)));

  bool do_flush;
  bool do_echo;
  std::FILE *log_file;
  int log_level;
  bool log_time_string;
  bool log_step_count;
};

} // namespace qf

#endif
