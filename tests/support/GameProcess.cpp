/*
 * Starts the game as a separate process and watches it from outside. runGame() plays one run to
 * its end and returns its status and output, while a GameProcess stays alive between calls:
 * start() sets pid, the window waits set window_id, and press(), close() and picture() then act on
 * that window through command-line tools. Waiting is done by polling up to a deadline. Links,
 * output files and pictures are all relative to the working folder, so a test must already be in
 * its scratch folder.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Audio.h"
#include "support/Command.h"
#include "support/ScratchDir.h"

extern char **environ;

namespace qftest {

namespace {

using Clock = std::chrono::steady_clock;

// Where a started program's standard error goes, in the working folder.
const char *const ERRORS_FILE = "stderr.txt";

// Runs command through the shell; its first line of output.
std::string firstLineOf(const std::string &command) {
  FILE *p_pipe = popen(command.c_str(), "r");
  if (p_pipe == nullptr)
    return "";
  char line[256] = {0};
  std::string result;
  if (std::fgets(line, sizeof(line), p_pipe) != nullptr)
    result = line;
  pclose(p_pipe);
  // The result is put into later shell commands as a window id, where a line end would cut the
  // command in two.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
    result.pop_back();
  return result;
}

bool run(const std::string &command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

Clock::time_point after(double seconds) {
  // The cast drops fractions of a millisecond: 0.5 gives 500 ms, 0.0015 gives 1 ms.
  return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

void nap() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// Starts the game's program with arguments, the log at level 5 and audio
// through OpenAL Soft's driver audio_driver; with p_actions, its files set
// up so. The pid, or -1.
pid_t spawnGame(const std::vector<std::string> &arguments,
                const posix_spawn_file_actions_t *p_actions, const std::string &audio_driver) {
  std::vector<std::string> environment = {"QF_LOG_LEVEL=5", "ALSOFT_DRIVERS=" + audio_driver};
  for (char **p_entry = environ; *p_entry != nullptr; p_entry++) {
    const std::string entry = *p_entry;
    // Inherited values of the two variables set above are left out, so each has a single entry and
    // the caller's setting cannot win.
    if (entry.rfind("QF_LOG_LEVEL=", 0) != 0 && entry.rfind("ALSOFT_DRIVERS=", 0) != 0)
      environment.push_back(entry);
  }
  std::vector<char *> envp;
  // The pointers refer into the strings of environment, so it must be complete by now: growing it
  // later could move them. The same holds for words below.
  for (std::string &entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = QF_GAME_BINARY;
  std::vector<std::string> words = arguments;
  std::vector<char *> argv = {program.data()};
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The program is given by its path, with no search through PATH. Failure is told by a nonzero
  // return value.
  if (posix_spawn(&pid, program.c_str(), p_actions, nullptr, argv.data(), envp.data()) != 0)
    return -1;
  return pid;
}

} // namespace

GameRun runGame(const std::vector<std::string> &arguments) {
  GameRun run;
  if (!linkGameData(run.err, GAME_FILES))
    return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to files rather than pipes, so the game cannot block on a full pipe while
  // waitpid() waits for it.
  posix_spawn_file_actions_addopen(&actions, 1, "game.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "game.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // No audio device opens, as on a build server: a run without a window
  // must not need one.
  const pid_t pid = spawnGame(arguments, &actions, NO_AUDIO_DRIVER);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) {
    run.err = std::string("cannot start ") + QF_GAME_BINARY;
    return run;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  run.out = readFile("game.out");
  run.err = readFile("game.err");
  return run;
}

bool linkGameData(std::string &error, const std::vector<std::string> &data) {
  const std::string source = QF_SOURCE_DIR;
  for (const std::string &name : data) {
    struct stat present {};
    // lstat() looks at the name itself and does not follow links, so a file the test put there, or
    // a link from an earlier call, is kept.
    if (lstat(name.c_str(), &present) == 0)
      continue;
    if (symlink((source + "/" + name).c_str(), name.c_str()) != 0) {
      error = "cannot link " + name;
      return false;
    }
  }
  return true;
}

// True if the wanted lines occur in this order, with other messages allowed between them. A wanted
// line ending in * matches by its beginning: {"a", "b*"} is found in {"a", "x", "bc"}. Each
// message serves at most one wanted line, and an empty list is always found.
bool inOrder(const std::vector<std::string> &wanted, const std::vector<std::string> &messages) {
  auto matches = [](const std::string &want, const std::string &message) {
    if (!want.empty() && want.back() == '*')
      return message.compare(0, want.size() - 1, want, 0, want.size() - 1) == 0;
    return message == want;
  };
  std::size_t next = 0;
  for (const std::string &message : messages)
    if (next < wanted.size() && matches(wanted[next], message))
      next++;
  return next == wanted.size();
}

std::string joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    text += line + "\n";
  return text;
}

GameProcess::~GameProcess() {
  // kill() takes 0 and -1 as whole groups of processes, so a game that never started or was
  // already waited for must stop here.
  if (pid <= 0)
    return;
  kill(pid, SIGKILL);
  // Collects the killed child, which would otherwise remain as a zombie.
  waitpid(pid, nullptr, 0);
}

bool GameProcess::start(std::string &error, const std::vector<std::string> &arguments,
                        const std::vector<std::string> &data) {
  if (!linkGameData(error, data))
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ERRORS_FILE,
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid = spawnGame(arguments, &actions, audio_driver);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) {
    error = std::string("cannot start ") + QF_GAME_BINARY;
    return false;
  }
  return true;
}

bool GameProcess::waitForWindow(double seconds) {
  const Clock::time_point deadline = after(seconds);
  while (Clock::now() < deadline) {
    window_id = firstLineOf("xdotool search --name '^Wraithdrift$' 2>/dev/null");
    if (!window_id.empty())
      return true;
    nap();
  }
  return false;
}

// Waits for a window whose id differs from the one held, then makes it the current one. All ids
// are read, since the old window may still be listed beside the new one; on a timeout the old id
// stays.
bool GameProcess::waitForNewWindow(double seconds) {
  const Clock::time_point deadline = after(seconds);
  while (Clock::now() < deadline) {
    std::istringstream ids(runCommand("xdotool search --name '^Wraithdrift$' 2>/dev/null").out);
    std::string id;
    while (std::getline(ids, id)) {
      if (!id.empty() && id != window_id) {
        window_id = id;
        return true;
      }
    }
    nap();
  }
  return false;
}

bool GameProcess::waitForLog(const std::string &message, int count, double seconds) const {
  const Clock::time_point deadline = after(seconds);
  while (Clock::now() < deadline) {
    // The count is compared with the log's total, so waiting for a second occurrence takes a count
    // of 2.
    if (logCount(message) >= count)
      return true;
    nap();
  }
  return false;
}

bool GameProcess::press(const std::string &key) {
  // The key goes to whichever window has the focus, so it is sent only once focusing has
  // succeeded.
  return run("xdotool windowfocus --sync " + window_id) && run("xdotool key " + key);
}

bool GameProcess::close() { return run(std::string(QF_TOOLS_DIR) + "/closewindow " + window_id); }

sf::Image GameProcess::picture() const {
  sf::Image image;
  const std::string file = "window.png";
  // If the capture fails, the image is returned empty.
  if (run("import -window " + window_id + " " + file))
    image.loadFromFile(file);
  return image;
}

std::string GameProcess::errors() const { return readFile(ERRORS_FILE); }

bool GameProcess::signal(int signal_number) { return pid > 0 && kill(pid, signal_number) == 0; }

int GameProcess::waitForExit(double seconds) {
  const Clock::time_point deadline = after(seconds);
  while (pid > 0 && Clock::now() < deadline) {
    int status = 0;
    // WNOHANG makes waitpid() return 0 at once while the game still runs, which leaves the
    // deadline in force.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // Once collected, the pid may be given to another process, so it is forgotten; signal() and
      // the destructor then do nothing. The -1 returned stands for a timeout as well as for an end
      // by a signal.
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nap();
  }
  return -1;
}

bool waitFor(const std::function<bool()> &condition, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last look, so a condition met during the final sleep counts, and a wait of 0 ms still
  // checks once.
  return condition();
}

void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace qftest
