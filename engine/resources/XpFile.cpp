/*
 * Turns layered, gzip-compressed cell art into a one-frame sprite and turns a frame back into a
 * one-layer file. Reading runs from readXpSprite() through gunzip() to decodeXp(), which walks the
 * data twice: readLayerSizes() checks each layer's size and cell bytes, then readLayer() paints
 * the layers bottom to top into one row-by-row cell array. Writing runs from writeXpFile() through
 * encodeXp() to gzip(). The unchecked reads of XpReader depend on a length check made before them.
 * Failures travel up as a reason in why, which readXpSprite() logs after the file name.
 */
#include "quillfen/resources/XpFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/resources/CodePage437.h"
#include "quillfen/resources/Frame.h"
#include "quillfen/resources/internal/Gzip.h"
#include "quillfen/resources/Sprite.h"

namespace qf {

namespace {

// Bytes of one cell: the glyph's int32 and six colour bytes.
const std::size_t XP_CELL_BYTES = 4 + 3 + 3;

// The glyph index written for a character code page 437 lacks.
const int XP_UNKNOWN_GLYPH = '?';

// Reads the data front to back; every read checks that the bytes are there.
class XpReader {
public:
  explicit XpReader(const std::string &data) : data(data) {}

  // Bytes not yet read.
  std::size_t left() const { return data.size() - at; }

  // The next little-endian int32; false when fewer than 4 bytes are left.
  bool readInt(std::int32_t &value) {
    // A failed read changes neither the position nor value.
    if (left() < 4)
      return false;
    std::uint32_t bits = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: bytes 10 01 00
    // 00 (hex) give 0x0110, or 272. Four FF bytes give 0xFFFFFFFF, whose complement is 0, so the
    // value becomes -0 - 1 = -1.
    for (int i = 3; i >= 0; i--)
      bits = bits << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    at += 4;
    // Two's complement, read without relying on a narrowing conversion.
    value = bits <= INT32_MAX ? static_cast<std::int32_t>(bits)
                              : -static_cast<std::int32_t>(~bits) - 1;
    return true;
  }

  // The next byte; the caller has checked that it is there.
  std::uint8_t byte() { return static_cast<std::uint8_t>(data[at++]); }

  // Passes over count bytes; the caller has checked that they are there.
  void skip(std::size_t count) { at += count; }

private:
  // A reference, so the string must outlive the reader.
  const std::string &data;
  std::size_t at = 0;
};

// One layer's size in cells.
struct LayerSize {
  int width;
  int height;
};

// Whether the reader holds all of a layer's cells; false with why set.
bool cellsPresent(const XpReader &reader, int layer, int layers, LayerSize size,
                  std::string &why) {
  const std::size_t count =
      static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  // Rounds down to whole cells: 25 bytes left count as 2 cells.
  const std::size_t present = reader.left() / XP_CELL_BYTES;
  if (present >= count)
    return true;
  why = "is cut short: layer " + std::to_string(layer) + " of " + std::to_string(layers) +
        " claims " + std::to_string(size.width) + " x " + std::to_string(size.height) +
        " cells, but the data ends after " + std::to_string(present) + " of them";
  return false;
}

bool isTransparent(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red == XP_TRANSPARENT_RED && green == XP_TRANSPARENT_GREEN && blue == XP_TRANSPARENT_BLUE;
}

// Reads one layer over the cells beneath it (frame_width wide, column
// x row y at y * frame_width + x); false with why set.
bool readLayer(XpReader &reader, int layer, int layers, LayerSize size, int frame_width,
               std::vector<Cell> &cells, std::string &why) {
  // This check covers the whole layer, which is why the loop below can ignore readInt()'s result
  // and call byte() freely.
  if (!cellsPresent(reader, layer, layers, size, why))
    return false;
  // The data runs down each column, so x must be the outer loop although cells is laid out by
  // rows.
  for (int x = 0; x < size.width; x++) {
    for (int y = 0; y < size.height; y++) {
      std::int32_t glyph = 0;
      reader.readInt(glyph);
      // Braced initialisers are evaluated left to right, so the bytes land as red, green, blue.
      const std::uint8_t fg[3] = {reader.byte(), reader.byte(), reader.byte()};
      const std::uint8_t bg[3] = {reader.byte(), reader.byte(), reader.byte()};
      // Tested before transparency, so a bad glyph fails the file even in a transparent cell.
      if (glyph < 0 || glyph > 255) {
        why = "has glyph " + std::to_string(glyph) + " in layer " + std::to_string(layer) +
              " at column " + std::to_string(x) + ", row " + std::to_string(y) +
              "; code page 437 has 0 to 255";
        return false;
      }
      // Skips only after all ten bytes are read; leaving earlier would put the reader out of step
      // for the next cell.
      if (isTransparent(bg[0], bg[1], bg[2]))
        continue;
      // The row stride is the frame's width, not the layer's, so a smaller layer sits at the top
      // left. With frame_width 5, column 2 of row 1 is index 7.
      cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame_width) +
            static_cast<std::size_t>(x)] = Cell{codePage437ToUnicode(glyph),
                                                 Rgba(fg[0], fg[1], fg[2]),
                                                 Rgba(bg[0], bg[1], bg[2])};
    }
  }
  return true;
}

// Reads every layer's size first, and checks that its cells are there, so
// that the frame's size is known, and its cells are sure to come, before
// any is placed. False with why set.
bool readLayerSizes(const std::string &data, int layers, std::vector<LayerSize> &sizes,
                    std::string &why) {
  // A separate reader, so the one in decodeXp() stays just behind the header for the second pass.
  XpReader reader(data);
  std::int32_t skipped = 0;
  // Steps over the version and layer count; decodeXp() has already read both, so these reads
  // cannot fail.
  reader.readInt(skipped);
  reader.readInt(skipped);
  for (int layer = 1; layer <= layers; layer++) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!reader.readInt(width) || !reader.readInt(height)) {
      why = "is cut short: it ends before the size of layer " + std::to_string(layer) + " of " +
            std::to_string(layers);
      return false;
    }
    // Must come before the casts to std::size_t, where a negative side would turn huge. It also
    // keeps a layer to 1024 x 1024 cells, or 10,485,760 bytes.
    if (width < 1 || width > MAX_XP_SIDE || height < 1 || height > MAX_XP_SIDE) {
      why = "has a layer (" + std::to_string(layer) + " of " + std::to_string(layers) + ") of " +
            std::to_string(width) + " x " + std::to_string(height) +
            " cells; each side must be 1 to " + std::to_string(MAX_XP_SIDE);
      return false;
    }
    const LayerSize size = {width, height};
    if (!cellsPresent(reader, layer, layers, size, why))
      return false;
    sizes.push_back(size);
    // Relies on cellsPresent() above, since skip() itself checks nothing.
    reader.skip(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                XP_CELL_BYTES);
  }
  return true;
}

void putInt(std::string &data, std::int32_t value) {
  // Conversion to unsigned wraps modulo 2^32, so -1 is written as four FF bytes.
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; i++)
    data.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Alpha is dropped, as the format stores three bytes a colour; encodeXp() settles clear
// backgrounds beforehand.
void putColor(std::string &data, Rgba color) {
  data.push_back(static_cast<char>(color.r));
  data.push_back(static_cast<char>(color.g));
  data.push_back(static_cast<char>(color.b));
}

} // namespace

int decodeXp(const std::string &data, Frame &frame, std::string &why) {
  XpReader reader(data);
  std::int32_t version = 0;
  std::int32_t layers = 0;
  if (!reader.readInt(version) || !reader.readInt(layers)) {
    why = "is cut short: it ends inside its header";
    return -1;
  }
  if (layers < 1 || layers > MAX_XP_LAYERS) {
    why = "has " + std::to_string(layers) + " layers; 1 to " + std::to_string(MAX_XP_LAYERS) +
          " can be read";
    return -1;
  }
  std::vector<LayerSize> sizes;
  if (!readLayerSizes(data, layers, sizes, why))
    return -1;
  int width = 0;
  int height = 0;
  for (const LayerSize &size : sizes) {
    width = std::max(width, size.width);
    height = std::max(height, size.height);
  }
  // Width and height are maximised separately: layers of 3 x 5 and 4 x 2 make a 4 x 5 frame. Cells
  // that no layer paints keep the default Cell.
  std::vector<Cell> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int layer = 1; layer <= layers; layer++) {
    std::int32_t skipped = 0;
    // Each layer's size stands again before its cells; it was checked in the first pass and is
    // taken from sizes.
    reader.readInt(skipped);
    reader.readInt(skipped);
    if (!readLayer(reader, layer, layers, sizes[static_cast<std::size_t>(layer - 1)], width, cells,
                   why))
      return -1;
  }
  // Assigned only once every layer has been read, so a failure leaves the caller's frame as it
  // was.
  frame = Frame(width, height, cells);
  return 0;
}

std::string encodeXp(const Frame &frame, int &replaced) {
  replaced = 0;
  std::string data;
  const int width = frame.getWidth();
  const int height = frame.getHeight();
  // 16 is the four int32 values written before the cells.
  data.reserve(16 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                        XP_CELL_BYTES);
  putInt(data, -1);
  putInt(data, 1);
  putInt(data, width);
  putInt(data, height);
  const Rgba transparent(XP_TRANSPARENT_RED, XP_TRANSPARENT_GREEN, XP_TRANSPARENT_BLUE);
  for (int x = 0; x < width; x++) {
    for (int y = 0; y < height; y++) {
      const Cell cell = frame.getCell(x, y);
      int glyph = unicodeToCodePage437(cell.glyph);
      if (glyph < 0) {
        glyph = XP_UNKNOWN_GLYPH;
        replaced++;
      }
      // A space with no background shows nothing whatever its foreground. An 'A' with a visible
      // foreground does show, so it goes on black: marked transparent, it would be dropped by
      // readLayer().
      const bool shows_nothing = cell.bg.a == 0 && (cell.glyph == U' ' || cell.fg.a == 0);
      Rgba background = cell.bg;
      if (cell.bg.a == 0)
        background = shows_nothing ? transparent : Rgba(0, 0, 0);
      putInt(data, glyph);
      putColor(data, cell.fg);
      putColor(data, background);
    }
  }
  return data;
}

int writeXpFile(const Frame &frame, const std::string &file_name, int &replaced,
                std::string &why) {
  std::string compressed;
  // Compression comes before opening, because opening truncates: if gzip() fails, an existing file
  // is untouched. replaced is set even then.
  if (gzip(encodeXp(frame, replaced), compressed, why) != 0)
    return -1;
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = "cannot be opened for writing";
    return -1;
  }
  out.write(compressed.data(), static_cast<std::streamsize>(compressed.size()));
  // Closing flushes buffered bytes and can itself fail, so the stream is tested only afterwards.
  out.close();
  if (!out) {
    why = "could not be written whole";
    return -1;
  }
  return 0;
}

bool isXpFile(const std::string &file_name, const std::string &text) {
  // The cast matters where char is signed: there 0x8B would be negative and never match.
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1F &&
      static_cast<unsigned char>(text[1]) == 0x8B)
    return true;
  // Index of the last three characters: 1 for "a.xp". Shorter names get npos, which stops the
  // indexing below.
  const std::size_t dot = file_name.size() >= 3 ? file_name.size() - 3 : std::string::npos;
  const bool named_xp = dot != std::string::npos && file_name[dot] == '.' &&
                        (file_name[dot + 1] == 'x' || file_name[dot + 1] == 'X') &&
                        (file_name[dot + 2] == 'p' || file_name[dot + 2] == 'P');
  // compare() shortens its range to the text, so an empty or short text is simply unequal and the
  // name decides.
  return named_xp && text.compare(0, 6, "frames") != 0;
}

std::unique_ptr<Sprite> readXpSprite(const std::string &file_name, const std::string &text) {
  LogManager &log = LogManager::getInstance();
  std::string data;
  std::string why;
  Frame frame;
  // decodeXp() runs only if gunzip() succeeded, so why holds the reason of the step that failed.
  if (gunzip(text, MAX_XP_BYTES, data, why) != 0 || decodeXp(data, frame, why) != 0) {
    const std::string shown_name = escapeText(file_name);
    log.writeLog("ResourceManager::loadSprite(): Cannot read REXPaint art from file '%s'",
                 shown_name.c_str());
    log.writeLog("ResourceManager::loadSprite(): Warning! '%s' %s.", shown_name.c_str(),
                 why.c_str());
    return nullptr;
  }
  log.writeLog(5, "                               Frames: %d", 1);
  log.writeLog(5, "                                Width: %d", frame.getWidth());
  log.writeLog(5, "                               Height: %d", frame.getHeight());
  auto sprite = std::make_unique<Sprite>(1);
  sprite->setWidth(frame.getWidth());
  sprite->setHeight(frame.getHeight());
  // Moved last, since the log lines and the sprite's size above still read from frame.
  sprite->addFrame(std::move(frame));
  return sprite;
}

} // namespace qf
