#ifndef QF_CONFIG_H
#define QF_CONFIG_H

// The engine's settings, with built-in defaults, read at start-up from the
// optional file "qf-config.txt" in the working directory.

#include <string>

namespace qf {

extern const char *const CONFIG_FILENAME; // "qf-config.txt"

// Window style values handed to the window system.
const int WINDOW_STYLE_DEFAULT = 5;    // title bar and close button
const int WINDOW_STYLE_RESIZABLE = 7;  // title bar, close button and borders to resize by
const int WINDOW_STYLE_FULLSCREEN = 8;

// How the grid of cells fills a window whose size is not the configured one
// (resized by the user or the game, or full screen).
enum WindowScaling : int {
  SCALING_STRETCH = 0, // stretched to fill the window, cells and glyphs with it
  SCALING_FIT = 1,     // as large as fits in proportion, centred, bars of background around
  SCALING_INTEGER = 2, // as SCALING_FIT, but a whole multiple of the configured size when
                       // the window holds at least one
};

// The ranges the configuration reader holds numbers to. A window side is
// MIN_WINDOW_PIXELS to MAX_WINDOW_PIXELS pixels (the window system takes no
// more) and has at least MIN_WINDOW_CHARS cells, but never more cells than
// pixels. The random seed may be any int. A number outside its range is
// refused with a warning and the setting keeps its value.
const int MIN_WINDOW_PIXELS = 1;
const int MAX_WINDOW_PIXELS = 32767;
const int MIN_WINDOW_CHARS = 1;

// The largest configuration file read; a larger one is refused whole.
const int MAX_CONFIG_FILE_BYTES = 65536;

class Config {
public:
  // The one configuration, made with the built-in defaults on first use.
  static Config &getInstance();

  // Window width in pixels; 1024 unless configured.
  int getWindowHorizontalPixels() const;
  void setWindowHorizontalPixels(int pixels);
  // Window height in pixels; 768 unless configured.
  int getWindowVerticalPixels() const;
  void setWindowVerticalPixels(int pixels);
  // Window width in character cells; 80 unless configured.
  int getWindowHorizontalChars() const;
  void setWindowHorizontalChars(int chars);
  // Window height in character cells; 24 unless configured.
  int getWindowVerticalChars() const;
  void setWindowVerticalChars(int chars);
  // Window style: WINDOW_STYLE_DEFAULT unless configured, or
  // WINDOW_STYLE_RESIZABLE or WINDOW_STYLE_FULLSCREEN.
  int getWindowStyle() const;
  void setWindowStyle(int style);
  // How the grid fills a window of another size; SCALING_STRETCH unless
  // configured.
  WindowScaling getWindowScaling() const;
  void setWindowScaling(WindowScaling scaling);
  // Colour of every cell's background, a Color; BLACK unless configured.
  int getWindowBackgroundColor() const;
  void setWindowBackgroundColor(int color);
  // Target duration of one pass of the game loop, in milliseconds.
  int getFrameTime() const;
  void setFrameTime(int milliseconds);
  // Window title; "Quillfen" unless configured.
  std::string getWindowTitle() const;
  void setWindowTitle(std::string title);
  // Whether the mouse pointer shows over the window; false unless configured.
  bool getShowMouse() const;
  void setShowMouse(bool show);
  // Whether to run without a window: the graphics and input managers are
  // then not started. False unless configured.
  bool getHeadless() const;
  void setHeadless(bool headless);
  // The font the graphics manager loads; "qf-font.ttf" unless configured.
  std::string getFontFile() const;
  void setFontFile(std::string file);
  // 0 means: seed from the clock.
  int getRandomSeed() const;
  void setRandomSeed(int seed);

  // Writes the configuration to the log at level 1, framed by hyphen lines.
  void printConfig() const;

  // Whether every number lies in the ranges above, the style is default,
  // resizable or full screen, the scaling one of the three and the
  // background a supported colour: what loadConfig leaves whatever the file
  // holds, when it starts from such settings.
  bool inRange() const;

private:
  Config();
  Config(const Config &) = delete;
  Config &operator=(const Config &) = delete;

  int window_horizontal_pixels;
  int window_vertical_pixels;
  int window_horizontal_chars;
  int window_vertical_chars;
  int window_style;
  WindowScaling window_scaling;
  int window_background_color;
  int frame_time;
  std::string window_title;
  bool show_mouse;
  bool headless;
  std::string font_file;
  int random_seed;
};

// The settings text of "qf-config.txt": its lines joined, comments (lines
// starting with '#') and empty lines left out, carriage returns dropped.
// Empty if the file cannot be opened; a file that is there but cannot be
// read (a folder, a FIFO, over MAX_CONFIG_FILE_BYTES) is also warned about,
// as is a line that runs into the next for want of its final comma.
std::string readConfig();

// Applies every setting found in text (key:value items) to the Config. Warns
// about unknown keys, keys without a value, numbers that are not entirely
// numbers or are out of range, and truth values other than true and false.
void loadConfig(std::string text);

} // namespace qf

#endif
