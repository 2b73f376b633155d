#ifndef QF_LOG_MANAGER_H
#define QF_LOG_MANAGER_H

// The engine's one log file. Every message of the engine and the game is a line
// written here: the local time, the game loop's step count, then the message.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "quillfen/core/Manager.h"

namespace qf {

class RepeatCounter;

// The log file, in the working directory; truncated at every start.
extern const char *const LOGFILE_NAME;

// While collapsing, how many times each distinct message is written before
// it is only counted.
const int REPEATS_WRITTEN = 5;

class LogManager : public Manager {
public:
  // The one log manager, made on first use.
  static LogManager &getInstance();
  ~LogManager() override;
  LogManager(const LogManager &) = delete;
  LogManager &operator=(const LogManager &) = delete;

  // Opens (truncating) the log file; 0, or -1 if it cannot be opened. From
  // then on the window and audio library's messages come here too.
  int startUp() override;

  // Writes the libraries' waiting messages and any pending repeat count,
  // then closes the log file; later lines go to standard error.
  void shutDown() override;

  // Writes one line in the plain form, which always writes. fmt must be the
  // program's own text: outside text goes in as an argument ("%s").
  // Returns the characters written for the message, or -1 on a write error.
  int writeLog(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));

  // Writes one line only when level is at most the log level; 0 otherwise.
  int writeLog(int level, const char *fmt, ...) const __attribute__((format(printf, 3, 4)));

  // Writes one line in the plain form but never echoes it to standard error:
  // for what the libraries beneath the engine say, which is not the game's.
  int writeLogQuietly(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));

  // Flush after every line when true; turning it on also flushes what was
  // written before, so a crash loses no line.
  void setFlush(bool do_flush = true);

  // While on, each plain-form line that goes to the log file goes to
  // standard error as well, so that the reason a start failed reaches whoever
  // started the program. Off at construction and after shutDown.
  void setEcho(bool echo = true);

  // The verbosity threshold of the level form, set once at construction from
  // the QF_LOG_LEVEL environment variable (0 when absent or not a number).
  int getLogLevel() const;

  // When on (headless runs), each distinct message is written the first
  // REPEATS_WRITTEN times it comes; after that it is counted instead, and a
  // line "LogManager::writeLog(): 'MESSAGE' has come N times" is written when
  // the count reaches 10, 100, 1000 and so on. Counts not yet told are told
  // ("... came N times in all") when collapsing is turned off and when the
  // log stops. A long headless run thus writes a few lines per distinct
  // message, not one per pass. Echoed lines are never collapsed.
  void setCollapseRepeats(bool collapse = true);
  bool getCollapseRepeats() const;

private:
  LogManager();
  // Formats one message and writes it to the log (collapsed with the one
  // before it when collapsing is on) and, with echo, to standard error too.
  int writeLine(bool echo, const char *fmt, va_list args) const
      __attribute__((format(printf, 3, 0)));
  // Formats the message into the buffer; its length, or -1.
  int formatMessage(const char *fmt, va_list args) const __attribute__((format(printf, 2, 0)));
  // One line holding text, after the time and step-count prefixes; as
  // writeLog returns.
  int writeText(std::FILE *out, std::string_view text) const;
  // The log file while one is open, otherwise standard error.
  std::FILE *stream() const;
  // Tells every count not yet told, and forgets the counts.
  void writeCounts() const;

  bool do_flush;
  bool do_echo;
  std::FILE *log_file;
  int log_level;
  bool log_time_string;
  bool log_step_count;
  bool collapse_repeats;
  // The collapsing's counts, and room to format the next message. Changed
  // by the const writeLog, which writes through the same file.
  std::unique_ptr<RepeatCounter> p_counter;
  mutable std::vector<char> message_buffer;
};

} // namespace qf

#endif
