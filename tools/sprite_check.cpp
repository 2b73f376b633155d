// Checks a sprite file (or REXPaint art) the way the engine reads it, for
// sprite authors, and writes a frame as REXPaint art.
//
//   sprite_check FILE
//   sprite_check --xp OUT FILE
//
// Loads FILE with the engine's own sprite reader and prints the messages the
// engine logs while doing so, without the log's time and step prefixes. The
// log level is 10 unless QF_LOG_LEVEL says otherwise, so the reason for a
// refused header value is shown too (a game at level 0 logs none). A valid
// file's frames follow, each with its size and colour. When the output is a
// terminal they are drawn in their colours (those of their own in 24-bit
// colour); otherwise a frame of colours of its own is followed by its rows
// of palette keys, after one palette for the whole sprite, as a sprite file
// writes them. A control character, or a byte that is no character, shows as
// '?'. With --xp, the first frame is then written to OUT as REXPaint art.
// Exit status: 0 for a valid file (and, with --xp, a written one), 1
// otherwise.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <quillfen/core/LogManager.h>
#include <quillfen/core/TextHelpers.h>
#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/internal/SpriteFile.h>
#include <quillfen/resources/XpFile.h>

namespace {

// "HH:MM:SS" and a space, then the step count in four columns and a space.
const std::size_t LOG_PREFIX = 8 + 1 + 4 + 1;

const char *const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

// Reads the sprite while the engine's log lines, which go to standard error
// when no log file is open, are caught in a temporary file; returns the
// sprite and the caught text.
std::unique_ptr<qf::Sprite> readCatchingLog(const std::string &file_name, std::string &caught) {
  std::FILE *catcher = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  if (catcher == nullptr || saved < 0 || dup2(fileno(catcher), STDERR_FILENO) < 0) {
    std::fprintf(stderr, "sprite_check: cannot catch the log\n");
    std::exit(1);
  }
  std::unique_ptr<qf::Sprite> sprite = qf::readSpriteFile(file_name);
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(catcher);
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, catcher)) > 0)
    caught.append(chunk, got);
  std::fclose(catcher);
  return sprite;
}

// Prints each caught log line without its prefixes.
void printMessages(const std::string &caught) {
  std::size_t at = 0;
  while (at < caught.size()) {
    std::size_t end = caught.find('\n', at);
    if (end == std::string::npos)
      end = caught.size();
    const std::string line = caught.substr(at, end - at);
    std::printf("%s\n", line.size() >= LOG_PREFIX ? line.c_str() + LOG_PREFIX : line.c_str());
    at = end + 1;
  }
}

// A glyph as a row shows it: a control character or a byte that is no
// character as '?', anything else in UTF-8.
std::string shownGlyph(char32_t glyph) {
  if (glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0) || glyph == qf::REPLACEMENT_CHARACTER)
    return "?";
  return qf::toUtf8(glyph);
}

// The keys a palette gives its colours, in this order: letters, digits,
// then other printable characters.
const char PALETTE_KEYS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                            "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// The key of the palette's nth colour.
std::string paletteKey(std::size_t n) {
  const std::size_t ascii_keys = sizeof PALETTE_KEYS - 1;
  if (n < ascii_keys)
    return std::string(1, PALETTE_KEYS[n]);
  // Then Latin-1 letters and on, past the characters a key may not be.
  return qf::toUtf8(static_cast<char32_t>(0xC0 + (n - ascii_keys)));
}

std::string hexColor(qf::Rgba color) {
  char text[16];
  if (color.a == 255)
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  else
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
  return text;
}

// An Rgba as the key of a map.
unsigned long colorIndex(qf::Rgba color) {
  return static_cast<unsigned long>(color.r) << 24 | static_cast<unsigned long>(color.g) << 16 |
         static_cast<unsigned long>(color.b) << 8 | color.a;
}

// One palette for the whole sprite: every colour of its frames of their own
// colours, each under a key, in the order first met; no colour means no key.
class Palette {
public:
  explicit Palette(const qf::Sprite &sprite) {
    for (int i = 0; i < sprite.getFrameCount(); i++) {
      const qf::Frame &frame = sprite.frameAt(i);
      if (!frame.hasOwnColors())
        continue;
      for (int y = 0; y < frame.getHeight(); y++)
        for (int x = 0; x < frame.getWidth(); x++) {
          add(frame.getCell(x, y).fg);
          add(frame.getCell(x, y).bg);
        }
    }
  }

  // Whether the palette fits the sprite file's bound.
  bool fits() const { return colors.size() <= static_cast<std::size_t>(qf::MAX_PALETTE_COLORS); }

  bool isEmpty() const { return colors.empty(); }

  void print() const {
    std::printf("palette %d\n", static_cast<int>(colors.size()));
    for (std::size_t n = 0; n < colors.size(); n++)
      std::printf("%s %s\n", paletteKey(n).c_str(), hexColor(colors[n]).c_str());
  }

  // The key of a colour; a space for no colour.
  std::string keyOf(qf::Rgba color) const {
    if (color.a == 0)
      return " ";
    return paletteKey(keys.at(colorIndex(color)));
  }

private:
  void add(qf::Rgba color) {
    if (color.a == 0 || keys.count(colorIndex(color)) > 0)
      return;
    keys[colorIndex(color)] = colors.size();
    colors.push_back(color);
  }

  std::vector<qf::Rgba> colors;
  std::map<unsigned long, std::size_t> keys;
};

// A cell drawn in its colours with 24-bit terminal escapes.
std::string paintedCell(const qf::Cell &cell) {
  char escape[64];
  std::string text;
  if (cell.fg.a != 0) {
    std::snprintf(escape, sizeof escape, "\033[38;2;%d;%d;%dm", cell.fg.r, cell.fg.g, cell.fg.b);
    text += escape;
  }
  if (cell.bg.a != 0) {
    std::snprintf(escape, sizeof escape, "\033[48;2;%d;%d;%dm", cell.bg.r, cell.bg.g, cell.bg.b);
    text += escape;
  }
  return text + shownGlyph(cell.glyph) + "\033[0m";
}

// One row of a frame: its glyphs, painted on a terminal.
std::string shownRow(const qf::Frame &frame, int y, bool paint, int color) {
  std::string row;
  for (int x = 0; x < frame.getWidth(); x++) {
    const qf::Cell cell = frame.getCell(x, y);
    row += paint && frame.hasOwnColors() ? paintedCell(cell) : shownGlyph(cell.glyph);
  }
  if (paint && !frame.hasOwnColors())
    return "\033[1;" + std::to_string(30 + color) + "m" + row + "\033[0m";
  return row;
}

// Prints a frame's rows of palette keys for its glyphs' colours and its
// backgrounds, as a sprite file holds them.
void printKeyRows(const qf::Frame &frame, const Palette &palette) {
  const struct {
    const char *tag;
    qf::Rgba qf::Cell::*color;
  } kinds[] = {{"fg", &qf::Cell::fg}, {"bg", &qf::Cell::bg}};
  for (const auto &kind : kinds) {
    std::printf("%s\n", kind.tag);
    for (int y = 0; y < frame.getHeight(); y++) {
      std::string keys;
      for (int x = 0; x < frame.getWidth(); x++)
        keys += palette.keyOf(frame.getCell(x, y).*kind.color);
      std::printf("%s\n", keys.c_str());
    }
  }
}

// Prints every frame in a box, in its colours on a terminal.
void printFrames(const qf::Sprite &sprite) {
  const int color = sprite.getColor();
  const bool paint = isatty(STDOUT_FILENO) != 0;
  const int width = sprite.getWidth();
  const std::string edge = "+" + std::string(static_cast<std::size_t>(width), '-') + "+";
  std::printf("Valid sprite: %d frame%s of %d x %d, colour %s\n", sprite.getFrameCount(),
              sprite.getFrameCount() == 1 ? "" : "s", width, sprite.getHeight(),
              COLOR_NAMES[color]);
  const Palette palette(sprite);
  const bool show_keys = !paint && !palette.isEmpty();
  if (show_keys && palette.fits())
    palette.print();
  if (show_keys && !palette.fits())
    std::printf("(more colours than a palette holds: no rows of keys)\n");
  for (int i = 0; i < sprite.getFrameCount(); i++) {
    const qf::Frame &frame = sprite.frameAt(i);
    std::printf("Frame %d of %d (%d x %d, %s):\n", i + 1, sprite.getFrameCount(), width,
                sprite.getHeight(), frame.hasOwnColors() ? "colours of its own" : COLOR_NAMES[color]);
    std::printf("%s\n", edge.c_str());
    for (int y = 0; y < sprite.getHeight(); y++)
      std::printf("|%s|\n", shownRow(frame, y, paint, color).c_str());
    std::printf("%s\n", edge.c_str());
    if (show_keys && palette.fits() && frame.hasOwnColors())
      printKeyRows(frame, palette);
  }
}

// Writes the sprite's first frame as REXPaint art; 0, or 1 after saying why
// not.
int writeArt(const qf::Sprite &sprite, const std::string &out_name) {
  int replaced = 0;
  std::string why;
  const std::string shown_name = qf::escapeText(out_name);
  if (qf::writeXpFile(sprite.frameAt(0), out_name, replaced, why) != 0) {
    std::printf("Cannot write REXPaint art: '%s' %s.\n", shown_name.c_str(), why.c_str());
    return 1;
  }
  std::printf("Wrote frame 1 of %d to '%s' as REXPaint art.\n", sprite.getFrameCount(),
              shown_name.c_str());
  if (replaced > 0)
    std::printf("%d glyph%s that code page 437 lacks written as '?'.\n", replaced,
                replaced == 1 ? "" : "s");
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  const bool write_art = argc == 4 && std::strcmp(argv[1], "--xp") == 0;
  if (argc != 2 && !write_art) {
    std::fprintf(stderr, "usage: sprite_check FILE\n       sprite_check --xp OUT FILE\n");
    return 1;
  }
  const char *file_name = argv[argc - 1];
  // Before the log manager first exists: it reads the level once.
  setenv("QF_LOG_LEVEL", "10", 0);
  std::string caught;
  const std::unique_ptr<qf::Sprite> sprite = readCatchingLog(file_name, caught);
  printMessages(caught);
  if (!sprite) {
    std::printf("Not a valid sprite file.\n");
    return 1;
  }
  printFrames(*sprite);
  return write_art ? writeArt(*sprite, argv[2]) : 0;
}
