#ifndef QF_XP_FILE_H
#define QF_XP_FILE_H

// REXPaint art (.xp files), read as a sprite of one frame and written from a
// frame. The file is gzip-compressed; inside, in little-endian order: an
// int32 version and an int32 layer count, then each layer's int32 width and
// height followed by its width x height cells column by column, each an
// int32 code page 437 index, the glyph's red, green and blue bytes and the
// background's. Layers stack, the first at the bottom; a cell whose
// background is 255, 0, 255 is transparent (the layers beneath show; on the
// bottom layer the cell is empty). The frame is as large as the largest
// layer.

#include <cstddef>
#include <memory>
#include <string>

namespace qf {

class Frame;
class Sprite;

// The most layers read (REXPaint itself makes at most 9).
const int MAX_XP_LAYERS = 16;

// The longest side of a layer read, in cells.
const int MAX_XP_SIDE = 1024;

// The most bytes REXPaint art may decompress to; more is refused, however
// little compressed data claims it.
const std::size_t MAX_XP_BYTES = 32 << 20;

// The background that marks a transparent cell.
const int XP_TRANSPARENT_RED = 255;
const int XP_TRANSPARENT_GREEN = 0;
const int XP_TRANSPARENT_BLUE = 255;

// Reads decompressed REXPaint art into frame (cells of their own colours):
// 0, or -1 with why set to the reason, worded to follow the file's quoted
// name. Sizes and counts in the data are checked against what it holds and
// against the bounds above before anything is made of them.
int decodeXp(const std::string &data, Frame &frame, std::string &why);

// The REXPaint art of frame, one layer, not compressed. A glyph that code
// page 437 lacks is written as '?' and counted in replaced; a cell with no
// background is written transparent when it shows nothing and on black
// otherwise (the format has no other way to say it), and every background
// is written opaque.
std::string encodeXp(const Frame &frame, int &replaced);

// Writes frame as REXPaint art to file_name: 0, or -1 with why set (worded
// to follow the quoted file name). replaced counts the glyphs written as '?'.
int writeXpFile(const Frame &frame, const std::string &file_name, int &replaced,
                std::string &why);

// Whether a sprite file is REXPaint art: its text begins like gzip, or its
// name ends in ".xp" (in any case) and it does not begin like a sprite text
// file ("frames").
bool isXpFile(const std::string &file_name, const std::string &text);

// Reads REXPaint art from the whole text of file_name into a new sprite of
// one frame with the default label; null after logging what is wrong.
std::unique_ptr<Sprite> readXpSprite(const std::string &file_name, const std::string &text);

} // namespace qf

#endif
