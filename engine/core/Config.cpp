#include "quillfen/core/Config.h"

#include <cstdlib>
#include <fstream>

#include "quillfen/core/LogManager.h"
#include "quillfen/core/TextHelpers.h"
#include "quillfen/serialization/Match.h"

namespace qf {

const char *const CONFIG_FILENAME = "qf-config.txt";

namespace {

const char *const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};
const int COLOR_COUNT = 8;

const char *const RULE = "-----------------------------------";

// The colour number of a colour word, or -1.
int colorFromName(const std::string &name) {
  for (int i = 0; i < COLOR_COUNT; i++)
    if (name == COLOR_NAMES[i])
      return i;
  return -1;
}

} // namespace

Config::Config()
    : window_horizontal_pixels(1024), window_vertical_pixels(768), window_horizontal_chars(80),
      window_vertical_chars(24), window_style(WINDOW_STYLE_DEFAULT), window_background_color(0),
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
  log.writeLog(1, "  Window style: %s",
               window_style == WINDOW_STYLE_DEFAULT ? "default" : "fullscreen");
  log.writeLog(1, "  Window title: %s", window_title.c_str());
  log.writeLog(1, "  Show mouse: %s", boolToString(show_mouse).c_str());
  log.writeLog(1, "  Headless: %s", boolToString(headless).c_str());
  log.writeLog(1, "  Font file: %s", font_file.c_str());
  log.writeLog(1, "  Random seed: %d", random_seed);
  log.writeLog(1, "%s", RULE);
}

std::string readConfig() {
  std::ifstream file(CONFIG_FILENAME);
  if (!file.is_open()) {
    LogManager::getInstance().writeLog(
        1, "readConfig(): Cannot open Quillfen configuration file '%s'.", CONFIG_FILENAME);
    return std::string();
  }
  std::string settings;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    settings += line;
  }
  return settings;
}

void loadConfig(std::string text) {
  LogManager &log = LogManager::getInstance();
  Config &config = Config::getInstance();
  match(text, "");
  std::string value;

  if (!(value = match("", "window_horizontal_pixels")).empty())
    config.setWindowHorizontalPixels(std::atoi(value.c_str()));
  if (!(value = match("", "window_vertical_pixels")).empty())
    config.setWindowVerticalPixels(std::atoi(value.c_str()));
  if (!(value = match("", "window_horizontal_chars")).empty())
    config.setWindowHorizontalChars(std::atoi(value.c_str()));
  if (!(value = match("", "window_vertical_chars")).empty())
    config.setWindowVerticalChars(std::atoi(value.c_str()));

  if (!(value = match("", "window_background_color")).empty()) {
    const int color = colorFromName(value);
    if (color < 0)
      log.writeLog("loadConfig(): Unsupported window color '%s'", value.c_str());
    else
      config.setWindowBackgroundColor(color);
  }

  if (!(value = match("", "window_style")).empty()) {
    if (value == "fullscreen")
      config.setWindowStyle(WINDOW_STYLE_FULLSCREEN);
    else if (value == "default")
      config.setWindowStyle(WINDOW_STYLE_DEFAULT);
    else
      log.writeLog("loadConfig(): Unsupported window style '%s'", value.c_str());
  }

  if (!(value = match("", "window_title")).empty())
    config.setWindowTitle(value);
  if (!(value = match("", "show_mouse")).empty())
    config.setShowMouse(value == "true");
  if (!(value = match("", "headless")).empty())
    config.setHeadless(value == "true");
  if (!(value = match("", "font_file")).empty())
    config.setFontFile(value);
  if (!(value = match("", "random_seed")).empty())
    config.setRandomSeed(std::atoi(value.c_str()));
}

} // namespace qf
