#include "quillfen/resources/SpriteFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <fstream>

#include "quillfen/core/LogManager.h"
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
  bool is(const char *word) const { return length == text.size() && text == word; }
};

// Line numbers stop at the largest int instead of wrapping.
void nextLine(int &line_number) {
  if (line_number < INT_MAX)
    line_number++;
}

// Reads the next line, keeping at most keep characters of it. False when the
// file ends (or fails) before a line feed, so a last line without one fails.
bool readLine(std::istream &in, std::size_t keep, Line &line) {
  line.text.clear();
  line.length = 0;
  bool pending_cr = false;
  auto append = [&](char kept) {
    if (line.text.size() < keep)
      line.text.push_back(kept);
    line.length++;
  };
  // The stream's own get() turns a read error (a folder opened as a file, for
  // one) into a failed read instead of an exception.
  char ch = 0;
  for (;;) {
    if (!in.get(ch))
      return false;
    if (ch == '\n')
      return true;
    // A carriage return counts only when something other than the line feed
    // follows it.
    if (pending_cr)
      append('\r');
    pending_cr = ch == '\r';
    if (!pending_cr)
      append(ch);
  }
}

// Reads a header line that must begin with tag; its value is what follows the
// tag and one separator character. False (after logging) otherwise.
bool readHeaderValue(std::istream &in, int &line_number, const std::string &tag,
                     std::string &value) {
  LogManager &log = LogManager::getInstance();
  nextLine(line_number);
  Line line;
  if (!readLine(in, MAX_KEPT_LINE, line)) {
    log.writeLog("\tError line %d.  Unexpected end of file.", line_number);
    return false;
  }
  if (line.text.compare(0, tag.size(), tag) != 0) {
    log.writeLog("\tError line %d.  Expected '%s #'", line_number, tag.c_str());
    log.writeLog("\tHave '%s'", line.text.c_str());
    return false;
  }
  // A line holding only its tag has no value: it reads as an empty one.
  const std::size_t start = tag.size() + 1;
  value = start < line.text.size() ? line.text.substr(start) : std::string();
  return true;
}

bool isSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits gives 0. Values beyond the int range are clamped.
int textToInt(const std::string &text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i]))
    i++;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    i++;
  }
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++)
    value = std::min(limit, value * 10 + (text[i] - '0'));
  if (negative)
    return static_cast<int>(-value);
  return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

// Reads one numeric header line; logs at level 10 and answers false when it is
// missing, misnamed or not greater than 0.
bool readPositive(std::istream &in, int &line_number, const char *tag, int &value) {
  value = readLineInt(in, line_number, tag);
  if (value > 0)
    return true;
  LogManager::getInstance().writeLog(10, "ResourceManager::loadSprite(): error readLineInt().  %s %d",
                                     tag, value);
  return false;
}

void logUnrecognizedColor(const std::string &word) {
  LogManager &log = LogManager::getInstance();
  log.writeLog("ResourceManager::loadSprite(): Unrecognized color '%s'", word.c_str());
  log.writeLog("  Valid colors are: black, red, green, yellow,");
  log.writeLog("                    blue, magenta, cyan and white.");
}

// Reads every frame into sprite; false after logging at the first fault.
bool readFrames(std::istream &in, int &line_number, Sprite &sprite, int frames) {
  LogManager &log = LogManager::getInstance();
  for (int i = 0; i < frames; i++) {
    const Frame frame = readFrame(in, line_number, sprite.getWidth(), sprite.getHeight());
    if (frame.isEmpty()) {
      log.writeLog("ResourceManager::loadSprite(): Cannot add frame!");
      return false;
    }
    if (sprite.addFrame(frame) != 0) {
      log.writeLog("ResourceManager::loadSprite(): Cannot add frame!");
      log.writeLog("                               Framecount is %d, max is %d.",
                   sprite.getFrameCount() + 1, frames);
      return false;
    }
  }
  return true;
}

// Checks the closing "eof" line, which must end in a line feed too.
bool readEndOfFile(std::istream &in, int line_number) {
  LogManager &log = LogManager::getInstance();
  nextLine(line_number);
  Line line;
  if (!readLine(in, MAX_KEPT_LINE, line)) {
    log.writeLog("\tError line %d. End of file reached or missing newline.", line_number);
    return false;
  }
  if (!line.is(END_OF_FILE)) {
    log.writeLog("\tError line %d.  Expected '%s'.", line_number, END_OF_FILE);
    log.writeLog("\tLine is '%s'.", line.text.c_str());
    return false;
  }
  return true;
}

} // namespace

int readLineInt(std::istream &in, int &line_number, const std::string &tag) {
  std::string value;
  if (!readHeaderValue(in, line_number, tag, value))
    return -1;
  return textToInt(value);
}

std::string readLineStr(std::istream &in, int &line_number, const std::string &tag) {
  std::string value;
  if (!readHeaderValue(in, line_number, tag, value))
    return std::string();
  return value;
}

Frame readFrame(std::istream &in, int &line_number, int width, int height) {
  LogManager &log = LogManager::getInstance();
  const std::size_t expected = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t keep = std::max(expected, static_cast<std::size_t>(MAX_KEPT_LINE));
  std::string cells;
  Line line;
  for (int row = 0; row < height; row++) {
    nextLine(line_number);
    if (!readLine(in, keep, line))
      return Frame();
    if (line.length != expected) {
      log.writeLog("\tError line %d.  Width %d of %d.", line_number, line.shownLength(), width);
      log.writeLog("\tLine is '%s'", line.text.c_str());
      return Frame();
    }
    cells += line.text;
  }
  nextLine(line_number);
  if (!readLine(in, MAX_KEPT_LINE, line))
    return Frame();
  if (!line.is(END_OF_FRAME)) {
    log.writeLog("\tError line %d.  Expected '%s'.", line_number, END_OF_FRAME);
    log.writeLog("\tLine is '%s'.", line.text.c_str());
    return Frame();
  }
  return Frame(width, height, std::move(cells));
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
  LogManager &log = LogManager::getInstance();
  std::ifstream in(file_name, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    log.writeLog("ResourceManager::loadSprite(): Cannot open file '%s'", file_name.c_str());
    return nullptr;
  }
  log.writeLog(1, "ResourceManager::loadSprite(): Opened file '%s'", file_name.c_str());

  int line_number = 0;
  int frames = 0;
  int width = 0;
  int height = 0;
  if (!readPositive(in, line_number, FRAMES_TAG, frames) ||
      !readPositive(in, line_number, WIDTH_TAG, width) ||
      !readPositive(in, line_number, HEIGHT_TAG, height))
    return nullptr;
  const std::string color_word = readLineStr(in, line_number, COLOR_TAG);
  if (color_word.empty()) {
    log.writeLog(10, "ResourceManager::loadSprite(): error readLineStr().  Color '%s'",
                 color_word.c_str());
    return nullptr;
  }
  log.writeLog(5, "                               Frames: %d", frames);
  log.writeLog(5, "                                Width: %d", width);
  log.writeLog(5, "                               Height: %d", height);
  log.writeLog(5, "                                Color: %s", color_word.c_str());

  auto sprite = std::make_unique<Sprite>(frames);
  sprite->setWidth(width);
  sprite->setHeight(height);
  Color color = COLOR_DEFAULT;
  if (!colorFromWord(color_word, color))
    logUnrecognizedColor(color_word);
  sprite->setColor(color);

  if (!readFrames(in, line_number, *sprite, frames) || !readEndOfFile(in, line_number))
    return nullptr;
  return sprite;
}

} // namespace qf
