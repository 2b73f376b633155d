#ifndef QF_GAME_MANAGER_H
#define QF_GAME_MANAGER_H

// Starts and stops every other manager in a fixed order and runs the game loop:
// each pass polls input, sends the step event, updates and draws the world,
// shows the frame, then sleeps out the rest of the frame time.

#include <cstdint>
#include <string>

#include "quillfen/core/Manager.h"

namespace qf {

// The engine's version, printed at start.
const float QF_VERSION = 4.0f;

// The exit status of a program asked for something it cannot do: a wrong
// command line, a setting of the environment it does not take, a recording
// it cannot read.
const int USAGE_STATUS = 2;

class GameManager : public Manager {
public:
  // The one game manager, made on first use.
  static GameManager &getInstance();

  // Exactly the step event type.
  bool isValid(std::string event_type) const override;

  // Starts the log, reads the configuration, then starts the other managers;
  // 0, or -1 if one fails (those started so far stay started).
  int startUp() override;

  // Stops every manager in the reverse order, the log last.
  void shutDown() override;

  // Runs passes of the game loop until game over is set at the end of one.
  void run();

  // Ends the loop at the end of the current pass.
  void setGameOver(bool game_over = true);
  // Whether the loop ends at the end of the current pass.
  bool getGameOver() const;

  // Passes completed since run() began; the log prefixes its lines with it.
  int getStepCount() const;

  // The oversleep correction, in microseconds, carried into the next pass.
  std::int32_t getAdjust() const;

  // The status the program should exit with, for main to return after
  // shutDown: 0 unless something set another (1 when the engine could not
  // start; a replay: 2 for a recording that cannot be read, 3 for one that
  // diverged; 4 when a recording, or a replay's report, could not be
  // written).
  int getExitStatus() const;
  void setExitStatus(int exit_status);

  // The game's name and version, which recordings carry: a replay of
  // another game's recording is refused. Until a game sets them, the name
  // is the program's file name and the version is empty.
  void setGame(std::string name, std::string version);
  const std::string &getGameName() const;
  const std::string &getGameVersion() const;

  // The signal (SIGTERM, SIGINT or SIGHUP) that ended the game, or 0. From
  // start-up to shut-down, each of these ends the loop at the end of the
  // pass it comes in, as closing the window does; a second one ends the
  // program at once.
  int getStopSignal() const;

private:
  GameManager();
  // startUp's steps; -1 at the first manager that fails.
  int startManagers();
  // Starts the other managers in their order; -1 at the first that fails.
  int startEachManager();
  // Settings the environment asks for over the configuration file's
  // (QF_HEADLESS, QF_SEED); -1, after saying why, for a value they do not
  // take. A run asked to be headless this way gets a world and a view of the
  // configured grid's size, as a window would give, instead of 0 by 0.
  int applyEnvironment();
  // Says that variable has a value it does not take, and why; -1.
  int refuseSetting(const char *variable, const char *why);

  // Ends the loop when a stop signal came during the pass.
  void checkStopSignal();

  bool game_over;
  int frame_time;
  int step_count;
  std::int32_t adjust;
  int exit_status;
  std::string game_name;
  std::string game_version;
  int stop_signal;
  // Whether the environment asked for a headless run.
  bool headless_asked;
};

} // namespace qf

#endif
