#include "quillfen/core/Config.h"

#include <climits>
#include <sstream>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/TextFile.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/core/internal/ParseInt.h"
#include "quillfen/serialization/Match.h"

namespace qf {

const char *const CONFIG_FILENAME = "qf-config.txt";

namespace {

const char *const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};
const int COLOR_COUNT = 8;

const char *const RULE = "-----------------------------------";

// The words of the scalings, by their numbers: read from the file and
// written in the dump.
const char *const SCALING_NAMES[] = {"stretch", "fit", "integer"};
const int SCALING_COUNT = 3;

// The colour number of a colour word, or -1.
int colorFromName(const std::string &name) {
  for (int i = 0; i < COLOR_COUNT; i++)
    if (name == COLOR_NAMES[i])
      return i;
  return -1;
}

// The scaling of a scaling word, or -1.
int scalingFromName(const std::string &name) {
  for (int i = 0; i < SCALING_COUNT; i++)
    if (name == SCALING_NAMES[i])
      return i;
  return -1;
}

// The word the dump shows for a style: every style but the default and the
// resizable window shows as full screen.
const char *styleName(int style) {
  if (style == WINDOW_STYLE_DEFAULT)
    return "default";
  if (style == WINDOW_STYLE_RESIZABLE)
    return "resizable";
  return "fullscreen";
}

// The word the dump shows for a scaling. A number outside the three is
// drawn as stretch, and shows so.
const char *scalingName(WindowScaling scaling) {
  if (scaling < 0 || scaling >= SCALING_COUNT)
    return "stretch";
  return SCALING_NAMES[scaling];
}

} // namespace

Config::Config()
    : window_horizontal_pixels(1024), window_vertical_pixels(768), window_horizontal_chars(80),
      window_vertical_chars(24), window_style(WINDOW_STYLE_DEFAULT),
      window_scaling(SCALING_STRETCH), window_background_color(0),
      frame_time(33), window_title("Quillfen"), show_mouse(false), headless(false),
      font_file("qf-font.ttf"), random_seed(0) {}

Config &Config::getInstance() {
  static Config instance;
  return instance;
}

int Config::getWindowHorizontalPixels() const { return window_horizontal_pixels; }
void Config::setWindowHorizontalPixels(int pixels) { window_horizontal_pixels = pixels; }
int Config::getWindowVerticalPixels() const { return window_vertical_pixels; }
void Config::setWindowVerticalPixels(int pixels) { window_vertical_pixels = pixels; }
int Config::getWindowHorizontalChars() const { return window_horizontal_chars; }
void Config::setWindowHorizontalChars(int chars) { window_horizontal_chars = chars; }
int Config::getWindowVerticalChars() const { return window_vertical_chars; }
void Config::setWindowVerticalChars(int chars) { window_vertical_chars = chars; }
int Config::getWindowStyle() const { return window_style; }
void Config::setWindowStyle(int style) { window_style = style; }
WindowScaling Config::getWindowScaling() const { return window_scaling; }
void Config::setWindowScaling(WindowScaling scaling) { window_scaling = scaling; }
int Config::getWindowBackgroundColor() const { return window_background_color; }
void Config::setWindowBackgroundColor(int color) { window_background_color = color; }
int Config::getFrameTime() const { return frame_time; }
void Config::setFrameTime(int milliseconds) { frame_time = milliseconds; }
std::string Config::getWindowTitle() const { return window_title; }
void Config::setWindowTitle(std::string title) { window_title = std::move(title); }
bool Config::getShowMouse() const { return show_mouse; }
void Config::setShowMouse(bool show) { show_mouse = show; }
bool Config::getHeadless() const { return headless; }
void Config::setHeadless(bool new_headless) { headless = new_headless; }
std::string Config::getFontFile() const { return font_file; }
void Config::setFontFile(std::string file) { font_file = std::move(file); }
int Config::getRandomSeed() const { return random_seed; }
void Config::setRandomSeed(int seed) { random_seed = seed; }

void Config::printConfig() const {
  LogManager &log = LogManager::getInstance();
  log.writeLog(1, "%s", RULE);
  log.writeLog(1, "Quillfen configuration:");
  log.writeLog(1, "  Window horizontal pixels: %d", window_horizontal_pixels);
  log.writeLog(1, "  Window vertical pixels: %d", window_vertical_pixels);
  log.writeLog(1, "  Window horizontal characters: %d", window_horizontal_chars);
  log.writeLog(1, "  Window vertical characters: %d", window_vertical_chars);
  log.writeLog(1, "  Window background color: %d", window_background_color);
  log.writeLog(1, "  Frame time: %d", frame_time);
  log.writeLog(1, "  Window style: %s", styleName(window_style));
  log.writeLog(1, "  Window scaling: %s", scalingName(window_scaling));
  log.writeLog(1, "  Window title: %s", escapeText(window_title).c_str());
  log.writeLog(1, "  Show mouse: %s", boolToString(show_mouse).c_str());
  log.writeLog(1, "  Headless: %s", boolToString(headless).c_str());
  log.writeLog(1, "  Font file: %s", escapeText(font_file).c_str());
  log.writeLog(1, "  Random seed: %d", random_seed);
  log.writeLog(1, "%s", RULE);
}

std::string readConfig() {
  LogManager &log = LogManager::getInstance();
  std::string text;
  std::string why;
  if (readTextFile(CONFIG_FILENAME, MAX_CONFIG_FILE_BYTES, text, why) != 0) {
    log.writeLog(1, "readConfig(): Cannot open Quillfen configuration file '%s'.", CONFIG_FILENAME);
    // No file is the usual case; one that is there but unreadable is not.
    if (!fileMissing(CONFIG_FILENAME))
      log.writeLog("readConfig(): Warning! '%s' %s; using the settings as they are.",
                   CONFIG_FILENAME, why.c_str());
    return std::string();
  }
  std::istringstream file(text);
  std::string settings;
  std::string line;
  int line_number = 0;
  // The last settings line whose final comma is missing, if any: the next
  // settings line runs into it.
  int open_line = 0;
  while (std::getline(file, line)) {
    line_number++;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    if (open_line > 0)
      log.writeLog("readConfig(): Warning! Line %d does not end with a comma, so it runs into "
                   "line %d.",
                   open_line, line_number);
    open_line = line.back() == ',' ? 0 : line_number;
    settings += line;
  }
  return settings;
}

namespace {

// A number setting: its key and where it is kept.
struct NumberSetting {
  const char *key;
  int (Config::*get)() const;
  void (Config::*set)(int);
};

const NumberSetting HORIZONTAL_PIXELS = {"window_horizontal_pixels",
                                         &Config::getWindowHorizontalPixels,
                                         &Config::setWindowHorizontalPixels};
const NumberSetting VERTICAL_PIXELS = {"window_vertical_pixels", &Config::getWindowVerticalPixels,
                                       &Config::setWindowVerticalPixels};
const NumberSetting HORIZONTAL_CHARS = {"window_horizontal_chars",
                                        &Config::getWindowHorizontalChars,
                                        &Config::setWindowHorizontalChars};
const NumberSetting VERTICAL_CHARS = {"window_vertical_chars", &Config::getWindowVerticalChars,
                                      &Config::setWindowVerticalChars};
const NumberSetting RANDOM_SEED = {"random_seed", &Config::getRandomSeed, &Config::setRandomSeed};

// The keys of the words, names and truth values.
const char *const BACKGROUND_COLOR_KEY = "window_background_color";
const char *const STYLE_KEY = "window_style";
const char *const SCALING_KEY = "window_scaling";
const char *const TITLE_KEY = "window_title";
const char *const SHOW_MOUSE_KEY = "show_mouse";
const char *const HEADLESS_KEY = "headless";
const char *const FONT_FILE_KEY = "font_file";

// Every key the file may hold.
const char *const KEYS[] = {
    HORIZONTAL_PIXELS.key, VERTICAL_PIXELS.key, HORIZONTAL_CHARS.key, VERTICAL_CHARS.key,
    BACKGROUND_COLOR_KEY,  STYLE_KEY,           SCALING_KEY,          TITLE_KEY,
    SHOW_MOUSE_KEY,        HEADLESS_KEY,        FONT_FILE_KEY,        RANDOM_SEED.key,
};

bool isKnownKey(const std::string &key) {
  for (const char *known : KEYS)
    if (key == known)
      return true;
  return false;
}

// Warns about each item of the last parse that sets nothing: an unknown key,
// or a known one without a value.
void warnAboutKeys() {
  LogManager &log = LogManager::getInstance();
  for (const std::string &key : matchedKeys()) {
    if (!isKnownKey(key))
      log.writeLog("loadConfig(): Warning! Unknown key '%s' ignored.", escapeText(key).c_str());
    else if (match("", key).empty())
      log.writeLog("loadConfig(): Warning! Key '%s' has no value; ignored.", key.c_str());
  }
}

// Stores the number the file gives for setting, when it is one in min..max.
// A value that is not entirely a number is warned about and read like atoi;
// one without digits, or out of range, is refused with a warning and the
// setting keeps its value.
void readNumber(const NumberSetting &setting, int min, int max) {
  const std::string text = match("", setting.key);
  if (text.empty())
    return;
  LogManager &log = LogManager::getInstance();
  Config &config = Config::getInstance();
  const int current = (config.*setting.get)();
  const std::string shown = escapeText(text);
  const ParsedInt parsed = parseInt(text);
  if (!parsed.has_digits) {
    log.writeLog("loadConfig(): Warning! %s '%s' is not a number; keeping %d.", setting.key,
                 shown.c_str(), current);
    return;
  }
  if (!parsed.whole)
    log.writeLog("loadConfig(): Warning! %s '%s' is not entirely a number; it reads as %d.",
                 setting.key, shown.c_str(), parsed.value);
  if (parsed.overflowed || parsed.value < min || parsed.value > max) {
    log.writeLog("loadConfig(): Warning! %s '%s' is out of range (%d to %d); keeping %d.",
                 setting.key, shown.c_str(), min, max, current);
    return;
  }
  (config.*setting.set)(parsed.value);
}

// A side never has more cells than pixels, whichever of the two the file set.
void holdCellsToPixels(const NumberSetting &chars, const NumberSetting &pixels) {
  Config &config = Config::getInstance();
  const int most = (config.*pixels.get)();
  if ((config.*chars.get)() <= most)
    return;
  LogManager::getInstance().writeLog("loadConfig(): Warning! %s %d is more than %s %d; using %d.",
                                     chars.key, (config.*chars.get)(), pixels.key, most, most);
  (config.*chars.set)(most);
}

// True for "true"; anything else is false, and a word other than "false" is
// warned about.
bool readTruth(const char *key, const std::string &value) {
  if (value != "true" && value != "false")
    LogManager::getInstance().writeLog(
        "loadConfig(): Warning! %s '%s' is neither true nor false; it reads as false.", key,
        escapeText(value).c_str());
  return value == "true";
}

} // namespace

bool Config::inRange() const {
  const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
  return within(window_horizontal_pixels, MIN_WINDOW_PIXELS, MAX_WINDOW_PIXELS) &&
         within(window_vertical_pixels, MIN_WINDOW_PIXELS, MAX_WINDOW_PIXELS) &&
         within(window_horizontal_chars, MIN_WINDOW_CHARS, window_horizontal_pixels) &&
         within(window_vertical_chars, MIN_WINDOW_CHARS, window_vertical_pixels) &&
         (window_style == WINDOW_STYLE_DEFAULT || window_style == WINDOW_STYLE_RESIZABLE ||
          window_style == WINDOW_STYLE_FULLSCREEN) &&
         within(window_scaling, 0, SCALING_COUNT - 1) &&
         within(window_background_color, 0, COLOR_COUNT - 1);
}

void loadConfig(std::string text) {
  // An empty text would look the keys up in whatever text was parsed last.
  if (text.empty())
    return;
  LogManager &log = LogManager::getInstance();
  Config &config = Config::getInstance();
  match(text, "");
  warnAboutKeys();
  std::string value;

  readNumber(HORIZONTAL_PIXELS, MIN_WINDOW_PIXELS, MAX_WINDOW_PIXELS);
  readNumber(VERTICAL_PIXELS, MIN_WINDOW_PIXELS, MAX_WINDOW_PIXELS);
  readNumber(HORIZONTAL_CHARS, MIN_WINDOW_CHARS, config.getWindowHorizontalPixels());
  readNumber(VERTICAL_CHARS, MIN_WINDOW_CHARS, config.getWindowVerticalPixels());
  holdCellsToPixels(HORIZONTAL_CHARS, HORIZONTAL_PIXELS);
  holdCellsToPixels(VERTICAL_CHARS, VERTICAL_PIXELS);

  if (!(value = match("", BACKGROUND_COLOR_KEY)).empty()) {
    const int color = colorFromName(value);
    if (color < 0)
      log.writeLog("loadConfig(): Unsupported window color '%s'", escapeText(value).c_str());
    else
      config.setWindowBackgroundColor(color);
  }

  if (!(value = match("", STYLE_KEY)).empty()) {
    if (value == "fullscreen")
      config.setWindowStyle(WINDOW_STYLE_FULLSCREEN);
    else if (value == "default")
      config.setWindowStyle(WINDOW_STYLE_DEFAULT);
    else if (value == "resizable")
      config.setWindowStyle(WINDOW_STYLE_RESIZABLE);
    else
      log.writeLog("loadConfig(): Unsupported window style '%s'", escapeText(value).c_str());
  }

  if (!(value = match("", SCALING_KEY)).empty()) {
    const int scaling = scalingFromName(value);
    if (scaling < 0)
      log.writeLog("loadConfig(): Unsupported window scaling '%s'", escapeText(value).c_str());
    else
      config.setWindowScaling(static_cast<WindowScaling>(scaling));
  }

  if (!(value = match("", TITLE_KEY)).empty())
    config.setWindowTitle(value);
  if (!(value = match("", SHOW_MOUSE_KEY)).empty())
    config.setShowMouse(readTruth(SHOW_MOUSE_KEY, value));
  if (!(value = match("", HEADLESS_KEY)).empty())
    config.setHeadless(readTruth(HEADLESS_KEY, value));
  if (!(value = match("", FONT_FILE_KEY)).empty())
    config.setFontFile(value);
  readNumber(RANDOM_SEED, INT_MIN, INT_MAX);
}

} // namespace qf
