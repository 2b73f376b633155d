#ifndef QF_REPLAY_MANAGER_H
#define QF_REPLAY_MANAGER_H

// Records and replays sessions of any game on the engine, as the environment
// asks: QF_RECORD=FILE writes the session into FILE as it is played;
// QF_REPLAY=FILE plays FILE back instead of the window's input, with its
// seed and its view and boundary, and compares the world with its digests;
// QF_REPLAY_FAST=1 (or yes, true, on; 0, no, false, off or nothing for a
// replay to watch) makes that replay headless, silent and with frame time 0.
// The game manager starts it after reading the configuration, tells it where
// each pass of the loop begins and ends, and stops it first at shut-down,
// when a replay prints its one-line report on standard output.

#include <memory>
#include <string>

#include "quillfen/core/Manager.h"

namespace qf {

class Recorder;
class Replayer;
struct RecordingHeader;

// The program's exit status after a replay.
const int REPLAY_MATCHED = 0;
const int REPLAY_UNREADABLE = 2;
const int REPLAY_DIVERGED = 3;
// ...and after a session whose recording, or a replay whose report, could
// not be written (a full disk), which would otherwise end with 0.
const int OUTPUT_FAILED = 4;

// The slowest pace a replay to watch keeps, in milliseconds a pass,
// whatever its recording says.
const int MAX_REPLAY_FRAME_TIME = 1000;

// The environment variables read at start-up.
extern const char *const RECORD_VARIABLE;      // "QF_RECORD"
extern const char *const REPLAY_VARIABLE;      // "QF_REPLAY"
extern const char *const REPLAY_FAST_VARIABLE; // "QF_REPLAY_FAST"

class ReplayManager : public Manager {
public:
  // The one replay manager, made on first use.
  static ReplayManager &getInstance();
  ~ReplayManager() override;

  // Reads the environment. A replay reads and checks its whole file first
  // (a recording of another game is refused), then takes over the input,
  // and, when fast, makes the run headless and silent with frame time 0
  // (otherwise the loop keeps the recorded pace, at most
  // MAX_REPLAY_FRAME_TIME); a recording makes ready its file. 0, or -1 when
  // a file cannot be read or written, a line does not parse or a setting is
  // wrong: the message, naming the file and the line, goes to the log and
  // to standard error, and the exit status becomes 2.
  int startUp() override;

  // Ends the recording with its end line, or settles the replay and prints
  // its report; gives the input back to the window; stops. A replay whose
  // engine never started says so and leaves the exit status as the failed
  // start set it; a recording or a report that could not be written makes
  // a status of 0 OUTPUT_FAILED.
  void shutDown() override;

  // A replay sets the world's view and boundary as the recording found them
  // (what the window gave the recorded program).
  void restoreWorld() const;

  // The seed of the session: the recording's when replaying, otherwise
  // proposed, which a recording writes down.
  int sessionSeed(int proposed);

  // The loop calls these around each pass.
  void beginPass();
  void endPass();

  // Passes played since start-up, over every run of the loop: the number
  // of the pass under way.
  int getPassCount() const;

  // Whether this session is being recorded, or is a replay.
  bool isRecording() const;
  bool isReplaying() const;

  // The replay's report line, once it has shut down; empty otherwise.
  std::string getReport() const;

private:
  ReplayManager();

  int startReplay(const std::string &file_name, bool fast);
  int startRecording(const std::string &file_name);
  // Whether the recording is of this game; says why not (refusing it) and
  // warns of another version of it.
  bool isOfThisGame(const std::string &shown_name, const RecordingHeader &header);
  // Logs and prints why a file cannot be used; -1.
  int refuse(const std::string &message);
  // Prints the replay's report; false when standard output would not take it.
  bool printReport();

  std::unique_ptr<Recorder> p_recorder;
  std::unique_ptr<Replayer> p_replayer;
  int pass_count;
  std::string report;
};

} // namespace qf

#endif
