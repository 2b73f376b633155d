#ifndef QF_ENVIRONMENT_H
#define QF_ENVIRONMENT_H

// What a game is asked through its environment, for any game on the engine
// whether or not it reads a command line: QF_RECORD, QF_REPLAY and
// QF_REPLAY_FAST (the replay manager reads them), QF_HEADLESS and QF_SEED.

#include <string>

namespace qf {

// The environment variables the game manager reads at start-up, after the
// configuration file: QF_HEADLESS=1 runs without a window at full speed
// (frame time 0), with the world and its view as big as the configured
// grid; QF_SEED=N seeds the random generator with N.
extern const char *const HEADLESS_VARIABLE; // "QF_HEADLESS"
extern const char *const SEED_VARIABLE;     // "QF_SEED"

// The variable's value; empty when it is not set.
std::string environmentValue(const char *name);

// What a yes-or-no variable says: 1 for 1, yes, true or on; 0 for 0, no,
// false, off, nothing or not set; -1 for anything else.
int environmentFlag(const char *name);

} // namespace qf

#endif
