#ifndef QF_LIBRARY_MESSAGES_H
#define QF_LIBRARY_MESSAGES_H

// What the libraries beneath the engine say (the window library's "Setting
// vertical sync not supported", the audio library's errors) goes to the log,
// never to standard error: a game's terminal shows only what the game says.

#include <string_view>

namespace qf {

// From now on, for the rest of the program, everything the window, graphics
// and audio library write to their error stream becomes log lines, each
// prefixed "SFML: ". The log's start-up calls it; more calls change nothing.
// The thread that calls it first is the game's thread.
void routeLibraryMessages();

// Logs one line a library wrote, escaped and never echoed to standard
// error, in the plain form (level 0) or at a level. Safe on any thread: a
// line from another thread (the audio library's mixing and streaming) waits
// until the game's thread writes the waiting lines, and while more than a
// thousand wait, further ones are only counted.
void logLibraryMessage(int level, std::string_view text);

// Writes the lines other threads left waiting, in the order they came. The
// loop calls it once a pass, and the shut-down before the log closes.
void writeWaitingLibraryMessages();

} // namespace qf

#endif
