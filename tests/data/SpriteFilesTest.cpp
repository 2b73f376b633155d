// The game's 21 sprite files, loaded by the engine's resource manager exactly
// as the game loads them, and held to what the game's objects need of them.

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>

#include "support/ScratchDir.h"

namespace {

struct GameSprite {
  const char *label;
  const char *file;
  char transparency; // the character the game leaves undrawn, 0 for none
};

// The game's sprites, labels and files, in the order it loads them.
const GameSprite GAME_SPRITES[] = {
    {"player", "sprites/player/player-spr.txt", ' '},
    {"player-u", "sprites/player/player-u.txt", ' '},
    {"player-ur", "sprites/player/player-ur.txt", ' '},
    {"player-ul", "sprites/player/player-ul.txt", ' '},
    {"player-l", "sprites/player/player-l.txt", ' '},
    {"player-r", "sprites/player/player-r.txt", ' '},
    {"player-dl", "sprites/player/player-dl.txt", ' '},
    {"player-dr", "sprites/player/player-dr.txt", ' '},
    {"player-d", "sprites/player/player-d.txt", ' '},
    {"bullet", "sprites/bullet-spr.txt", 0},
    {"rifle", "sprites/item/rifle-spr.txt", 0},
    {"shotgun", "sprites/item/shotgun-spr.txt", 0},
    {"healthpack", "sprites/item/healthpack-spr.txt", 0},
    {"ammo", "sprites/item/ammo-spr.txt", 0},
    {"gamestart", "sprites/gamestart.txt", '#'},
    {"megaghost", "sprites/megaghost.txt", 0},
    {"ghost", "sprites/ghost.txt", 0},
    {"ruins1", "sprites/ruins1.txt", 0},
    {"ruins2", "sprites/ruins2.txt", 0},
    {"ruins3", "sprites/ruins3.txt", 0},
    {"gameover", "sprites/gameover.txt", '#'},
};
const int GAME_SPRITE_COUNT = sizeof(GAME_SPRITES) / sizeof(GAME_SPRITES[0]);

const char *const PLAYER_LABELS[] = {"player",    "player-u",  "player-ur", "player-r", "player-dr",
                                     "player-d",  "player-dl", "player-l",  "player-ul"};

// The screen the game shows: 80 by 24 cells, its heads-up displays (with
// their borders) on the top three rows, the screens centred on (40, 12).
const int SCREEN_COLUMNS = 80;
const int SCREEN_ROWS = 24;
const int DISPLAY_ROWS = 3;
const int CENTRE_X = 40;
const int CENTRE_Y = 12;

// Loads every game sprite with the log at the game's level, in a scratch
// folder of its own.
class SpriteFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The game's log level, whatever the environment says.
    setenv("QF_LOG_LEVEL", "0", 1);
    qf::LogManager &log = qf::LogManager::getInstance();
    ASSERT_EQ(0, log.getLogLevel());
    log.setFlush(true);
    ASSERT_EQ(0, log.startUp());
    qf::ResourceManager &rm = qf::ResourceManager::getInstance();
    ASSERT_EQ(0, rm.startUp());
    for (const GameSprite &g : GAME_SPRITES)
      load_results[g.label] = rm.loadSprite(std::string(QF_SOURCE_DIR) + "/" + g.file, g.label);
  }

  void TearDown() override {
    qf::ResourceManager::getInstance().shutDown();
    qf::LogManager::getInstance().shutDown();
  }

  // The loaded sprite, or a test failure.
  const qf::Sprite &sprite(const std::string &label) {
    const qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(label);
    if (p_sprite == nullptr) {
      ADD_FAILURE() << "sprite '" << label << "' not loaded";
      static const qf::Sprite none(1);
      return none;
    }
    return *p_sprite;
  }

  qftest::ScratchDir dir;
  std::map<std::string, int> load_results;
};

// Whether any frame of the sprite has a row holding text.
bool showsText(const qf::Sprite &s, const std::string &text) {
  for (int f = 0; f < s.getFrameCount(); f++) {
    const std::string cells = s.getFrame(f).getString();
    for (int row = 0; row < s.getHeight(); row++)
      if (cells.substr(static_cast<std::size_t>(row * s.getWidth()),
                       static_cast<std::size_t>(s.getWidth()))
              .find(text) != std::string::npos)
        return true;
  }
  return false;
}

// Checks that a sprite drawn centred on the screen's centre stays on screen,
// below the displays when asked.
void expectFitsCentred(const qf::Sprite &s, int top_row) {
  const int left = CENTRE_X - s.getWidth() / 2;
  const int top = CENTRE_Y - s.getHeight() / 2;
  EXPECT_GE(left, 0);
  EXPECT_LE(left + s.getWidth() - 1, SCREEN_COLUMNS - 1);
  EXPECT_GE(top, top_row);
  EXPECT_LE(top + s.getHeight() - 1, SCREEN_ROWS - 1);
}

} // namespace

TEST_F(SpriteFiles, AllTwentyOneLoadWithoutASingleMessage) {
  for (const GameSprite &g : GAME_SPRITES) {
    EXPECT_EQ(0, load_results[g.label]) << g.file;
    const qf::Sprite *p_sprite = qf::ResourceManager::getInstance().getSprite(g.label);
    ASSERT_NE(nullptr, p_sprite) << g.label;
    EXPECT_EQ(g.label, p_sprite->getLabel());
  }
  EXPECT_EQ(GAME_SPRITE_COUNT, qf::ResourceManager::getInstance().getSpriteCount());
  EXPECT_EQ(std::vector<std::string>{}, qftest::readLogMessages());
}

TEST_F(SpriteFiles, EveryFrameShowsSomethingInPrintableCharacters) {
  for (const GameSprite &g : GAME_SPRITES) {
    SCOPED_TRACE(g.label);
    const qf::Sprite &s = sprite(g.label);
    // Drawn black on the black background a sprite would not be seen at all.
    EXPECT_NE(qf::BLACK, s.getColor());
    EXPECT_GE(s.getFrameCount(), 1);
    for (int f = 0; f < s.getFrameCount(); f++) {
      const qf::Frame frame = s.getFrame(f);
      EXPECT_EQ(s.getWidth(), frame.getWidth());
      EXPECT_EQ(s.getHeight(), frame.getHeight());
      bool drawn = false;
      for (char ch : frame.getString()) {
        // The font shows printable ASCII; anything else would be a box or nothing.
        EXPECT_TRUE(ch >= ' ' && ch <= '~') << "frame " << f << " has character code " << int(ch);
        if (ch != ' ' && ch != g.transparency)
          drawn = true;
      }
      EXPECT_TRUE(drawn) << "frame " << f << " is blank";
    }
  }
}

TEST_F(SpriteFiles, PlayerFacingsShareOneSize) {
  // Turning refits the player's box to the new sprite: a facing of another
  // size could push the box into ruins the player stands beside.
  const qf::Sprite &front = sprite("player");
  for (const char *label : PLAYER_LABELS) {
    SCOPED_TRACE(label);
    EXPECT_EQ(front.getWidth(), sprite(label).getWidth());
    EXPECT_EQ(front.getHeight(), sprite(label).getHeight());
  }
  // Nine facings that a player tells apart: no two look the same at rest.
  std::set<std::string> pictures;
  for (const char *label : PLAYER_LABELS)
    pictures.insert(sprite(label).getFrame(0).getString());
  EXPECT_EQ(9u, pictures.size());
}

TEST_F(SpriteFiles, StartAndGameOverScreensFitTheScreen) {
  const qf::Sprite &start = sprite("gamestart");
  SCOPED_TRACE("gamestart");
  expectFitsCentred(start, 0);
  EXPECT_GE(start.getFrameCount(), 2) << "the title is animated";
  EXPECT_TRUE(showsText(start, "press any key to play"));
  EXPECT_TRUE(showsText(start, "Q to quit"));

  const qf::Sprite &over = sprite("gameover");
  SCOPED_TRACE("gameover");
  // The game-over screen lasts 45 steps a frame: four frames make 180 steps.
  EXPECT_EQ(4, over.getFrameCount());
  // The points, lives and weapon displays stay readable above it.
  expectFitsCentred(over, DISPLAY_ROWS);
}

TEST_F(SpriteFiles, ItemsAreAnimatedAndToldApartByColourAndShape) {
  const char *const items[] = {"healthpack", "rifle", "shotgun", "ammo"};
  std::set<int> colours;
  std::set<std::string> shapes;
  for (const char *label : items) {
    SCOPED_TRACE(label);
    const qf::Sprite &s = sprite(label);
    EXPECT_GE(s.getFrameCount(), 2);
    colours.insert(s.getColor());
    shapes.insert(std::to_string(s.getWidth()) + "x" + std::to_string(s.getHeight()) + ":" +
                  s.getFrame(0).getString());
  }
  EXPECT_EQ(4u, colours.size());
  EXPECT_EQ(4u, shapes.size());
}

TEST_F(SpriteFiles, GhostsWaverAndTheMegaghostIsBiggerInItsOwnColour) {
  const qf::Sprite &ghost = sprite("ghost");
  const qf::Sprite &mega = sprite("megaghost");
  EXPECT_GE(ghost.getFrameCount(), 2);
  EXPECT_GE(mega.getFrameCount(), 2);
  EXPECT_GE(mega.getWidth(), ghost.getWidth());
  EXPECT_GT(mega.getHeight(), ghost.getHeight());
  EXPECT_GT(mega.getWidth() * mega.getHeight(), ghost.getWidth() * ghost.getHeight());
  EXPECT_NE(ghost.getColor(), mega.getColor());
}

TEST_F(SpriteFiles, RuinsAreThreeSteadyGreyObstaclesBiggerThanThePlayer) {
  const qf::Sprite &player = sprite("player");
  std::set<std::string> pictures;
  for (const char *label : {"ruins1", "ruins2", "ruins3"}) {
    SCOPED_TRACE(label);
    const qf::Sprite &s = sprite(label);
    // Ruins advance a frame on every step: a second frame would flicker.
    EXPECT_EQ(1, s.getFrameCount());
    EXPECT_TRUE(s.getColor() == qf::WHITE || s.getColor() == qf::YELLOW);
    EXPECT_GT(s.getWidth(), player.getWidth());
    EXPECT_GT(s.getHeight(), player.getHeight());
    pictures.insert(s.getFrame(0).getString());
  }
  EXPECT_EQ(3u, pictures.size());
}

TEST_F(SpriteFiles, BulletIsOneOrTwoCells) {
  const qf::Sprite &bullet = sprite("bullet");
  EXPECT_GE(bullet.getWidth() * bullet.getHeight(), 1);
  EXPECT_LE(bullet.getWidth() * bullet.getHeight(), 2);
}
