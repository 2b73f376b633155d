#include "graphics/GraphicsManager.h"

#include "core/Config.h"
#include "core/LogManager.h"
#include "resources/Frame.h"
#include "world/Geometry.h"

namespace qf {

namespace {

const sf::Color SFML_COLORS[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green,
                                 sf::Color::Yellow, sf::Color::Blue,   sf::Color::Magenta,
                                 sf::Color::Cyan,   sf::Color::White};

const unsigned int TEXT_CHARACTER_SIZE = 30;

} // namespace

GraphicsManager::GraphicsManager()
    : window_horizontal_pixels(0), window_vertical_pixels(0), window_horizontal_chars(0),
      window_vertical_chars(0), background_color(sf::Color::Black) {
  setType("GraphicsManager");
}

GraphicsManager::~GraphicsManager() = default;

GraphicsManager &GraphicsManager::getInstance() {
  static GraphicsManager instance;
  return instance;
}

int GraphicsManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (p_window) {
    log.writeLog("GraphicsManager::startUp(): Already started.");
    return 0;
  }
  const Config &config = Config::getInstance();
  window_horizontal_pixels = config.getWindowHorizontalPixels();
  window_vertical_pixels = config.getWindowVerticalPixels();
  window_horizontal_chars = config.getWindowHorizontalChars();
  window_vertical_chars = config.getWindowVerticalChars();

  const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  log.writeLog(5, "GraphicsManager::startUp(): Window resolution (%d, %d) pixels",
               static_cast<int>(desktop.width), static_cast<int>(desktop.height));
  setBackgroundColor(config.getWindowBackgroundColor());

  p_window = std::make_unique<sf::RenderWindow>(
      sf::VideoMode(static_cast<unsigned int>(window_horizontal_pixels),
                    static_cast<unsigned int>(window_vertical_pixels), 32),
      sf::String(config.getWindowTitle()), static_cast<sf::Uint32>(config.getWindowStyle()),
      sf::ContextSettings());
  if (!p_window->isOpen()) {
    p_window.reset();
    log.writeLog("GraphicsLayer::startUp(): Unable to alloate window!");
    return -1;
  }
  p_window->setMouseCursorVisible(config.getShowMouse());
  p_window->setVerticalSyncEnabled(true);

  const std::string font_file = config.getFontFile();
  if (!font.loadFromFile(font_file)) {
    log.writeLog("GraphicsManager::startUp(): Unable to load font from file '%s'.",
                 font_file.c_str());
    return -1;
  }
  Manager::startUp();
  log.writeLog(1, "GraphicsManager::startUp(): successfully started.");
  return 0;
}

void GraphicsManager::shutDown() {
  if (p_window) {
    p_window->close();
    p_window.reset();
  }
  Manager::shutDown();
}

int GraphicsManager::swapBuffers() {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_window)
    return -1;
  p_window->display();
  p_window->clear(background_color);
  return 0;
}

int GraphicsManager::drawCh(Position world_pos, char ch, Color color) const {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (!p_window)
    return -1;
  const Position pixels = spacesToPixels(worldToView(world_pos));
  const float px = static_cast<float>(pixels.getX());
  const float py = static_cast<float>(pixels.getY());
  const float width = charWidth();
  const float height = charHeight();

  sf::RectangleShape rectangle(sf::Vector2f(width, height - 1));
  rectangle.setFillColor(background_color);
  rectangle.setPosition(px + width * 0.5f - 5, py + height * 0.5f - 12);
  p_window->draw(rectangle);

  if (!p_text)
    p_text = std::make_unique<sf::Text>("", font, TEXT_CHARACTER_SIZE);
  p_text->setString(sf::String(ch));
  p_text->setStyle(sf::Text::Bold);
  const float smaller = width < height ? width : height;
  p_text->setCharacterSize(2 * static_cast<unsigned int>(smaller));
  if (isSupportedColor(color))
    p_text->setFillColor(SFML_COLORS[color]);
  else
    LogManager::getInstance().writeLog(
        5, "GraphicsManager::drawCh(): Color %d not supported.  Not changing color.",
        static_cast<int>(color));
  p_text->setPosition(px, py);
  p_window->draw(*p_text);
  return 0;
}

int GraphicsManager::drawString(Position world_pos, std::string str, Justification just,
                                Color color) const {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  const int length = static_cast<int>(str.size());
  int start = world_pos.getX();
  if (just == JUSTIFY_CENTER)
    start -= length / 2;
  else if (just == JUSTIFY_RIGHT)
    start -= length;
  for (int i = 0; i < length; i++)
    drawCh(Position(start + i, world_pos.getY()), str[static_cast<std::size_t>(i)], color);
  return 0;
}

int GraphicsManager::drawFrame(Position world_pos, const Frame &frame, bool centered, Color color,
                               char transparent) const {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return -1;
  }
  if (frame.isEmpty())
    return -1;
  const int width = frame.getWidth();
  const int height = frame.getHeight();
  const int x_offset = centered ? width / 2 : 0;
  const int y_offset = centered ? height / 2 : 0;
  const std::string &cells = frame.getCells();
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x);
      if (index >= cells.size())
        return 0;
      const char ch = cells[index];
      if (transparent != 0 && ch == transparent)
        continue;
      drawCh(Position(world_pos.getX() - x_offset + x, world_pos.getY() - y_offset + y), ch,
             color);
    }
  }
  return 0;
}

bool GraphicsManager::setBackgroundColor(int new_color) {
  if (!isSupportedColor(new_color)) {
    LogManager::getInstance().writeLog(
        5, "GraphicsManager::setBackgroundColor(): Color %d not supported.  Not changing color.",
        new_color);
    return false;
  }
  background_color = SFML_COLORS[new_color];
  return true;
}

sf::RenderWindow *GraphicsManager::getWindow() const { return p_window.get(); }

int GraphicsManager::getHorizontal() const { return window_horizontal_chars; }
int GraphicsManager::getVertical() const { return window_vertical_chars; }
int GraphicsManager::getHorizontalPixels() const { return window_horizontal_pixels; }
int GraphicsManager::getVerticalPixels() const { return window_vertical_pixels; }

float charWidth() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return static_cast<float>(gm.getHorizontalPixels()) / static_cast<float>(gm.getHorizontal());
}

float charHeight() {
  const GraphicsManager &gm = GraphicsManager::getInstance();
  return static_cast<float>(gm.getVerticalPixels()) / static_cast<float>(gm.getVertical());
}

Position spacesToPixels(Position spaces) {
  const Position pixels(static_cast<int>(charWidth() * static_cast<float>(spaces.getX())),
                        static_cast<int>(charHeight() * static_cast<float>(spaces.getY())));
  LogManager::getInstance().writeLog(15, "spacesToPixels(): spaces (%d,%d) = pixels (%d,%d)",
                                     spaces.getX(), spaces.getY(), pixels.getX(), pixels.getY());
  return pixels;
}

Position pixelsToSpaces(Position pixels) {
  const Position spaces(static_cast<int>(static_cast<float>(pixels.getX()) / charWidth()),
                        static_cast<int>(static_cast<float>(pixels.getY()) / charHeight()));
  LogManager::getInstance().writeLog(15, "pixelsToSpaces(): pixels (%d,%d) = spaces (%d,%d)",
                                     pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
  return spaces;
}

} // namespace qf
