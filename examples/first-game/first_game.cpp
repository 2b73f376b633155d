// A first game: move the @ with the arrow keys and catch the stars.

#include <cstdlib>

#include <quillfen/quillfen.h>

namespace {

// A star somewhere below the score; soft, so the player can step onto it.
class Star : public qf::Object {
public:
  Star() {
    setType("Star");
    setSolidness(qf::SOFT);
    const qf::Box view = qf::WorldManager::getInstance().getView();
    const int x = std::rand() % view.getHorizontal();
    const int y = 3 + std::rand() % (view.getVertical() - 3);
    setPosition(qf::Position(x, y));
  }

  void draw() override {
    qf::GraphicsManager::getInstance().drawCh(getPosition(), '*', qf::YELLOW);
  }
};

// The player: one cell per key press. Catching a star scores a point and
// brings the next star.
class Player : public qf::Object {
public:
  Player() {
    setType("Player");
    setPosition(qf::Position(40, 12));
    registerInterest(qf::KEYBOARD_EVENT);
  }

  void draw() override { qf::GraphicsManager::getInstance().drawCh(getPosition(), '@', qf::WHITE); }

  int eventHandler(const qf::Event *p_event) override {
    if (const auto *p_collision = qf::eventAs<qf::EventCollision>(p_event)) {
      qf::WorldManager::getInstance().markForDelete(p_collision->getObject2());
      new Star;
      const qf::EventView one_more("Stars", 1, true);
      qf::WorldManager::getInstance().onEvent(&one_more);
      return 1;
    }
    const auto *p_keyboard = qf::eventAs<qf::EventKeyboard>(p_event);
    if (p_keyboard == nullptr || p_keyboard->getKeyboardAction() != qf::KEY_PRESSED)
      return 0;
    qf::Position to = getPosition();
    if (p_keyboard->getKey() == qf::KEY_LEFT_ARROW)
      to.setX(to.getX() - 1);
    if (p_keyboard->getKey() == qf::KEY_RIGHT_ARROW)
      to.setX(to.getX() + 1);
    if (p_keyboard->getKey() == qf::KEY_UP_ARROW)
      to.setY(to.getY() - 1);
    if (p_keyboard->getKey() == qf::KEY_DOWN_ARROW)
      to.setY(to.getY() + 1);
    // Stay on the screen: move only to a cell inside the view.
    if (qf::boxesOverlap(qf::Box(to, 1, 1), qf::WorldManager::getInstance().getView()))
      qf::WorldManager::getInstance().moveObject(this, to);
    return 1;
  }
};

} // namespace

// The player, the first star and the score display.
void startGame() {
  new Player;
  new Star;
  qf::ViewObject *p_score = new qf::ViewObject;
  p_score->setViewString("Stars");
  p_score->setLocation(qf::TOP_LEFT);
}

int main(int argc, char **argv) {
  const int status = qf::applyCommandLine(argc, argv, {"first-game", "1.0", ""});
  if (status >= 0)
    return status;
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  if (game_manager.startUp() != 0) {
    game_manager.shutDown();
    return game_manager.getExitStatus();
  }
  startGame();
  game_manager.run();
  game_manager.shutDown();
  return game_manager.getExitStatus();
}
