// Bat cave: lead the explorer through a cave twice as wide and twice as high
// as the window, past the bats, to the exit at the far end. Arrow keys or
// W A S D walk; a bat that touches the explorer ends the game, three seconds
// after it shows how the run ended. A title screen, REXPaint art, comes
// first; any key leaves it for the cave.

#include <string>

#include <quillfen/quillfen.h>

// Makes the cave and fills it (below); the title screen calls it.
void buildCave();

namespace {

// The cave, in cells; the window shows an 80 by 24 part of it.
const int CAVE_WIDTH = 160;
const int CAVE_HEIGHT = 48;

// The rock walls across the cave: the column of each and the first row of
// the gap in it.
const struct {
  int x;
  int gap;
} WALLS[] = {{40, 10}, {80, 31}, {120, 19}};
// Rows of the gap in each wall.
const int GAP_ROWS = 9;

// Where the bats start; each flies right, then back, then right again.
const qf::Position BATS[] = {{25, 13},  {62, 8},   {70, 34}, {95, 40},
                             {105, 22}, {130, 12}, {128, 33}};

// Passes of the loop a bat flies one way before it turns.
const int BAT_PATROL = 60;
// Steps the explorer rests between two cells of walking.
const int WALK_REST = 2;
// Seconds the end screen shows before the game ends, and the loop's passes
// in a second.
const int END_SECONDS = 3;
const int PASSES_PER_SECOND = 30;

// Which way each key walks the explorer.
const struct {
  qf::Key key;
  int dx;
  int dy;
} WALKS[] = {
    {qf::KEY_LEFT_ARROW, -1, 0}, {qf::KEY_A, -1, 0}, {qf::KEY_RIGHT_ARROW, 1, 0}, {qf::KEY_D, 1, 0},
    {qf::KEY_UP_ARROW, 0, -1},   {qf::KEY_W, 0, -1}, {qf::KEY_DOWN_ARROW, 0, 1},  {qf::KEY_S, 0, 1},
};

// The sprites, each loaded from sprites/<label>.txt under its label.
const char *const SPRITES[] = {"explorer", "bat", "rock", "exit", "gameover", "escaped"};

// The title screen's picture, REXPaint art loaded like any sprite file.
const char *const TITLE_ART = "sprites/title.xp";

// An object drawn with one of the cave's sprites, centred on its position;
// its box is the sprite's size.
class Figure : public qf::Object {
public:
  Figure(const std::string &type, const char *sprite, qf::Position where) {
    setType(type);
    setSprite(qf::ResourceManager::getInstance().getSprite(sprite));
    setPosition(where);
  }
};

// A rock: hard, so the explorer cannot walk through it.
class Rock : public Figure {
public:
  explicit Rock(qf::Position where) : Figure("Rock", "rock", where) {}
};

// The way out: soft, so the explorer walks into it. Its arrow blinks.
class Exit : public Figure {
public:
  explicit Exit(qf::Position where) : Figure("Exit", "exit", where) {
    setSolidness(qf::SOFT);
    setSpriteSlowdown(8);
  }
};

// A bat flaps its wings and flies back and forth. It is soft: it flies over
// rocks, and touching the explorer tells both of them.
class Bat : public Figure {
public:
  explicit Bat(qf::Position where) : Figure("Bat", "bat", where) {
    setSolidness(qf::SOFT);
    setSpriteSlowdown(3);
    setXVelocity(0.5f);
    turn.start(BAT_PATROL, true);
  }

  // Turns round each time its timer fires.
  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventTimer>(p_event) == nullptr)
      return 0;
    setXVelocity(-getXVelocity());
    return 1;
  }

private:
  // Fires every BAT_PATROL passes for as long as the bat lives.
  qf::Timer turn{this};
};

// The end of a run: a picture in the middle of the screen.
class EndScreen : public Figure {
public:
  explicit EndScreen(const char *picture) : Figure("EndScreen", picture, viewCentre()) {
    setSolidness(qf::SPECTRAL);
    setAltitude(qf::MAX_ALTITUDE);
  }

private:
  // The world cell in the middle of the view.
  static qf::Position viewCentre() {
    const qf::Box view = qf::WorldManager::getInstance().getView();
    return qf::Position(view.getCorner().getX() + view.getHorizontal() / 2,
                        view.getCorner().getY() + view.getVertical() / 2);
  }
};

// A line at the bottom of the screen counting down the seconds left; the
// game ends when they run out.
class Countdown : public qf::TextView {
public:
  Countdown() : qf::TextView("", qf::BOTTOM_CENTER) {
    setType("Countdown");
    show();
    second.start(PASSES_PER_SECOND, true);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventTimer>(p_event) == nullptr)
      return 0;
    if (--seconds_left > 0) {
      show();
      return 1;
    }
    second.stop();
    qf::GameManager::getInstance().setGameOver();
    return 1;
  }

private:
  void show() { setText("The game ends in " + std::to_string(seconds_left)); }

  int seconds_left = END_SECONDS;
  // Fires once a second.
  qf::Timer second{this};
};

// The title screen's prompt: where it goes, and its colour. Its background
// is no colour at all, so the picture shows around the letters.
const qf::Position PROMPT_AT(40, 19);
const qf::Rgba PROMPT_COLOR(255, 224, 130);
// Passes the prompt shows, then as many it hides: half a second each.
const int PROMPT_BLINK = 15;

// The title screen fills the window with its picture, from its top-left
// corner, and blinks its prompt over it. The first key pressed leaves it
// for the cave.
class TitleScreen : public Figure {
public:
  TitleScreen() : Figure("TitleScreen", "title", qf::Position(0, 0)) {
    setSpriteCenter(false);
    setSolidness(qf::SPECTRAL);
    registerInterest(qf::KEYBOARD_EVENT);
  }

  void draw() override {
    Figure::draw();
    if (++shown % (2 * PROMPT_BLINK) < PROMPT_BLINK)
      qf::GraphicsManager::getInstance().drawString(PROMPT_AT, "\u25B6 press any key \u25C0",
                                                    qf::JUSTIFY_CENTER, PROMPT_COLOR, qf::NO_COLOR);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::KEYBOARD_EVENT)
      return 0;
    const auto *p_keyboard = static_cast<const qf::EventKeyboard *>(p_event);
    if (p_keyboard->getKeyboardAction() == qf::KEY_PRESSED && !left) {
      left = true;
      qf::WorldManager::getInstance().markForDelete(this);
      buildCave();
    }
    return 1;
  }

private:
  bool left = false;
  int shown = 0;
};

// The explorer walks a cell at a time while a key is held, its legs moving;
// the view follows it. A bat ends the run, and so does the exit.
class Explorer : public Figure {
public:
  explicit Explorer(qf::Position where) : Figure("Explorer", "explorer", where) {
    setSpriteSlowdown(4);
    registerInterest(qf::KEYBOARD_EVENT);
    registerInterest(qf::STEP_EVENT);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (qf::eventAs<qf::EventStep>(p_event) != nullptr) {
      if (rest > 0)
        rest--;
      return 1;
    }
    if (const auto *p_keyboard = qf::eventAs<qf::EventKeyboard>(p_event)) {
      if (p_keyboard->getKeyboardAction() == qf::KEY_DOWN)
        walk(p_keyboard->getKey());
      return 1;
    }
    if (const auto *p_collision = qf::eventAs<qf::EventCollision>(p_event)) {
      // Either side may have moved: the other object is the one that is not
      // this explorer.
      qf::Object *p_other =
          p_collision->getObject1() == this ? p_collision->getObject2() : p_collision->getObject1();
      if (p_other->getType() == "Bat")
        end("gameover");
      if (p_other->getType() == "Exit")
        end("escaped");
      return 1;
    }
    return 0;
  }

private:
  // Takes one cell's step the way the key points, unless still resting.
  void walk(qf::Key key) {
    if (rest > 0)
      return;
    for (const auto &step : WALKS) {
      if (step.key != key)
        continue;
      const qf::Position here = getPosition();
      const qf::Position to(here.getX() + step.dx, here.getY() + step.dy);
      qf::WorldManager::getInstance().moveObject(this, to);
      rest = WALK_REST;
    }
  }

  // Leaves the cave, once, and shows the end screen and the countdown to
  // the end of the game.
  void end(const char *picture) {
    if (ended)
      return;
    ended = true;
    qf::LogManager::getInstance().writeLog("Explorer::end(): the run ends with '%s'", picture);
    qf::WorldManager::getInstance().markForDelete(this);
    new EndScreen(picture);
    new Countdown;
  }

  int rest = 0;
  bool ended = false;
};

} // namespace

// Loads the sprites; false if one of them cannot be loaded (the log says why).
bool loadSprites() {
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // The working folder, the program's folder or where the game was installed.
  resources.findDataFolder({"sprites"});
  for (const char *label : SPRITES) {
    const std::string file = std::string("sprites/") + label + ".txt";
    if (resources.loadSprite(file, label) != 0)
      return false;
  }
  return resources.loadSprite(TITLE_ART, "title") == 0;
}

// Shows the title screen; the cave is built when it is left.
void showTitle() { new TitleScreen(); }

// Makes the cave larger than the window and fills it: rock all around, the
// rock walls with their gaps, the bats, the exit and the explorer, whom the
// view follows.
void buildCave() {
  qf::WorldManager &world_manager = qf::WorldManager::getInstance();
  world_manager.setBoundary(qf::Box(qf::Position(0, 0), CAVE_WIDTH, CAVE_HEIGHT));
  for (int x = 3; x < CAVE_WIDTH; x += 6) {
    new Rock(qf::Position(x, 1));
    new Rock(qf::Position(x, CAVE_HEIGHT - 2));
  }
  for (int y = 4; y < CAVE_HEIGHT - 3; y += 3) {
    new Rock(qf::Position(3, y));
    new Rock(qf::Position(CAVE_WIDTH - 4, y));
    for (const auto &wall : WALLS)
      if (y < wall.gap || y >= wall.gap + GAP_ROWS)
        new Rock(qf::Position(wall.x, y));
  }
  for (const qf::Position &where : BATS)
    new Bat(where);
  new Exit(qf::Position(CAVE_WIDTH - 12, CAVE_HEIGHT / 2));
  Explorer *p_explorer = new Explorer(qf::Position(10, CAVE_HEIGHT / 2));
  world_manager.setViewFollowing(p_explorer);
}

int main(int argc, char **argv) {
  const int status = qf::applyCommandLine(argc, argv, {"bat-cave", "1.0", ""});
  if (status >= 0)
    return status;
  qf::GameManager &game_manager = qf::GameManager::getInstance();
  if (game_manager.startUp() != 0) {
    game_manager.shutDown();
    return game_manager.getExitStatus();
  }
  // Every line reaches the log file at once, so a crash loses none of them.
  qf::LogManager::getInstance().setFlush(true);
  const bool loaded = loadSprites();
  if (loaded) {
    showTitle();
    game_manager.run();
  }
  game_manager.shutDown();
  return loaded ? game_manager.getExitStatus() : 1;
}
