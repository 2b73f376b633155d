#include "quillfen/resources/SpriteFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <sstream>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextFile.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/resources/Sprite.h"

namespace qf {

namespace {

const char *const FRAMES_TAG = "frames";
const char *const WIDTH_TAG = "width";
const char *const HEIGHT_TAG = "height";
const char *const COLOR_TAG = "color";
const char *const END_OF_FRAME = "end";
const char *const END_OF_FILE = "eof";

// One line of the file without its line feed (and without a carriage return
// right before it). Only the first characters are kept; length counts all.
struct Line {
  std::string text;
  std::size_t length = 0;

  // The length as a message shows it.
  int shownLength() const { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }
  // The kept text as a message shows it.
  std::string shown() const { return escapeText(text); }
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

// Reads a header line that must begin with tag; its value is what follows the
// tag and one separator character. False (after logging) otherwise.
bool readHeaderValue(Reader &reader, const std::string &tag, std::string &value) {
  LogManager &log = LogManager::getInstance();
  Line line;
  const LineRead read = readNextLine(reader, MAX_KEPT_LINE, line);
  if (read == LINE_TOO_LONG)
    return false;
  if (read == LINE_MISSING) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Unexpected end of file.", reader.line_number);
    return false;
  }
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

// One frame, or the empty frame. Only a fault found in a line is logged here;
// a file that ends early is left to the caller, which knows which frame it
// was reading.
Frame nextFrame(Reader &reader, int width, int height) {
  LogManager &log = LogManager::getInstance();
  const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t keep = std::max(expected, static_cast<std::size_t>(MAX_KEPT_LINE));
  std::string cells;
  Line line;
  for (int row = 0; row < height; row++) {
    if (readNextLine(reader, keep, line) != LINE_READ)
      return Frame();
    if (line.length != expected) {
      reader.nameFile();
      log.writeLog("\tError line %d.  Width %d of %d.", reader.line_number, line.shownLength(),
                   width);
      log.writeLog("\tLine is '%s'", line.shown().c_str());
      return Frame();
    }
    cells += line.text;
  }
  if (readNextLine(reader, MAX_KEPT_LINE, line) != LINE_READ)
    return Frame();
  if (!line.is(END_OF_FRAME)) {
    reader.nameFile();
    log.writeLog("\tError line %d.  Expected '%s'.", reader.line_number, END_OF_FRAME);
    log.writeLog("\tLine is '%s'.", line.shown().c_str());
    return Frame();
  }
  return Frame(width, height, std::move(cells));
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

// Reads every frame into sprite; false after logging at the first fault.
bool readFrames(Reader &reader, Sprite &sprite, int frames) {
  LogManager &log = LogManager::getInstance();
  for (int i = 0; i < frames; i++) {
    const Frame read = nextFrame(reader, sprite.getWidth(), sprite.getHeight());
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
  const LineRead read = readNextLine(reader, MAX_KEPT_LINE, line);
  if (read == LINE_TOO_LONG)
    return false;
  if (read == LINE_MISSING) {
    reader.nameFile();
    log.writeLog("\tError line %d. End of file reached or missing newline.", reader.line_number);
    return false;
  }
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

  if (!readFrames(reader, *sprite, frames) || !readEndOfFile(reader))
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
  std::istringstream in(text);
  int line_number = 0;
  Reader reader(in, line_number, &file_name);
  return readSprite(reader);
}

} // namespace qf
