#ifndef QF_FUZZ_SUPPORT_H
#define QF_FUZZ_SUPPORT_H

// What every fuzz target shares: a scratch working folder whose log is
// /dev/null (millions of runs would otherwise fill the disk), the engine's
// managers started there, and the check that turns a broken promise into a
// finding.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qf {
class Sprite;
}

namespace qffuzz {

// The label a sprite input is loaded under.
extern const char *const SPRITE_LABEL;

// Makes a fresh scratch folder the working folder, links its log to
// /dev/null and starts the log manager. Call once, first.
void startLogInScratchFolder();

// Starts the world (boundary 250 by 250, view 80 by 24) and the resource
// manager, which holds a 5 x 3 sprite of two frames under the label "crate".
void startWorldAndResources();

// Writes text to file_name in the working folder (replacing it).
void writeFile(const std::string &file_name, const std::string &text);

// The input as text.
std::string textOf(const std::uint8_t *data, std::size_t size);

// Writes file to file_name and loads it as a sprite through a freshly
// started resource manager; a sprite it loads is handed to check with the
// file's text, and a refused file must leave no sprite behind.
void loadSpriteInput(const std::string &file_name, const std::string &file,
                     void (*check)(const qf::Sprite &sprite, const std::string &file));

// Ends the run as a finding, naming what went wrong, unless ok.
void require(bool ok, const char *what);

// As require, also showing the two texts that should have been equal.
void requireSame(const std::string &expected, const std::string &seen, const char *what);

} // namespace qffuzz

#endif
