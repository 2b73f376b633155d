#include "quillfen/core/internal/LibraryMessages.h"

#include <atomic>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SFML/System/Err.hpp>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"

namespace qf {

namespace {

// Lines waiting for the game's thread beyond this many are only counted.
const std::size_t MAX_WAITING_LINES = 1000;
// A line longer than this is cut there.
const std::size_t MAX_LINE_LENGTH = 4096;

// Lines other threads wrote, until the game's thread writes them. Made once
// and never destroyed: the audio library's threads may still write while
// the program's statics are being destroyed.
struct WaitingLines {
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> lines;
  long long dropped = 0;
  std::atomic<bool> any{false};
  std::thread::id game_thread;
  bool game_thread_known = false;
};

WaitingLines &waiting() {
  static WaitingLines *p_waiting = new WaitingLines;
  return *p_waiting;
}

void writeLine(int level, const std::string &text) {
  LogManager &log = LogManager::getInstance();
  const std::string shown = escapeText(text);
  if (level <= 0)
    log.writeLogQuietly("%s", shown.c_str());
  else
    log.writeLog(level, "%s", shown.c_str());
}

bool onGameThread() {
  WaitingLines &state = waiting();
  std::lock_guard<std::mutex> lock(state.mutex);
  return !state.game_thread_known || state.game_thread == std::this_thread::get_id();
}

// The window, graphics and audio library's error stream, split into lines.
class LibraryStream : public std::streambuf {
protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()))
      return traits_type::not_eof(c);
    put(traits_type::to_char_type(c));
    return c;
  }

  std::streamsize xsputn(const char *text, std::streamsize count) override {
    for (std::streamsize i = 0; i < count; i++)
      put(text[i]);
    return count;
  }

private:
  // Each thread builds its own line, so two threads' messages never mix.
  static void put(char c) {
    thread_local std::string line;
    if (c != '\n') {
      if (line.size() < MAX_LINE_LENGTH)
        line.push_back(c);
      return;
    }
    // The audio library ends each of its reports with an empty line.
    if (!line.empty())
      logLibraryMessage(0, "SFML: " + line);
    line.clear();
  }
};

} // namespace

void routeLibraryMessages() {
  static LibraryStream *p_stream = nullptr;
  if (p_stream != nullptr)
    return;
  p_stream = new LibraryStream;
  {
    WaitingLines &state = waiting();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.game_thread = std::this_thread::get_id();
    state.game_thread_known = true;
  }
  sf::err().rdbuf(p_stream);
}

void logLibraryMessage(int level, std::string_view text) {
  if (onGameThread()) {
    writeWaitingLibraryMessages();
    writeLine(level, std::string(text));
    return;
  }
  WaitingLines &state = waiting();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.lines.size() < MAX_WAITING_LINES)
    state.lines.emplace_back(level, std::string(text));
  else
    state.dropped++;
  state.any = true;
}

void writeWaitingLibraryMessages() {
  WaitingLines &state = waiting();
  if (!state.any)
    return;
  std::vector<std::pair<int, std::string>> lines;
  long long dropped = 0;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    lines.swap(state.lines);
    dropped = state.dropped;
    state.dropped = 0;
    state.any = false;
  }
  for (const auto &line : lines)
    writeLine(line.first, line.second);
  if (dropped > 0)
    LogManager::getInstance().writeLogQuietly(
        "LibraryMessages: %lld more lines of the libraries' messages were not kept.", dropped);
}

} // namespace qf
