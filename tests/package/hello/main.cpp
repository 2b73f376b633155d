// A game written outside the engine's repository, as any user of the engine
// writes one: it opens the window, greets in the middle of it for a second
// with a sprite of its own data, and ends by itself. It takes the engine's
// command line. Exit status 0 when the engine started and the greeting was
// found.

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
    setSprite(qf::ResourceManager::getInstance().getSprite("greeting"));
    registerInterest(qf::STEP_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    if (++passes >= PASSES)
      qf::GameManager::getInstance().setGameOver();
    return 1;
  }

private:
  int passes = 0;
};

} // namespace

int main(int argc, char **argv) {
  const int status = qf::applyCommandLine(argc, argv, {"hello", "1.0", ""});
  if (status >= 0)
    return status;
  qf::GameManager &game = qf::GameManager::getInstance();
  if (game.startUp() != 0) {
    game.shutDown();
    return 1;
  }
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  const bool found = resources.findDataFolder({"sprites"}) == 0 &&
                     resources.loadSprite("sprites/greeting.txt", "greeting") == 0;
  if (found) {
    new Greeting;
    game.run();
  }
  game.shutDown();
  return found ? game.getExitStatus() : 1;
}
