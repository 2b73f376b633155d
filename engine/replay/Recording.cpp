/*
 * Turns a played session into lines of text and reads such text back. The format functions each
 * build whole lines, while parseRecording() hands the text to a Reader, which picks a method by
 * the first word of each line and stops at the first error. Both directions share the tables of
 * words, header items and digest parts, so a change to a table changes what is written and what is
 * accepted. The Reader also enforces order: format line, complete header, passes that never go
 * back, then the end line. Digests can be compared and their differences put into words.
 */
#include "quillfen/replay/internal/Recording.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"

namespace qf {

const char *const RECORDING_FORMAT = "quillfen-recording";

namespace {

// Indexed by digest part. The order is part of the format: digestText() writes the parts in it and
// readDigest() accepts no other.
const char *const DIGEST_PART_NAMES[DIGEST_PART_COUNT] = {
    "objects", "view", "types", "positions", "velocities", "sprites", "displays",
};

// The parts whose values are worth showing when they differ; the others are
// hashes, and only their names are.
bool showsValue(int part) { return part == DIGEST_OBJECTS || part == DIGEST_VIEW; }

// The longest value of a digest part.
const std::size_t MAX_DIGEST_VALUE = 64;

// The words that stand for the events' values; a value with no word is
// written as its number.
struct Word {
  int value;
  const char *word;
};

const Word KEYBOARD_ACTIONS[] = {
    {KEY_PRESSED, "pressed"},
    {KEY_RELEASED, "released"},
    {KEY_DOWN, "down"},
};

const Word MOUSE_ACTIONS[] = {
    {CLICKED, "clicked"},
    {PRESSED, "pressed"},
    {MOVED, "moved"},
};

const Word MOUSE_BUTTONS[] = {
    {MOUSE_BUTTON_UNDEFINED, "none"},
    {MOUSE_LEFT, "left"},
    {MOUSE_RIGHT, "right"},
    {MOUSE_MIDDLE, "middle"},
};

// The number written for a value without a word is read back by parseWord(), so such a value
// survives the round trip.
template <std::size_t N> std::string wordFor(const Word (&words)[N], int value) {
  for (const Word &w : words)
    if (w.value == value)
      return w.word;
  return std::to_string(value);
}

// The header's lines: a name and the numbers after it, read and written
// through the same table.
struct HeaderItem {
  // The first word of the line, by which readHeader() finds the item.
  const char *name;
  // How many numbers get fills and set takes; it must not exceed MAX_HEADER_VALUES, the size of
  // the arrays passed to them.
  int count;
  void (*get)(const RecordingHeader &header, int *values);
  void (*set)(RecordingHeader &header, const int *values);
};

// The order is corner column, corner row, width, height, and boxOf() must take them in the same
// order. A view of 80 by 24 at the origin is written "view 0 0 80 24".
void getBox(const Box &box, int *values) {
  values[0] = box.getCorner().getX();
  values[1] = box.getCorner().getY();
  values[2] = box.getHorizontal();
  values[3] = box.getVertical();
}

Box boxOf(const int *values) { return Box(Position(values[0], values[1]), values[2], values[3]); }

// Rows are written in this order but may be read in any order, since the reader matches them by
// name. A row added here becomes required in every recording read, because headerComplete() waits
// for all of them.
const HeaderItem HEADER_ITEMS[] = {
    {"seed", 1, [](const RecordingHeader &h, int *v) { v[0] = h.seed; },
     [](RecordingHeader &h, const int *v) { h.seed = v[0]; }},
    {"view", 4, [](const RecordingHeader &h, int *v) { getBox(h.view, v); },
     [](RecordingHeader &h, const int *v) { h.view = boxOf(v); }},
    {"boundary", 4, [](const RecordingHeader &h, int *v) { getBox(h.boundary, v); },
     [](RecordingHeader &h, const int *v) { h.boundary = boxOf(v); }},
    {"frame_time", 1, [](const RecordingHeader &h, int *v) { v[0] = h.frame_time; },
     [](RecordingHeader &h, const int *v) { h.frame_time = v[0]; }},
};
const int HEADER_ITEM_COUNT = sizeof(HEADER_ITEMS) / sizeof(HEADER_ITEMS[0]);
const int MAX_HEADER_VALUES = 4;

std::string passPrefix(int pass) { return std::to_string(pass) + " "; }

// Puts a space before each part, the first included, so callers append it directly to the word or
// number in front.
std::string digestText(const Digest &digest) {
  std::string text;
  for (int i = 0; i < DIGEST_PART_COUNT; i++)
    text += std::string(" ") + DIGEST_PART_NAMES[i] + "=" + digest.parts[i];
  return text;
}

// A whole decimal int: an optional minus sign and digits, nothing else (no
// plus sign, no white space around it).
bool parseWholeInt(const std::string &token, int &value) {
  // These are refused before parseInt() sees them, so its own treatment of signs and white space
  // does not matter here. On any failure value keeps what it had.
  if (token.empty() || token[0] == '+' || token.find_first_of(" \t\n\v\f\r") != std::string::npos)
    return false;
  const ParsedInt parsed = parseInt(token);
  if (!parsed.whole || parsed.overflowed)
    return false;
  value = parsed.value;
  return true;
}

// Tries the words first, then a plain number, which is accepted whether or not the table has a
// word for it.
template <std::size_t N> bool parseWord(const Word (&words)[N], const std::string &token, int &value) {
  for (const Word &w : words) {
    if (token == w.word) {
      value = w.value;
      return true;
    }
  }
  return parseWholeInt(token, value);
}

// Leaves out spaces and tabs, which would split a name into several words when the line is read
// back.
bool isGameWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
         c == '_' || c == '+' || c == '-';
}

// Whether word looks like a number (an optional minus and digits only),
// whether or not it fits an int.
bool looksLikeNumber(const std::string &word) {
  // A minus sign alone is not a number. "99999999999" is one, although it does not fit an int,
  // which lets readLine() report a pass out of range instead of an unknown line.
  const std::size_t digits = word[0] == '-' ? 1 : 0;
  if (word.size() <= digits)
    return false;
  for (std::size_t i = digits; i < word.size(); i++)
    if (word[i] < '0' || word[i] > '9')
      return false;
  return true;
}

// Hexadecimal letters count in lower case only; the comma and minus sign let a part hold several
// numbers or negative ones.
bool isDigestValueChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ',' || c == '-';
}

// Splits a line into its words, separated by spaces or tabs.
std::vector<std::string> wordsOf(const std::string &line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      i++;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      i++;
    // White space at the end of a line leaves nothing between start and i, so no empty word is
    // added. Callers can rely on each word having at least one character.
    if (i > start)
      words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Reads a recording line by line; the first error stops it.
class Reader {
public:
  // Meant for one call per Reader: the line number, the header flags and the pass state are not
  // reset between calls.
  RecordingParse read(const std::string &text);

private:
  // Records the error of the current line; always false.
  bool fail(const std::string &why);
  bool readLine(const std::string &line);
  bool readFormat(const std::vector<std::string> &words);
  bool readHeader(const std::vector<std::string> &words);
  bool readGame(const std::vector<std::string> &words);
  bool readPassLine(int pass, const std::vector<std::string> &words);
  bool readEvent(int pass, const std::vector<std::string> &words);
  bool readKey(RecordedEvent &event, const std::vector<std::string> &words);
  bool readMouse(RecordedEvent &event, const std::vector<std::string> &words);
  // first is the index of the first part in words, after whatever opens the line.
  bool readDigest(const std::vector<std::string> &words, std::size_t first, Digest &digest);
  bool readEnd(const std::vector<std::string> &words);
  bool headerComplete() const;

  RecordingParse result;
  int line_number = 0;
  // One flag for each row of HEADER_ITEMS, under the same index.
  bool header_seen[HEADER_ITEM_COUNT] = {};
  bool game_seen = false;
  bool ended = false;
  // The pass of the last pass line, and what that pass has had so far.
  int current_pass = -1;
  // Set by a close event: no more input may follow in that pass, though its digest still may.
  bool pass_closed = false;
  // Set once the pass has its digest, after which the pass accepts neither input nor another
  // digest.
  bool pass_digested = false;
};

// Always returning false lets a caller report and leave in one statement. What was read before the
// error stays in the result, so a caller must look at ok first.
bool Reader::fail(const std::string &why) {
  result.ok = false;
  result.error_line = line_number;
  result.error = why;
  return false;
}

RecordingParse Reader::read(const std::string &text) {
  if (text.size() > MAX_RECORDING_BYTES) {
    line_number = 1;
    fail("the recording is larger than " + std::to_string(MAX_RECORDING_BYTES) + " bytes");
    return result;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    line_number++;
    const std::size_t end = text.find('\n', start);
    // A last line without its newline is dropped even if it would parse, because a cut can leave
    // something that looks valid: "12 key pressed 65" cut by one character reads as key 6.
    if (end == std::string::npos) {
      // Cut off as it was written: left out, once the header is whole.
      if (!headerComplete()) {
        fail("the line is cut short: it has no end of line");
        return result;
      }
      result.recording.torn_line = line_number;
      break;
    }
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Accepts lines that end in a carriage return and a newline. The carriage return goes before
    // the length check and does not count towards the limit.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.size() > MAX_RECORDING_LINE) {
      fail("the line is longer than " + std::to_string(MAX_RECORDING_LINE) + " bytes");
      return result;
    }
    if (!readLine(line))
      return result;
  }
  // No line was read, so the number is still 0; it becomes 1 to give the error a line to point to.
  if (line_number == 0) {
    line_number = 1;
    fail("the recording is empty");
    return result;
  }
  // Catches a text that ends inside the header with whole lines; a cut line there has already
  // failed above.
  if (!headerComplete()) {
    fail(result.recording.version >= 2
             ? "the header is incomplete: it needs game, seed, view, boundary and frame_time"
             : "the header is incomplete: it needs seed, view, boundary and frame_time");
    return result;
  }
  result.ok = true;
  result.error_line = 0;
  return result;
}

// The order of the tests matters. The first line must be the format line, so not even a comment
// may come before it. Blank lines and comments are skipped before the check for the end, and may
// therefore follow the end line. A comment needs its '#' in the first column.
bool Reader::readLine(const std::string &line) {
  if (line_number == 1)
    return readFormat(wordsOf(line));
  if (line.empty() || line[0] == '#')
    return true;
  const std::vector<std::string> words = wordsOf(line);
  if (words.empty())
    return true;
  if (ended)
    return fail("nothing may follow the end line");
  if (words[0] == "end")
    return readEnd(words);
  int pass = 0;
  // Negative numbers also go this way, and readPassLine() refuses them with the range in its
  // message.
  if (parseWholeInt(words[0], pass))
    return readPassLine(pass, words);
  // Reached only by numbers that do not fit an int.
  if (looksLikeNumber(words[0]))
    return fail("pass number " + words[0] + " is out of range: passes run from 0 to " +
                std::to_string(INT_MAX - 1));
  if (words[0] == "game")
    return readGame(words);
  return readHeader(words);
}

bool Reader::readFormat(const std::vector<std::string> &words) {
  int version = 0;
  if (words.size() != 2 || words[0] != RECORDING_FORMAT || !parseWholeInt(words[1], version))
    return fail(std::string("this is not a recording: the first line must be '") +
                RECORDING_FORMAT + " " + std::to_string(RECORDING_VERSION) + "'");
  if (version < OLDEST_RECORDING_VERSION || version > RECORDING_VERSION)
    return fail("format version " + std::to_string(version) + " is not read here (only " +
                std::to_string(OLDEST_RECORDING_VERSION) + " to " +
                std::to_string(RECORDING_VERSION) + ")");
  // Stored at once, because readGame() and headerComplete() decide by it what the header must
  // hold.
  result.recording.version = version;
  return true;
}

bool Reader::headerComplete() const {
  for (bool seen : header_seen)
    if (!seen)
      return false;
  // Version 1 has no game line, so one is required only from version 2 on.
  return game_seen || result.recording.version < 2;
}

// The line may stand anywhere among the header lines, but only once.
bool Reader::readGame(const std::vector<std::string> &words) {
  if (result.recording.version < 2)
    return fail("unknown line: a recording of version 1 names no game");
  if (current_pass >= 0)
    return fail("'game' belongs to the header, before the first pass");
  if (game_seen)
    return fail("a second 'game' line");
  if (words.size() != 3)
    return fail("'game' takes the game's name and its version");
  for (std::size_t i = 1; i < 3; i++) {
    if (words[i].size() > MAX_GAME_WORD)
      return fail("a game's name or version is at most " + std::to_string(MAX_GAME_WORD) +
                  " characters");
    for (char c : words[i])
      if (!isGameWordChar(c))
        return fail("a game's name or version holds letters, digits and . _ + - only");
  }
  // Undoes gameWord(), which writes "-" for an empty text. A game really named "-" therefore also
  // reads back as empty.
  result.recording.header.game = words[1] == "-" ? "" : words[1];
  result.recording.header.game_version = words[2] == "-" ? "" : words[2];
  game_seen = true;
  return true;
}

bool Reader::readHeader(const std::vector<std::string> &words) {
  for (int i = 0; i < HEADER_ITEM_COUNT; i++) {
    const HeaderItem &item = HEADER_ITEMS[i];
    if (words[0] != item.name)
      continue;
    // Tested before the duplicate check, so a header line among the passes is reported as
    // misplaced, not as a second one.
    if (current_pass >= 0)
      return fail(std::string("'") + item.name + "' belongs to the header, before the first pass");
    if (header_seen[i])
      return fail(std::string("a second '") + item.name + "' line");
    if (static_cast<int>(words.size()) != item.count + 1)
      return fail(std::string("'") + item.name + "' takes " + std::to_string(item.count) +
                  (item.count == 1 ? " number" : " numbers"));
    // Filled completely before set is called, so a line with a bad number changes nothing in the
    // header.
    int values[MAX_HEADER_VALUES] = {};
    for (int v = 0; v < item.count; v++)
      if (!parseWholeInt(words[static_cast<std::size_t>(v) + 1], values[v]))
        return fail(std::string("'") + item.name + "' takes whole numbers");
    item.set(result.recording.header, values);
    header_seen[i] = true;
    return true;
  }
  return fail("unknown line: it must start with a pass number, 'end' or a header name");
}

// Several lines may share a pass, in a fixed order: input, then at most one close, then at most
// one digest. Pass numbers may skip ahead, since a pass with nothing to record has no line.
bool Reader::readPassLine(int pass, const std::vector<std::string> &words) {
  if (!headerComplete())
    return fail("a pass line before the header is complete (seed, view, boundary, frame_time)");
  // INT_MAX is refused because the end line counts passes from one: after pass INT_MAX - 1 the
  // count is INT_MAX, the largest an int can hold.
  if (pass < 0 || pass == INT_MAX)
    return fail("pass numbers run from 0 to " + std::to_string(INT_MAX - 1));
  if (pass < current_pass)
    return fail("pass " + std::to_string(pass) + " comes after pass " +
                std::to_string(current_pass));
  // The first pass line always gets here, even for pass 0, as current_pass starts at -1.
  if (pass > current_pass) {
    current_pass = pass;
    pass_closed = false;
    pass_digested = false;
  }
  result.recording.last_pass = pass;
  if (words.size() < 2)
    return fail("a pass number alone: an event or digest must follow it");
  if (words[1] == "digest") {
    if (pass_digested)
      return fail("a second digest for pass " + std::to_string(pass));
    RecordedDigest digest;
    digest.pass = pass;
    // The parts start at index 2, after the pass number and the word "digest".
    if (!readDigest(words, 2, digest.digest))
      return false;
    pass_digested = true;
    result.recording.digests.push_back(digest);
    return true;
  }
  if (pass_digested)
    return fail("input after the digest of its pass");
  if (pass_closed)
    return fail("input after the window closed in the same pass");
  return readEvent(pass, words);
}

// Needs at least two words, which readPassLine() has checked. The event joins the recording only
// once it has been read whole.
bool Reader::readEvent(int pass, const std::vector<std::string> &words) {
  RecordedEvent event;
  event.pass = pass;
  if (words[1] == "key") {
    if (!readKey(event, words))
      return false;
  } else if (words[1] == "mouse") {
    if (!readMouse(event, words))
      return false;
  } else if (words[1] == "close") {
    if (words.size() != 2)
      return fail("'close' takes nothing more");
    event.input = RECORDED_CLOSE;
    // Holds for this pass only; input in a later pass is accepted again.
    pass_closed = true;
  } else {
    return fail("unknown event: it must be key, mouse, close or digest");
  }
  result.recording.events.push_back(event);
  return true;
}

// Reads "12 key pressed 65" as KEY_PRESSED with key 65. The key is not compared with the known
// keys, so any int is kept.
bool Reader::readKey(RecordedEvent &event, const std::vector<std::string> &words) {
  if (words.size() != 4)
    return fail("'key' takes an action and a key");
  event.input = RECORDED_KEY;
  if (!parseWord(KEYBOARD_ACTIONS, words[2], event.action))
    return fail("a key action is pressed, released, down or a number");
  if (!parseWholeInt(words[3], event.key_or_button))
    return fail("a key is a whole number");
  return true;
}

// Reads "12 mouse clicked left 10 4" as a left click at column 10, row 4. The cell is not checked
// against the view.
bool Reader::readMouse(RecordedEvent &event, const std::vector<std::string> &words) {
  if (words.size() != 6)
    return fail("'mouse' takes an action, a button and a cell's column and row");
  event.input = RECORDED_MOUSE;
  if (!parseWord(MOUSE_ACTIONS, words[2], event.action))
    return fail("a mouse action is clicked, pressed, moved or a number");
  if (!parseWord(MOUSE_BUTTONS, words[3], event.key_or_button))
    return fail("a mouse button is none, left, right, middle or a number");
  int x = 0;
  int y = 0;
  if (!parseWholeInt(words[4], x) || !parseWholeInt(words[5], y))
    return fail("a cell's column and row are whole numbers");
  event.cell = Position(x, y);
  return true;
}

bool Reader::readDigest(const std::vector<std::string> &words, std::size_t first, Digest &digest) {
  // The count must match exactly, so extra words after the last part are an error too.
  if (words.size() != first + DIGEST_PART_COUNT)
    return fail("a digest has " + std::to_string(DIGEST_PART_COUNT) + " parts");
  for (int i = 0; i < DIGEST_PART_COUNT; i++) {
    const std::string &word = words[first + static_cast<std::size_t>(i)];
    const std::string name = std::string(DIGEST_PART_NAMES[i]) + "=";
    // Compares the name together with its "=", so a longer name that merely begins the same way
    // does not match.
    if (word.compare(0, name.size(), name) != 0)
      return fail(std::string("digest part ") + std::to_string(i + 1) + " must be '" +
                  DIGEST_PART_NAMES[i] + "='");
    const std::string value = word.substr(name.size());
    if (value.empty() || value.size() > MAX_DIGEST_VALUE)
      return fail(std::string("the digest's '") + DIGEST_PART_NAMES[i] + "' is empty or too long");
    for (char c : value)
      if (!isDigestValueChar(c))
        return fail(std::string("the digest's '") + DIGEST_PART_NAMES[i] +
                    "' holds a character other than 0-9, a-f, ',' and '-'");
    digest.parts[i] = value;
  }
  return true;
}

// The number is a count, not a pass: if the last line belongs to pass 9, the count must be at
// least 10. The digest after it is optional.
bool Reader::readEnd(const std::vector<std::string> &words) {
  if (!headerComplete())
    return fail("the end line before the header is complete (seed, view, boundary, frame_time)");
  if (words.size() < 2 || !parseWholeInt(words[1], result.recording.end_passes))
    return fail("'end' takes the number of passes played");
  const int passes = result.recording.end_passes;
  if (passes < 1 || passes <= result.recording.last_pass)
    return fail("'end' must count at least one pass, and more than the last pass's number");
  // A digest is written every DIGEST_INTERVAL passes, so the last pass is
  // never further than that from the last line before the end: an end
  // further on is damage, and would have a replay play on for nothing.
  const long long after_last_line =
      static_cast<long long>(passes) - 1 - std::max(result.recording.last_pass, 0);
  if (after_last_line > DIGEST_INTERVAL)
    return fail("'end' counts " + std::to_string(passes) +
                " passes, more than " + std::to_string(DIGEST_INTERVAL) +
                " after the last pass the recording holds (" +
                std::to_string(std::max(result.recording.last_pass, 0)) + ")");
  if (words.size() > 2) {
    if (!readDigest(words, 2, result.recording.end_digest))
      return false;
    // Set only after the whole digest has been read; a failure part way can leave some parts of
    // end_digest filled.
    result.recording.has_end_digest = true;
  }
  result.recording.has_end = true;
  ended = true;
  return true;
}

} // namespace

// A value outside the table gives an empty name instead of reading past the array.
const char *digestPartName(DigestPart part) {
  if (part < 0 || part >= DIGEST_PART_COUNT)
    return "";
  return DIGEST_PART_NAMES[part];
}

bool Digest::operator==(const Digest &other) const {
  for (int i = 0; i < DIGEST_PART_COUNT; i++)
    if (parts[i] != other.parts[i])
      return false;
  return true;
}

// Gives an empty string for equal digests. If the objects went from 5 to 6 and the sprites
// changed, the result is "objects 6 where the recording has 5; sprites differ".
std::string describeDifference(const Digest &recorded, const Digest &replayed) {
  std::string shown;
  std::string named;
  for (int i = 0; i < DIGEST_PART_COUNT; i++) {
    if (recorded.parts[i] == replayed.parts[i])
      continue;
    if (showsValue(i)) {
      if (!shown.empty())
        shown += "; ";
      shown += std::string(DIGEST_PART_NAMES[i]) + " " + replayed.parts[i] +
               " where the recording has " + recorded.parts[i];
    } else {
      // Hashed parts are gathered apart from the shown ones, so that a single "differ" after the
      // list covers them all.
      named += (named.empty() ? "" : ", ") + std::string(DIGEST_PART_NAMES[i]);
    }
  }
  if (named.empty())
    return shown;
  named += " differ";
  return shown.empty() ? named : shown + "; " + named;
}

RecordingParse parseRecording(const std::string &text) {
  Reader reader;
  return reader.read(text);
}

// Makes any text fit what readGame() accepts: "Space War!" becomes "Space_War_". It works byte by
// byte, so a character of several bytes turns into several underscores, and the original text
// cannot be recovered.
std::string gameWord(const std::string &text) {
  if (text.empty())
    return "-";
  std::string word = text.substr(0, MAX_GAME_WORD);
  for (char &c : word)
    if (!isGameWordChar(c))
      c = '_';
  return word;
}

// Writes the current version whatever version the header was read from, and so always includes the
// game line. Each line ends in a newline, without which the reader would take it for a cut one.
std::string formatHeader(const RecordingHeader &header) {
  std::string text =
      std::string(RECORDING_FORMAT) + " " + std::to_string(RECORDING_VERSION) + "\n";
  text += "game " + gameWord(header.game) + " " + gameWord(header.game_version) + "\n";
  for (const HeaderItem &item : HEADER_ITEMS) {
    int values[MAX_HEADER_VALUES] = {};
    item.get(header, values);
    text += item.name;
    for (int v = 0; v < item.count; v++)
      text += " " + std::to_string(values[v]);
    text += "\n";
  }
  return text;
}

// The key is written as its number, which ties recordings to the numeric values of Key:
// renumbering them would change what older recordings mean.
std::string formatKey(int pass, Key key, KeyboardAction action) {
  return passPrefix(pass) + "key " + wordFor(KEYBOARD_ACTIONS, action) + " " +
         std::to_string(key) + "\n";
}

// A left click at column 10, row 4 in pass 12 gives "12 mouse clicked left 10 4".
std::string formatMouse(int pass, MouseAction action, MouseButton button, Position cell) {
  return passPrefix(pass) + "mouse " + wordFor(MOUSE_ACTIONS, action) + " " +
         wordFor(MOUSE_BUTTONS, button) + " " + std::to_string(cell.getX()) + " " +
         std::to_string(cell.getY()) + "\n";
}

std::string formatClose(int pass) { return passPrefix(pass) + "close\n"; }

std::string formatDigest(int pass, const Digest &digest) {
  return passPrefix(pass) + "digest" + digestText(digest) + "\n";
}

// Starts with a word and not the count, since a leading number would be read as a pass line.
std::string formatEnd(int passes, const Digest &digest) {
  return "end " + std::to_string(passes) + digestText(digest) + "\n";
}

} // namespace qf
