// Coin room: walk the @ around a walled room with the arrow keys or W A S D
// and pick up every coin. Escape ends the game.

#include <quillfen/quillfen.h>

namespace {

// The room, row by row: walls (#), coins ($) and where the hero starts (@).
const char *const ROOM[] = {
    "############################################################",
    "#                     #                                    #",
    "#   $                 #              $             $       #",
    "#        #######      #                                    #",
    "#              #      ######      #########                #",
    "#      $       #                  #       #       ######   #",
    "#              #          @       #   $   #       #    #   #",
    "#####     ######                  ###  ####       #  $ #   #",
    "#                   $                             #        #",
    "#     $                     ########                       #",
    "#                           #      #    $              $   #",
    "#            ########       #  $                           #",
    "#                                           #######        #",
    "#    $                  $                                  #",
    "############################################################",
};
// Where the room's top-left cell is drawn: below the score, in the middle.
const int ROOM_LEFT = 10;
const int ROOM_TOP = 5;

// Cells a held key walks per step of the loop, across and up or down.
const float ACROSS_SPEED = 0.5f;
const float UPDOWN_SPEED = 0.25f;

// Passes the hint shows at the start: five seconds.
const int HINT_PASSES = 150;

// One cell of the room: a wall (hard, so the hero cannot enter it) or a coin
// (soft, so the hero walks onto it and both are told of the collision).
class Tile : public qf::Object {
public:
  Tile(qf::Position where, char glyph) : glyph(glyph) {
    setType(glyph == '$' ? "Coin" : "Wall");
    setSolidness(glyph == '$' ? qf::SOFT : qf::HARD);
    setPosition(where);
  }

  void draw() override {
    const qf::Color color = glyph == '$' ? qf::YELLOW : qf::BLUE;
    qf::GraphicsManager::getInstance().drawCh(getPosition(), glyph, color);
  }

private:
  char glyph;
};

// The hero: walks while an arrow key or W A S D is held, picks up coins.
class Hero : public qf::Object {
public:
  explicit Hero(qf::Position where) {
    setType("Hero");
    setPosition(where);
    registerInterest(qf::KEYBOARD_EVENT);
  }

  void draw() override { qf::GraphicsManager::getInstance().drawCh(getPosition(), '@', qf::WHITE); }

  int eventHandler(const qf::Event *p_event) override {
    if (const auto *p_keyboard = qf::eventAs<qf::EventKeyboard>(p_event))
      return steer(p_keyboard);
    if (const auto *p_collision = qf::eventAs<qf::EventCollision>(p_event))
      return pickUp(p_collision);
    return 0;
  }

private:
  // A held key sets the velocity, a released one clears it; the world moves
  // the hero by its velocity, and walls refuse the move.
  int steer(const qf::EventKeyboard *p_keyboard) {
    const bool held = p_keyboard->getKeyboardAction() != qf::KEY_RELEASED;
    switch (p_keyboard->getKey()) {
    case qf::KEY_LEFT_ARROW:
    case qf::KEY_A:
      setXVelocity(held ? -ACROSS_SPEED : 0);
      return 1;
    case qf::KEY_RIGHT_ARROW:
    case qf::KEY_D:
      setXVelocity(held ? ACROSS_SPEED : 0);
      return 1;
    case qf::KEY_UP_ARROW:
    case qf::KEY_W:
      setYVelocity(held ? -UPDOWN_SPEED : 0);
      return 1;
    case qf::KEY_DOWN_ARROW:
    case qf::KEY_S:
      setYVelocity(held ? UPDOWN_SPEED : 0);
      return 1;
    case qf::KEY_ESCAPE:
      qf::GameManager::getInstance().setGameOver();
      return 1;
    default:
      return 0;
    }
  }

  // Walking onto a coin picks it up: the coin goes, the score display counts
  // one more and the coin sound plays.
  int pickUp(const qf::EventCollision *p_collision) {
    qf::Object *p_coin = p_collision->getObject2();
    if (p_coin->getType() != "Coin")
      return 0;
    qf::WorldManager::getInstance().markForDelete(p_coin);
    const qf::EventView one_more("Coins", 1, true);
    qf::WorldManager::getInstance().onEvent(&one_more);
    qf::ResourceManager::getInstance().playSound("coin");
    return 1;
  }
};

// A line along the bottom of the screen telling the keys; it goes when its
// timer fires.
class Hint : public qf::TextView {
public:
  Hint() : qf::TextView("Arrow keys or W A S D walk, Escape ends the game", qf::BOTTOM_CENTER) {
    setType("Hint");
    setColor(qf::CYAN);
    showing.start(HINT_PASSES);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventTimer>(p_event) == nullptr)
      return 0;
    qf::WorldManager::getInstance().markForDelete(this);
    return 1;
  }

private:
  qf::Timer showing{this};
};

} // namespace

// Loads the coin sound and fills the world: the room's walls and coins, the
// hero, the score display and the hint.
void buildRoom() {
  qf::ResourceManager::getInstance().findDataFolder({"sounds"});
  qf::ResourceManager::getInstance().loadSound("sounds/coin.wav", "coin");
  int row = ROOM_TOP;
  for (const char *line : ROOM) {
    for (int column = 0; line[column] != '\0'; column++) {
      const qf::Position where(ROOM_LEFT + column, row);
      if (line[column] == '@')
        new Hero(where);
      else if (line[column] != ' ')
        new Tile(where, line[column]);
    }
    row++;
  }
  qf::ViewObject *p_score = new qf::ViewObject;
  p_score->setViewString("Coins");
  p_score->setLocation(qf::TOP_LEFT);
  new Hint;
}

int main(int argc, char **argv) {
  const int status = qf::applyCommandLine(argc, argv, {"coin-room", "1.0", ""});
  if (status >= 0)
    return status;
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  if (game_manager.startUp() != 0) {
    game_manager.shutDown();
    return game_manager.getExitStatus();
  }
  buildRoom();
  game_manager.run();
  game_manager.shutDown();
  return game_manager.getExitStatus();
}
