// Sprite preview: draws the game's sprite files through the engine's
// GraphicsManager in a real window and saves the window as a PNG, so the art
// can be looked at cell by cell as the game shows it.
//
//   sprite_preview <repository root> <page> <output.png> [frame]
//
// Pages: "player", "items", "creatures", "ruins" (every frame of each sprite
// side by side over a patch of plants, so transparency shows), "compass" (the
// nine player facings around the player's cell, as aiming turns them), "gamestart" and
// "gameover" (one frame, centred on an 80 x 24 screen as the game shows it) and
// "scene" (a made-up moment of play with every kind of object in view).
//
// The files are read with the engine's sprite reader, so what is drawn is what
// the game gets.
//
// Run it in a folder that holds qf-font.ttf, with a display (Xvfb works).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/Color.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/internal/SpriteFile.h>
#include <quillfen/world/Box.h>
#include <quillfen/world/Position.h>
#include <quillfen/world/WorldManager.h>

namespace {

struct PreviewSprite {
  std::string name;
  int width = 0;
  int height = 0;
  qf::Color color = qf::WHITE;
  std::vector<qf::Frame> frames;
};

struct Entry {
  const char *file;
  char transparency;
};

// Reads a sprite file with the engine's own reader; false when the reader
// refuses it (its messages go to standard error, the log not being open yet).
bool readPreviewSprite(const std::string &path, PreviewSprite &out) {
  std::unique_ptr<qf::Sprite> sprite = qf::readSpriteFile(path);
  if (!sprite)
    return false;
  out.width = sprite->getWidth();
  out.height = sprite->getHeight();
  out.color = sprite->getColor();
  for (int i = 0; i < sprite->getFrameCount(); i++)
    out.frames.push_back(sprite->getFrame(i));
  return true;
}

// A patch of plants the size of a box, on every other cell, to show which
// cells of a frame are left undrawn.
void drawPlantPatch(qf::Position corner, int width, int height) {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if ((x + y) % 2 == 0)
        gm.drawCh(qf::Position(corner.getX() + x, corner.getY() + y), (x + y) % 4 ? '~' : '^',
                  qf::GREEN);
}

// Every frame of each sprite side by side, sprites one under the other.
void drawSheet(const std::vector<PreviewSprite> &sprites, const std::vector<char> &transparency) {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  int y = 1;
  for (std::size_t i = 0; i < sprites.size(); i++) {
    const PreviewSprite &s = sprites[i];
    std::string title = s.name + "  " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                        ", " + std::to_string(s.frames.size()) + " frames";
    gm.drawString(qf::Position(2, y), title, qf::JUSTIFY_LEFT, qf::WHITE);
    y += 1;
    int x = 3;
    for (const qf::Frame &frame : s.frames) {
      drawPlantPatch(qf::Position(x - 1, y), s.width + 2, s.height + 2);
      gm.drawFrame(qf::Position(x, y + 1), frame, false, s.color, transparency[i]);
      x += s.width + 4;
    }
    y += s.height + 3;
  }
}

void drawHud() {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  gm.drawString(qf::Position(1, 1), "Space Revolver 0", qf::JUSTIFY_LEFT, qf::WHITE);
  gm.drawString(qf::Position(40, 1), "LIVES 3", qf::JUSTIFY_CENTER, qf::WHITE);
  gm.drawString(qf::Position(79, 1), "Points 120", qf::JUSTIFY_RIGHT, qf::WHITE);
}

const PreviewSprite *findSprite(const std::vector<PreviewSprite> &sprites, const std::string &end) {
  for (const PreviewSprite &s : sprites)
    if (s.name.size() >= end.size() && s.name.compare(s.name.size() - end.size(), end.size(), end) == 0)
      return &s;
  return nullptr;
}

void drawAt(const std::vector<PreviewSprite> &sprites, const std::string &end, int x, int y,
            int frame, char transparency) {
  const PreviewSprite *s = findSprite(sprites, end);
  if (!s)
    return;
  const qf::Frame &f = s->frames[static_cast<std::size_t>(frame) % s->frames.size()];
  qf::GraphicsManager::getInstance().drawFrame(qf::Position(x, y), f, true, s->color, transparency);
}

// The nine facings laid out as a compass around the player's own cell, each
// over a patch of plants, so the turn can be read as one movement.
void drawCompass(const std::vector<PreviewSprite> &sprites, const std::vector<char> &transparency) {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  // Offsets in the order the page lists the sprites.
  const int places[][2] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  for (std::size_t i = 0; i < sprites.size() && i < 9; i++) {
    const int cx = 40 + places[i][0] * 14;
    const int cy = 12 + places[i][1] * 7;
    drawPlantPatch(qf::Position(cx - 3, cy - 2), 7, 5);
    gm.drawFrame(qf::Position(cx, cy), sprites[i].frames[0], true, sprites[i].color, transparency[i]);
  }
  gm.drawCh(qf::Position(40, 12), '+', qf::RED);
}

// A made-up moment of play on the 80 x 24 screen, drawn lowest altitude first.
void drawScene(const std::vector<PreviewSprite> &sprites, int frame) {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  const int plants[][2] = {{5, 6},   {17, 4},  {29, 19}, {44, 21}, {61, 5},  {70, 14},
                           {9, 15},  {36, 9},  {52, 17}, {76, 20}, {23, 12}, {66, 9},
                           {13, 21}, {48, 4},  {3, 11},  {57, 12}, {33, 15}, {74, 6}};
  int i = 0;
  for (const auto &p : plants)
    gm.drawCh(qf::Position(p[0], p[1]), (i++ % 4 == 0) ? '^' : '~', qf::GREEN);
  drawAt(sprites, "ruins1.txt", 14, 17, 0, 0);
  drawAt(sprites, "ruins2.txt", 62, 18, 0, 0);
  drawAt(sprites, "ruins3.txt", 58, 7, 0, 0);
  drawAt(sprites, "healthpack-spr.txt", 27, 6, frame, 0);
  drawAt(sprites, "rifle-spr.txt", 71, 12, frame, 0);
  drawAt(sprites, "shotgun-spr.txt", 7, 9, frame, 0);
  drawAt(sprites, "ammo-spr.txt", 46, 19, frame, 0);
  drawAt(sprites, "ghost.txt", 20, 10, frame, 0);
  drawAt(sprites, "ghost.txt", 55, 14, frame + 1, 0);
  drawAt(sprites, "ghost.txt", 34, 21, frame + 2, 0);
  drawAt(sprites, "megaghost.txt", 67, 20, frame, 0);
  drawAt(sprites, "player-ur.txt", 40, 12, frame, ' ');
  drawAt(sprites, "bullet-spr.txt", 45, 10, frame, 0);
  drawAt(sprites, "bullet-spr.txt", 50, 8, frame, 0);
  gm.drawCh(qf::Position(52, 7), '+', qf::RED);
  drawHud();
}

int configureWindow(int cols, int rows) {
  qf::Config &config = qf::Config::getInstance();
  // Cells of 12.8 x 32 pixels, the size of the default 80 x 24 window.
  config.setWindowHorizontalChars(cols);
  config.setWindowVerticalChars(rows);
  config.setWindowHorizontalPixels(cols * 64 / 5);
  config.setWindowVerticalPixels(rows * 32);
  config.setWindowTitle("sprite preview");
  if (qf::GraphicsManager::getInstance().startUp() != 0)
    return -1;
  qf::GraphicsManager::getInstance().getWindow()->setPosition(sf::Vector2i(0, 0));
  qf::WorldManager::getInstance().setView(qf::Box(qf::Position(0, 0), cols, rows));
  return 0;
}

int savePng(const std::string &path) {
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  // The cells are queued until flushed; they must be in the window to be read.
  gm.flush();
  sf::RenderWindow *window = gm.getWindow();
  sf::Texture texture;
  texture.create(window->getSize().x, window->getSize().y);
  texture.update(*window);
  if (!texture.copyToImage().saveToFile(path))
    return -1;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <repository root> <page> <output.png> [frame]\n", argv[0]);
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/sprites/";
  const std::string page = argv[2];
  const std::string out = argv[3];
  const int frame = argc > 4 ? std::atoi(argv[4]) : 0;

  std::vector<Entry> entries;
  int cols = 160;
  int rows = 48;
  if (page == "player" || page == "compass") {
    entries = {{"player/player-spr.txt", ' '}, {"player/player-u.txt", ' '},
               {"player/player-ur.txt", ' '},  {"player/player-r.txt", ' '},
               {"player/player-dr.txt", ' '},  {"player/player-d.txt", ' '},
               {"player/player-dl.txt", ' '},  {"player/player-l.txt", ' '},
               {"player/player-ul.txt", ' '}};
    rows = 64;
    if (page == "compass") {
      cols = 80;
      rows = 24;
    }
  } else if (page == "items") {
    entries = {{"bullet-spr.txt", 0},
               {"item/healthpack-spr.txt", 0},
               {"item/rifle-spr.txt", 0},
               {"item/shotgun-spr.txt", 0},
               {"item/ammo-spr.txt", 0}};
  } else if (page == "creatures") {
    entries = {{"ghost.txt", 0}, {"megaghost.txt", 0}};
  } else if (page == "ruins") {
    entries = {{"ruins1.txt", 0}, {"ruins2.txt", 0}, {"ruins3.txt", 0}};
  } else if (page == "gamestart") {
    entries = {{"gamestart.txt", '#'}};
    cols = 80;
    rows = 24;
  } else if (page == "gameover") {
    entries = {{"gameover.txt", '#'}};
    cols = 80;
    rows = 24;
  } else if (page == "scene") {
    entries = {{"player/player-ur.txt", ' '}, {"bullet-spr.txt", 0},
               {"item/healthpack-spr.txt", 0}, {"item/rifle-spr.txt", 0},
               {"item/shotgun-spr.txt", 0},   {"item/ammo-spr.txt", 0},
               {"ghost.txt", 0},              {"megaghost.txt", 0},
               {"ruins1.txt", 0},             {"ruins2.txt", 0},
               {"ruins3.txt", 0}};
    cols = 80;
    rows = 24;
  } else {
    std::fprintf(stderr, "unknown page '%s'\n", page.c_str());
    return 2;
  }

  std::vector<PreviewSprite> sprites;
  std::vector<char> transparency;
  for (const Entry &e : entries) {
    PreviewSprite s;
    if (!readPreviewSprite(root + e.file, s))
      return 1;
    s.name = e.file;
    sprites.push_back(s);
    transparency.push_back(e.transparency);
  }

  qf::LogManager::getInstance().startUp();
  if (configureWindow(cols, rows) != 0) {
    std::fprintf(stderr, "cannot open the window (is DISPLAY set, is qf-font.ttf here?)\n");
    return 1;
  }
  qf::GraphicsManager &gm = qf::GraphicsManager::getInstance();
  // The first frame after opening a window is sometimes lost; draw twice.
  for (int pass = 0; pass < 2; pass++) {
    if (page == "gamestart" || page == "gameover") {
      if (page == "gameover") {
        drawPlantPatch(qf::Position(0, 3), 80, 21);
        drawHud();
      }
      const PreviewSprite &s = sprites[0];
      const qf::Frame &f = s.frames[static_cast<std::size_t>(frame) % s.frames.size()];
      gm.drawFrame(qf::Position(40, 12), f, true, s.color, '#');
    } else if (page == "scene") {
      drawScene(sprites, frame);
    } else if (page == "compass") {
      drawCompass(sprites, transparency);
    } else {
      drawSheet(sprites, transparency);
    }
    if (pass == 1 && savePng(out) != 0) {
      std::fprintf(stderr, "cannot save '%s'\n", out.c_str());
      return 1;
    }
    gm.swapBuffers();
  }
  gm.shutDown();
  qf::LogManager::getInstance().shutDown();
  return 0;
}
