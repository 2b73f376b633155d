#ifndef WRAITHDRIFT_ABOUT_H
#define WRAITHDRIFT_ABOUT_H

// Who the game is, for its command line (--help, --version) and for the
// recordings it writes.

#include <quillfen/core/CommandLine.h>

// The game's name and version.
extern const char *const GAME_NAME;    // "wraithdrift"
extern const char *const GAME_VERSION; // "4.0"

// The name, the version and how to play, as --help shows them.
qf::GameInfo wraithdriftInfo();

#endif
