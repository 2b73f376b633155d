// A game written outside the engine's repository, as any user of the engine
// writes one: it opens the window, greets in the middle of it for a second
// and ends by itself. Exit status 0 when the engine started.

#include <quillfen/quillfen.h>

namespace {

const int PASSES = 30;

// The greeting: drawn each pass; ends the game after PASSES passes.
class Greeting : public qf::Object {
public:
  Greeting() {
    setType("Greeting");
    setSolidness(qf::SPECTRAL);
    qf::WorldManager &world = qf::WorldManager::getInstance();
    const qf::Box view = world.getView();
    setPosition(qf::Position(view.getCorner().getX() + view.getHorizontal() / 2,
                             view.getCorner().getY() + view.getVertical() / 2));
    registerInterest(qf::STEP_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    if (++passes >= PASSES)
      qf::GameManager::getInstance().setGameOver();
    return 1;
  }

  void draw() override {
    qf::GraphicsManager::getInstance().drawString(getPosition(), "Hello from outside",
                                                  qf::JUSTIFY_CENTER, qf::GREEN);
  }

private:
  int passes = 0;
};

} // namespace

int main() {
  qf::GameManager &game = qf::GameManager::getInstance();
  if (game.startUp() != 0) {
    game.shutDown();
    return 1;
  }
  new Greeting;
  game.run();
  game.shutDown();
  return 0;
}
