#ifndef WRAITHDRIFT_TEST_GAME_PROCESS_H
#define WRAITHDRIFT_TEST_GAME_PROCESS_H

// The game's own program, run in the working folder on the test display and
// driven from outside: real keys through xdotool, pictures of its window
// through ImageMagick's import, and its log (flushed line by line, at level
// 5 so that sounds and music report themselves) to follow what it does. Or
// run to its end without a window, for a fast replay.

#include <SFML/Graphics/Image.hpp>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qftest {

// Lines of the game's log that the tests of its program wait for.
const char *const LOOP_STARTED = "GameManager::run(): starting game loop";
const char *const MUSIC_PLAYED = "Music::play(): Playing music.";
const char *const PLAYER_LOADED =
    "ResourceManager::loadSprite(): Sprite 'player' successfully loaded";

// Whether condition holds within milliseconds, asked every 20 ms.
bool waitFor(const std::function<bool()> &condition, int milliseconds);

// Lets milliseconds go by: time for the program to act on input.
void pause(int milliseconds);

// What start() links into the working folder unless told otherwise.
const std::vector<std::string> GAME_FILES = {"sprites", "sounds", "qf-font.ttf"};

// Links each of the game's files named in data into the working folder,
// unless the folder holds something of that name already (even a broken
// link, which a test may have put there on purpose). False, with the reason
// in error, when one cannot be linked.
bool linkGameData(std::string &error, const std::vector<std::string> &data = GAME_FILES);

class GameProcess {
public:
  GameProcess() = default;
  // Ends the program if it still runs.
  ~GameProcess();
  GameProcess(const GameProcess &) = delete;
  GameProcess &operator=(const GameProcess &) = delete;

  // Links the game's data and font (or only the names in data) into the
  // working folder, each that the folder does not hold already, and starts
  // the program there with arguments, its standard error going to the file
  // "stderr.txt". False (with the reason in error) when it cannot.
  bool start(std::string &error, const std::vector<std::string> &arguments = {},
             const std::vector<std::string> &data = GAME_FILES);

  // The OpenAL Soft driver the program plays through, "null" unless set
  // (before start) to another, such as NO_AUDIO_DRIVER.
  void setAudioDriver(const std::string &driver) { audio_driver = driver; }

  // Waits up to seconds for the window titled "Wraithdrift"; false if none.
  bool waitForWindow(double seconds);

  // Waits up to seconds for a window titled "Wraithdrift" other than the
  // one known, and takes it from then on: the game makes its window anew to
  // go to full screen and back. False if none appears.
  bool waitForNewWindow(double seconds);

  // Waits up to seconds until the log holds at least count messages equal
  // to message; false if it does not.
  bool waitForLog(const std::string &message, int count, double seconds) const;

  // Gives the window the keyboard and types one key (an xdotool key name).
  bool press(const std::string &key);

  // Asks the window to close, as its close button does.
  bool close();

  // The window's picture now.
  sf::Image picture() const;

  // Sends the program a signal; false if it is not running.
  bool signal(int signal_number);

  // What the program wrote to standard error so far.
  std::string errors() const;

  // Waits up to seconds for the program to end; its exit status, or -1 if it
  // did not end normally in time.
  int waitForExit(double seconds);

  const std::string &window() const { return window_id; }

private:
  pid_t pid = -1;
  std::string window_id;
  std::string audio_driver = "null";
};

// Whether each of wanted matches one of messages, in this order, other
// messages between. A wanted text ending in '*' matches any message that
// begins with what comes before the '*'; any other must be equal.
bool inOrder(const std::vector<std::string> &wanted, const std::vector<std::string> &messages);

// The lines of text as a failure message shows a list of them.
std::string joined(const std::vector<std::string> &lines);

// How a run of the game's program ended.
struct GameRun {
  // The exit status; -1 when it did not exit normally.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the game's program to its end in the working folder, as start()
// does (data linked, log at level 5) but with no audio device to open, with
// arguments; what it wrote on standard output and error is kept.
GameRun runGame(const std::vector<std::string> &arguments);

} // namespace qftest

#endif
