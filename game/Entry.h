#ifndef WRAITHDRIFT_ENTRY_H
#define WRAITHDRIFT_ENTRY_H

// The game from start to end: the engine started, the window dressed, the
// splash, the resources, the start screen and games until the player quits
// or closes the window, and the engine stopped.

namespace qf {
class InputSource;
}

// Runs the whole game; the status the program should exit with: 0 for every
// run that started and ended as it should, 1 when the engine could not start
// (a replay also gives 2 and 3; see GameManager::getExitStatus).
int runWraithdrift();

// Runs the whole game with every pass's input from a scripted player (not
// owned): passes run back to back, and headless the world is seen through a
// view as large as the configured window, as a window would have made it.
// For the soak test and the tool that records the regression game. The
// status the program should exit with.
int runWraithdriftScripted(qf::InputSource &player);

#endif
