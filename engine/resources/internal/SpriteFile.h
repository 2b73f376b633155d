#ifndef QF_SPRITE_FILE_H
#define QF_SPRITE_FILE_H

// The reader of the engine's sprite text format: a four-line header (frames,
// width, height, color), then each frame's rows followed by "end", then "eof".
// Rows are UTF-8, one code point a cell; a row of exactly width bytes is read
// a byte a cell, as files were always read. A palette after the header
// ("palette N" and N lines of a key and a colour) lets a frame give rows of
// keys for its glyphs' colours ("fg") and backgrounds ("bg") before its
// "end". A file that begins like gzip, or whose name ends in ".xp" and that
// does not begin with "frames", is REXPaint art (XpFile.h).
// Every fault is logged with the number of the line where it was found, since
// those messages are what a sprite author sees; a whole file's faults follow
// one line naming the file, and its text shows in them with unprintable bytes
// escaped.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

#include "quillfen/graphics/Color.h"
#include "quillfen/resources/Frame.h"

namespace qf {

class Sprite;

// The most bytes of one line the reader keeps, unless a frame row's UTF-8 may
// need more (four bytes for each cell of its width); longer lines are still
// counted to their end but not held in memory, and a message shows at most
// this many bytes of a line, or the row's width if that is more.
const int MAX_KEPT_LINE = 4096;

// The longest line the reader follows; a longer one is an error of its own.
const int MAX_LINE_LENGTH = 1 << 20;

// The most colours a palette may hold.
const int MAX_PALETTE_COLORS = 1024;

// The largest sprite file read; a larger one is refused before reading. The
// game's largest is under 10 kB.
const std::size_t MAX_SPRITE_FILE_BYTES = 16 << 20;

// The value of the numeric header line tag, read like atoi (clamped to the int
// range); -1 after logging when the file ends or the line has another tag.
int readLineInt(std::istream &in, int &line_number, const std::string &tag);

// The text after the header tag and its separator, unchanged; the empty string
// after logging when the file ends or the line has another tag.
std::string readLineStr(std::istream &in, int &line_number, const std::string &tag);

// One frame of height rows, each width characters, and its "end" line; the
// empty frame (after logging what was wrong, if anything) otherwise.
Frame readFrame(std::istream &in, int &line_number, int width, int height);

// The colour named by word; false (and color untouched) for a word not known.
bool colorFromWord(const std::string &word, Color &color);

// Reads a whole sprite file into a new sprite with the default label; null,
// after logging every fault, when the file cannot be opened or is not valid.
// Only a regular file of at most MAX_SPRITE_FILE_BYTES is read.
std::unique_ptr<Sprite> readSpriteFile(const std::string &file_name);

} // namespace qf

#endif
