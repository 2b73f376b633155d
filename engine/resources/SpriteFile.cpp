#include "quillfen/resources/internal/SpriteFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <map>
#include <sstream>
#include <vector>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"
#include "quillfen/graphics/Utf8.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/resources/XpFile.h"

namespace qf {

namespace {

const char *const FRAMES_TAG = "frames";
const char *const WIDTH_TAG = "width";
const char *const HEIGHT_TAG = "height";
const char *const COLOR_TAG = "color";
const char *const END_OF_FRAME = "end";
const char *const END_OF_FILE = "eof";
// A file with a palette names it after its header, and a frame's rows of
// palette keys follow these lines.
const char *const PALETTE_TAG = "palette";
const char *const FG_ROWS = "fg";
const char *const BG_ROWS = "bg";
const char *const NO_COLOR_WORD = "none";

// The colours a file's rows of keys may name, by key.
using Palette = std::map<char32_t, Rgba>;

// One line of the file without its line feed (and without a carriage return
// right before it). Only the first characters are kept; length counts all.
struct Line {
  std::string text;
  std::size_t length = 0;

  // The length as a message shows it.
  int shownLength() const { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }
  // The kept text as a message shows it.
  std::string shown() const { return escapeText(text); }
  // At most the first limit characters of the kept text, as a message shows
  // them.
  std::string shownUpTo(std::size_t limit) const { return escapeText(text.substr(0, limit)); }
  // Whether all of the line was kept.
  bool isWhole() const { return text.size() == length; }
  bool is(const char *word) const { return length == text.size() && text == word; }
};

// How reading one line went.
enum LineRead {
  LINE_READ,     // a whole line, ended by its line feed
  LINE_MISSING,  // the file ended (or failed) before a line feed
  LINE_TOO_LONG, // more than MAX_LINE_LENGTH characters without a line feed
};

// Where the reader is in one file: the stream and the number of the line last
// read. When the stream is a named file, the first message about it is
// preceded by one line naming the file.
class Reader {
public:
  Reader(std::istream &in, int &line_number, const std::string *p_file_name = nullptr)
      : in(in), line_number(line_number), p_file_name(p_file_name) {}

  // Writes the line that names the file, before the first message only.
  void nameFile() {
    if (named || p_file_name == nullptr)
      return;
    named = true;
    LogManager::getInstance().writeLog("ResourceManager::loadSprite(): In file '%s':",
                                       escapeText(*p_file_name).c_str());
  }

  std::istream &in;
  int &line_number;

private:
  // Owned by the caller of readSpriteFile; alive while the file is read.
  const std::string *p_file_name;
  bool named = false;
};

// Line numbers stop at the largest int instead of wrapping.
void nextLine(int &line_number) {
  if (line_number < INT_MAX)
    line_number++;
}

// Reads the next line, keeping at most keep characters of it. A last line
// without a line feed is missing, as is one the file cuts off.
LineRead readLine(std::istream &in, std::size_t keep, Line &line) {
  line.text.clear();
  line.length = 0;
  bool pending_cr = false;
  auto append = [&](char kept) {
    if (line.text.size() < keep)
      line.text.push_back(kept);
    line.length++;
  };
  char ch = 0;
  for (;;) {
    if (line.length > static_cast<std::size_t>(MAX_LINE_LENGTH))
      return LINE_TOO_LONG;
    if (!in.get(ch))
      return LINE_MISSING;
    if (ch == '\n')
      return LINE_READ;
    // A carriage return counts only when something other than the line feed
    // follows it.
    if (pending_cr)
      append('\r');
    pending_cr = ch == '\r';
    if (!pending_cr)
      append(ch);
  }
}

// Reads the file's next line and counts it; a line too long is logged here,
// the other outcomes are left to the caller.
LineRead readNextLine(Reader &reader, std::size_t keep, Line &line) {
  nextLine(reader.line_number);
  const LineRead read = readLine(reader.in, keep, line);
  if (read == LINE_TOO_LONG) {
    reader.nameFile();
    LogManager::getInstance().writeLog("\tError line %d.  Longer than %d characters.",
                                       reader.line_number, MAX_LINE_LENGTH);
  }
  return read;
}

// Where a line is expected, which words the message takes when the file
// ends before it.
enum ExpectedAt { IN_HEADER, AT_END };

// Reads a line that must be there; false (after logging) when it is too long
// or the file ends before it.
bool readExpectedLine(Reader &reader, Line &line, ExpectedAt where) {
  const LineRead read = readNextLine(reader, MAX_KEPT_LINE, line);
  if (read == LINE_TOO_LONG)
    return false;
  if (read != LINE_MISSING)
    return true;
  reader.nameFile();
  LogManager &log = LogManager::getInstance();
  if (where == AT_END)
    log.writeLog("\tError line %d. End of file reached or missing newline.", reader.line_number);
  else
    log.writeLog("\tError line %d.  Unexpected end of file.", reader.line_number);
  return false;
}

// Reads a header line that must begin with tag; its value is what follows the
// tag and one separator character. False (after logging) otherwise.
bool readHeaderValue(Reader &reader, const std::string &tag, std::string &value) {
  LogManager &log = LogManager::getInstance();
  Line line;
  if (!readExpectedLine(reader, line, IN_HEADER))
    return false;
  if (line.text.compare(0, tag.size(), tag) != 0) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Expected '%s #'", reader.line_number, tag.c_str());
    log.writeLog("\tHave '%s'", line.shown().c_str());
    return false;
  }
  // A line holding only its tag has no value: it reads as an empty one.
  const std::size_t start = tag.size() + 1;
  value = start < line.text.size() ? line.text.substr(start) : std::string();
  return true;
}

int headerInt(Reader &reader, const std::string &tag) {
  std::string value;
  if (!readHeaderValue(reader, tag, value))
    return -1;
  return parseInt(value).value;
}

std::string headerStr(Reader &reader, const std::string &tag) {
  std::string value;
  if (!readHeaderValue(reader, tag, value))
    return std::string();
  return value;
}

// The characters of a row kept beyond its width: UTF-8 takes up to four
// bytes a code point.
std::size_t rowKeep(int width) {
  const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
  return std::max(4 * expected, static_cast<std::size_t>(MAX_KEPT_LINE));
}

// How a frame's row was read.
enum RowKind {
  ROW_OF_BYTES,       // one byte a cell (ASCII, or a file of bytes as always read)
  ROW_OF_CODE_POINTS, // UTF-8 holding a code point outside ASCII: one code point a cell
};

// Logs that a row is not width cells wide, as the reader always has: the
// count is of code points where the row is UTF-8, of bytes otherwise.
void logWrongWidth(Reader &reader, const Line &line, int width) {
  LogManager &log = LogManager::getInstance();
  int shown_length = line.shownLength();
  if (line.isWhole() && findMalformedUtf8(line.text) == std::string::npos) {
    const std::size_t code_points = countCodePoints(line.text);
    shown_length = code_points > INT_MAX ? INT_MAX : static_cast<int>(code_points);
  }
  const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
  reader.nameFile();
  log.writeLog("\tError line %d.  Width %d of %d.", reader.line_number, shown_length, width);
  log.writeLog("\tLine is '%s'",
               line.shownUpTo(std::max(expected, static_cast<std::size_t>(MAX_KEPT_LINE))).c_str());
}

void logNotUtf8(Reader &reader, const Line &line, std::size_t bad_byte) {
  LogManager &log = LogManager::getInstance();
  reader.nameFile();
  log.writeLog("\tError line %d.  Not UTF-8 at byte %d.", reader.line_number,
               bad_byte >= INT_MAX ? INT_MAX : static_cast<int>(bad_byte + 1));
  log.writeLog("\tLine is '%s'", line.shownUpTo(MAX_KEPT_LINE).c_str());
}

// Checks a row of a file with a palette, which is UTF-8 of width code
// points; false after logging.
bool checkUtf8Row(Reader &reader, const Line &line, int width) {
  const std::size_t bad_byte = line.isWhole() ? findMalformedUtf8(line.text) : std::string::npos;
  if (bad_byte != std::string::npos) {
    logNotUtf8(reader, line, bad_byte);
    return false;
  }
  if (!line.isWhole() || countCodePoints(line.text) != static_cast<std::size_t>(width)) {
    logWrongWidth(reader, line, width);
    return false;
  }
  return true;
}

// Checks a row of a file without a palette and tells how it reads: as width
// bytes, as sprite files always were, or else as UTF-8 of width code points.
// False after logging when it is neither.
bool checkRow(Reader &reader, const Line &line, int width, RowKind &kind) {
  const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
  kind = ROW_OF_BYTES;
  if (line.length == expected)
    return true;
  if (line.isWhole() && !isAscii(line.text)) {
    const std::size_t bad_byte = findMalformedUtf8(line.text);
    if (bad_byte != std::string::npos) {
      logNotUtf8(reader, line, bad_byte);
      return false;
    }
    kind = ROW_OF_CODE_POINTS;
    if (countCodePoints(line.text) == expected)
      return true;
  }
  logWrongWidth(reader, line, width);
  return false;
}

// A frame's rows as read, before they become a frame.
struct FrameRows {
  std::vector<std::string> glyph_rows;
  // How each row was read.
  std::vector<RowKind> kinds;
  // Whether a row holds a code point outside ASCII.
  bool any_code_points = false;
  // Rows of palette keys for the glyphs' colours and the backgrounds; empty
  // when the frame gives none.
  std::vector<std::u32string> fg_keys;
  std::vector<std::u32string> bg_keys;
};

// Reads height rows of palette keys after the line naming them; false after
// logging. Every key must be in the palette or a space.
bool readKeyRows(Reader &reader, const Palette &palette, int width, int height,
                 std::vector<std::u32string> &rows) {
  LogManager &log = LogManager::getInstance();
  Line line;
  for (int row = 0; row < height; row++) {
    if (readNextLine(reader, rowKeep(width), line) != LINE_READ)
      return false;
    if (!checkUtf8Row(reader, line, width))
      return false;
    std::u32string keys = decodeUtf8(line.text);
    for (std::size_t column = 0; column < keys.size(); column++) {
      if (keys[column] == U' ' || palette.count(keys[column]) > 0)
        continue;
      reader.nameFile();
      log.writeLog("\tError line %d.  Key '%s' in column %d is not in the palette.",
                   reader.line_number, escapeText(toUtf8(keys[column])).c_str(),
                   static_cast<int>(column + 1));
      return false;
    }
    rows.push_back(std::move(keys));
  }
  return true;
}

// Reads the lines after a frame's rows up to its "end": with a palette, the
// colour rows may come first. False after logging what was wrong, if
// anything (a file that ends here is left to the caller).
bool readFrameEnd(Reader &reader, const Palette *p_palette, int width, int height,
                  FrameRows &rows) {
  LogManager &log = LogManager::getInstance();
  Line line;
  for (;;) {
    if (readNextLine(reader, MAX_KEPT_LINE, line) != LINE_READ)
      return false;
    if (line.is(END_OF_FRAME))
      return true;
    if (p_palette != nullptr && line.is(FG_ROWS) && rows.fg_keys.empty()) {
      if (!readKeyRows(reader, *p_palette, width, height, rows.fg_keys))
        return false;
      continue;
    }
    if (p_palette != nullptr && line.is(BG_ROWS) && rows.bg_keys.empty()) {
      if (!readKeyRows(reader, *p_palette, width, height, rows.bg_keys))
        return false;
      continue;
    }
    reader.nameFile();
    if (p_palette != nullptr)
      log.writeLog("\tError line %d.  Expected '%s', '%s' or '%s'.", reader.line_number, FG_ROWS,
                   BG_ROWS, END_OF_FRAME);
    else
      log.writeLog("\tError line %d.  Expected '%s'.", reader.line_number, END_OF_FRAME);
    log.writeLog("\tLine is '%s'.", line.shown().c_str());
    return false;
  }
}

// The glyphs of a row in UTF-8; a byte outside ASCII in a row of bytes is no
// character.
void appendRowGlyphs(std::string &text, const std::string &row, RowKind kind) {
  if (kind == ROW_OF_CODE_POINTS) {
    text += row;
    return;
  }
  for (char byte : row)
    appendUtf8(text, static_cast<unsigned char>(byte) < 0x80 ? static_cast<char32_t>(byte)
                                                             : REPLACEMENT_CHARACTER);
}

// The frame the rows make, in the sprite's colour unless they give colours.
Frame frameOf(const FrameRows &rows, const Palette *p_palette, int width, int height,
              Color color) {
  if (rows.fg_keys.empty() && rows.bg_keys.empty()) {
    std::string text;
    for (std::size_t i = 0; i < rows.glyph_rows.size(); i++) {
      if (rows.any_code_points)
        appendRowGlyphs(text, rows.glyph_rows[i], rows.kinds[i]);
      else
        text += rows.glyph_rows[i];
    }
    return Frame(width, height, std::move(text));
  }
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; y++) {
    const std::u32string glyphs = decodeUtf8(rows.glyph_rows[static_cast<std::size_t>(y)]);
    for (int x = 0; x < width; x++) {
      Cell cell{glyphs[static_cast<std::size_t>(x)], Rgba(color), NO_COLOR};
      const auto pick = [&](const std::vector<std::u32string> &keys, Rgba &into) {
        if (keys.empty())
          return;
        const char32_t key = keys[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (key != U' ')
          into = p_palette->at(key);
      };
      pick(rows.fg_keys, cell.fg);
      pick(rows.bg_keys, cell.bg);
      cells.push_back(cell);
    }
  }
  return Frame(width, height, cells);
}

// One frame, or the empty frame. Only a fault found in a line is logged here;
// a file that ends early is left to the caller, which knows which frame it
// was reading. Without a palette (p_palette null) the rows are read as
// sprite files always were, or as UTF-8; with one they must be UTF-8, and
// rows of colours may follow them.
Frame nextFrame(Reader &reader, int width, int height, const Palette *p_palette = nullptr,
                Color color = COLOR_DEFAULT) {
  FrameRows rows;
  Line line;
  for (int row = 0; row < height; row++) {
    if (readNextLine(reader, rowKeep(width), line) != LINE_READ)
      return Frame();
    RowKind kind = ROW_OF_CODE_POINTS;
    if (p_palette != nullptr ? !checkUtf8Row(reader, line, width)
                             : !checkRow(reader, line, width, kind))
      return Frame();
    if (kind == ROW_OF_CODE_POINTS && !isAscii(line.text))
      rows.any_code_points = true;
    rows.glyph_rows.push_back(line.text);
    rows.kinds.push_back(kind);
  }
  if (!readFrameEnd(reader, p_palette, width, height, rows))
    return Frame();
  return frameOf(rows, p_palette, width, height, color);
}

// Reads one numeric header line; logs at level 10 and answers false when it is
// missing, misnamed or not greater than 0.
bool readPositive(Reader &reader, const char *tag, int &value) {
  value = headerInt(reader, tag);
  if (value > 0)
    return true;
  LogManager::getInstance().writeLog(10, "ResourceManager::loadSprite(): error readLineInt().  %s %d",
                                     tag, value);
  return false;
}

void logUnrecognizedColor(Reader &reader, const std::string &word) {
  LogManager &log = LogManager::getInstance();
  reader.nameFile();
  log.writeLog("ResourceManager::loadSprite(): Unrecognized color '%s'", escapeText(word).c_str());
  log.writeLog("  Valid colors are: black, red, green, yellow,");
  log.writeLog("                    blue, magenta, cyan and white.");
}

// Whether the next line names a palette; nothing is read.
bool paletteFollows(Reader &reader) {
  const std::streampos start = reader.in.tellg();
  Line line;
  const LineRead read = readLine(reader.in, 16, line);
  reader.in.clear();
  reader.in.seekg(start);
  const std::string tag = std::string(PALETTE_TAG) + " ";
  return read == LINE_READ && line.text.compare(0, tag.size(), tag) == 0;
}

// The value of a hexadecimal digit, or -1.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9')
    return ch - '0';
  if (ch >= 'a' && ch <= 'f')
    return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F')
    return ch - 'A' + 10;
  return -1;
}

// A palette entry's colour: #rrggbb, #rrggbbaa, a colour word or "none";
// false for anything else.
bool colorFromValue(const std::string &value, Rgba &color) {
  if (value == NO_COLOR_WORD) {
    color = NO_COLOR;
    return true;
  }
  Color word_color = COLOR_DEFAULT;
  if (colorFromWord(value, word_color)) {
    color = Rgba(word_color);
    return true;
  }
  if ((value.size() != 7 && value.size() != 9) || value[0] != '#')
    return false;
  std::uint8_t parts[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < value.size(); i += 2) {
    const int high = hexDigit(value[i]);
    const int low = hexDigit(value[i + 1]);
    if (high < 0 || low < 0)
      return false;
    parts[(i - 1) / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  color = Rgba(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

// Whether a code point may be a palette key: a printable character, not a
// space, which stands for no key.
bool isKey(char32_t code_point) {
  return code_point > 0x20 && code_point != 0x7F && !(code_point >= 0x80 && code_point < 0xA0);
}

// Reads one palette entry: a key, one space and a colour; false after
// logging.
bool readPaletteEntry(Reader &reader, Palette &palette) {
  LogManager &log = LogManager::getInstance();
  Line line;
  if (!readExpectedLine(reader, line, IN_HEADER))
    return false;
  std::size_t at = 0;
  bool valid = false;
  const char32_t key = line.text.empty() ? 0 : nextCodePoint(line.text, at, valid);
  if (!valid || !isKey(key) || at >= line.text.size() || line.text[at] != ' ') {
    reader.nameFile();
    log.writeLog("\tError line %d.  Expected a key, a space and a color, such as 'r #ff0000'.",
                 reader.line_number);
    log.writeLog("\tLine is '%s'.", line.shown().c_str());
    return false;
  }
  const std::string value = line.text.substr(at + 1);
  Rgba color;
  if (!colorFromValue(value, color)) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Unknown color '%s'.", reader.line_number,
                 escapeText(value).c_str());
    log.writeLog("\tA color is #rrggbb, #rrggbbaa, none or one of the color words.");
    return false;
  }
  if (!palette.emplace(key, color).second) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Key '%s' is given twice.", reader.line_number,
                 escapeText(toUtf8(key)).c_str());
    return false;
  }
  return true;
}

// Reads the palette line and its entries; false after logging.
bool readPalette(Reader &reader, Palette &palette) {
  LogManager &log = LogManager::getInstance();
  std::string value;
  if (!readHeaderValue(reader, PALETTE_TAG, value))
    return false;
  const int count = parseInt(value).value;
  if (count <= 0 || count > MAX_PALETTE_COLORS) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Palette of %d colors; 1 to %d may be given.",
                 reader.line_number, count, MAX_PALETTE_COLORS);
    return false;
  }
  for (int i = 0; i < count; i++)
    if (!readPaletteEntry(reader, palette))
      return false;
  log.writeLog(5, "                              Palette: %d", count);
  return true;
}

// Reads every frame into sprite; false after logging at the first fault.
bool readFrames(Reader &reader, Sprite &sprite, int frames, const Palette *p_palette) {
  LogManager &log = LogManager::getInstance();
  for (int i = 0; i < frames; i++) {
    const Frame read =
        nextFrame(reader, sprite.getWidth(), sprite.getHeight(), p_palette, sprite.getColor());
    if (read.isEmpty()) {
      reader.nameFile();
      // A file cut short says so: "Cannot add frame!" alone would not.
      if (reader.in.eof())
        log.writeLog("\tError line %d.  End of file inside frame %d of %d.", reader.line_number,
                     i + 1, frames);
      log.writeLog("ResourceManager::loadSprite(): Cannot add frame!");
      return false;
    }
    if (sprite.addFrame(read) != 0) {
      reader.nameFile();
      log.writeLog("ResourceManager::loadSprite(): Cannot add frame!");
      log.writeLog("                               Framecount is %d, max is %d.",
                   sprite.getFrameCount() + 1, frames);
      return false;
    }
  }
  return true;
}

// Checks the closing "eof" line, which must end in a line feed too.
bool readEndOfFile(Reader &reader) {
  LogManager &log = LogManager::getInstance();
  Line line;
  if (!readExpectedLine(reader, line, AT_END))
    return false;
  if (!line.is(END_OF_FILE)) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Expected '%s'.", reader.line_number, END_OF_FILE);
    log.writeLog("\tLine is '%s'.", line.shown().c_str());
    return false;
  }
  return true;
}

// The file's whole text, or false after logging why it cannot be had.
bool readWholeFile(const std::string &file_name, std::string &text) {
  LogManager &log = LogManager::getInstance();
  std::string why;
  if (readTextFile(file_name, MAX_SPRITE_FILE_BYTES, text, why) == 0)
    return true;
  const std::string shown_name = escapeText(file_name);
  log.writeLog("ResourceManager::loadSprite(): Cannot open file '%s'", shown_name.c_str());
  log.writeLog("ResourceManager::loadSprite(): Warning! '%s' %s.", shown_name.c_str(), why.c_str());
  return false;
}

// The sprite that the text of the file holds, or null after logging.
std::unique_ptr<Sprite> readSprite(Reader &reader) {
  LogManager &log = LogManager::getInstance();
  int frames = 0;
  int width = 0;
  int height = 0;
  if (!readPositive(reader, FRAMES_TAG, frames) || !readPositive(reader, WIDTH_TAG, width) ||
      !readPositive(reader, HEIGHT_TAG, height))
    return nullptr;
  const std::string color_word = headerStr(reader, COLOR_TAG);
  const std::string shown_color = escapeText(color_word);
  if (color_word.empty()) {
    log.writeLog(10, "ResourceManager::loadSprite(): error readLineStr().  Color '%s'",
                 shown_color.c_str());
    return nullptr;
  }
  log.writeLog(5, "                               Frames: %d", frames);
  log.writeLog(5, "                                Width: %d", width);
  log.writeLog(5, "                               Height: %d", height);
  log.writeLog(5, "                                Color: %s", shown_color.c_str());

  auto sprite = std::make_unique<Sprite>(frames);
  sprite->setWidth(width);
  sprite->setHeight(height);
  Color color = COLOR_DEFAULT;
  if (!colorFromWord(color_word, color))
    logUnrecognizedColor(reader, color_word);
  sprite->setColor(color);

  Palette palette;
  const bool has_palette = paletteFollows(reader);
  if (has_palette && !readPalette(reader, palette))
    return nullptr;
  if (!readFrames(reader, *sprite, frames, has_palette ? &palette : nullptr) ||
      !readEndOfFile(reader))
    return nullptr;
  return sprite;
}

} // namespace

int readLineInt(std::istream &in, int &line_number, const std::string &tag) {
  Reader reader(in, line_number);
  return headerInt(reader, tag);
}

std::string readLineStr(std::istream &in, int &line_number, const std::string &tag) {
  Reader reader(in, line_number);
  return headerStr(reader, tag);
}

Frame readFrame(std::istream &in, int &line_number, int width, int height) {
  Reader reader(in, line_number);
  return nextFrame(reader, width, height);
}

bool colorFromWord(const std::string &word, Color &color) {
  static const struct {
    const char *word;
    Color color;
  } COLOR_WORDS[] = {
      {"black", BLACK}, {"red", RED},         {"green", GREEN}, {"yellow", YELLOW},
      {"blue", BLUE},   {"magenta", MAGENTA}, {"cyan", CYAN},   {"white", WHITE},
      {"default", COLOR_DEFAULT},
  };
  for (const auto &entry : COLOR_WORDS) {
    if (word == entry.word) {
      color = entry.color;
      return true;
    }
  }
  return false;
}

std::unique_ptr<Sprite> readSpriteFile(const std::string &file_name) {
  std::string text;
  if (!readWholeFile(file_name, text))
    return nullptr;
  LogManager::getInstance().writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'",
                                     escapeText(file_name).c_str());
  if (isXpFile(file_name, text))
    return readXpSprite(file_name, text);
  std::istringstream in(text);
  int line_number = 0;
  Reader reader(in, line_number, &file_name);
  return readSprite(reader);
}

} // namespace qf
