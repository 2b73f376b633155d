#include "quillfen/core/Splash.h"

#include <algorithm>
#include <cstring>

#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/internal/SplashQuillfen.h"
#include "quillfen/resources/Frame.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/ObjectList.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

const int NAME_WIDTH = 47;
const int NAME_HEIGHT = 8;

// Steps the name slides before it stops, and how long it stays after that.
const int NAME_SLIDE_STEPS = 15;
const int NAME_STAY_STEPS = 75;

// The velocity would carry the name in 15 steps from beyond the right edge
// to this many columns left of the view's centre; it is stopped one step
// short of that.
const int NAME_TRAVEL_PAST_CENTRE = 12;

// Where the emblem settles, from the name's position: one column past the
// name's last one and a row lower, at the end of its underline.
const int EMBLEM_DX = 24;
const int EMBLEM_DY = 1;

// The name leaning forward, as it slides in, underlined.
const char *const NAME_SLANTED[NAME_HEIGHT] = {
    R"()",
    R"(    ____                __  __  ___)",
    R"(   / __ \          _   / / / / / _/)",
    R"(  / / / / __  __  (_) / / / / / /_ ___    ____)",
    R"( / / / / / / / / / / / / / / / _/ / _ \  / __ \)",
    R"(/ /_/ / / /_/ / / / / / / / / /  /  __/ / / / /)",
    R"(\___\_\ \__,_/ /_/ /_/ /_/ /_/   \___/ /_/ /_/)",
    R"(______________________________________________)",
};

// The name standing upright, at rest, underlined. The letters keep clear of
// the last five columns over the underline: the emblem settles there, at the
// end of the line.
const char *const NAME_UPRIGHT[NAME_HEIGHT] = {
    R"()",
    R"(  ___               _ _   __)",
    R"( / _ \           _ | | | / _|)",
    R"(| | | |  _   _  (_)| | || |_   ___  _ __)",
    R"(| | | | | | | | | || | ||  _| / _ \| '_ \)",
    R"(| |_| | | |_| | | || | || |  |  __/| | | |)",
    R"( \__\_\  \__,_| |_||_|_||_|   \___||_| |_|)",
    R"(______________________________________________)",
};

// Every object of the splash still in the world.
ObjectList splashObjects() {
  ObjectList found;
  const ObjectList all = WorldManager::getInstance().getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next()) {
    Object *p_o = li.currentObject();
    if (dynamic_cast<Splash *>(p_o) != nullptr || dynamic_cast<SplashQuillfen *>(p_o) != nullptr)
      found.insert(p_o);
  }
  return found;
}

// Splash objects left when something else ended the loop would go on into
// the game's own loop (the emblem ending it): they are stilled and deleted by
// the world's next update.
void retireLeftovers() {
  const ObjectList left = splashObjects();
  ObjectListIterator li(&left);
  for (li.first(); !li.isDone(); li.next()) {
    li.currentObject()->setActive(false);
    WorldManager::getInstance().markForDelete(li.currentObject());
  }
}

} // namespace

int splash() {
  LogManager &log = LogManager::getInstance();
  log.writeLog(10, "splash(): Started.");
  if (!GameManager::getInstance().isStarted()) {
    log.writeLog("splash(): Error! Cannot run splash screen until game manger is started.");
    return -1;
  }
  new Splash(); // the world owns it
  GameManager::getInstance().run();
  retireLeftovers();
  log.writeLog(10, "splash(): Finished.");
  return 0;
}

std::unique_ptr<Sprite> buildSprite(const std::string &label, Color color, int width, int height,
                                    std::initializer_list<const char *const *> frames) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  auto p_sprite = std::make_unique<Sprite>(static_cast<int>(frames.size()));
  p_sprite->setLabel(label);
  p_sprite->setColor(color);
  p_sprite->setWidth(width);
  p_sprite->setHeight(height);
  const std::size_t columns = static_cast<std::size_t>(width);
  for (const char *const *rows : frames) {
    std::string cells;
    cells.reserve(columns * static_cast<std::size_t>(height));
    for (int y = 0; y < height; y++) {
      std::string row(rows[y], std::min(std::strlen(rows[y]), columns));
      row.resize(columns, ' ');
      cells += row;
    }
    p_sprite->addFrame(Frame(width, height, cells));
  }
  return p_sprite;
}

Splash::Splash()
    : p_lettering(
          buildSprite("splash", GREEN, NAME_WIDTH, NAME_HEIGHT, {NAME_SLANTED, NAME_UPRIGHT})),
      countdown(NAME_SLIDE_STEPS), ended(false) {
  setSprite(p_lettering.get());
  setSpriteSlowdown(0);
  setType("Splash");
  setSolidness(SPECTRAL);

  // Just beyond the right edge of the view, centred vertically.
  const Box view = WorldManager::getInstance().getView();
  const int half_width = getBox().getHorizontal() / 2;
  const long long vx = view.getCorner().getX();
  const long long vy = view.getCorner().getY();
  setPosition(Position(clampToInt(vx + view.getHorizontal() + half_width),
                       clampToInt(vy + view.getVertical() / 2)));

  const long long travel =
      static_cast<long long>(view.getHorizontal() / 2) + half_width + NAME_TRAVEL_PAST_CENTRE;
  setXVelocity(-static_cast<float>(travel) / static_cast<float>(NAME_SLIDE_STEPS));

  registerInterest(STEP_EVENT);
  registerInterest(KEYBOARD_EVENT);
}

Splash::~Splash() = default;

int Splash::eventHandler(const Event *p_event) {
  const std::string type = p_event->getType();
  if (type == KEYBOARD_EVENT) {
    ended = true;
    GameManager::getInstance().setGameOver();
    WorldManager::getInstance().markForDelete(this);
  }
  if (type != STEP_EVENT)
    return 0;

  countdown--;
  if (countdown == 0)
    arrive();
  if (countdown == -NAME_STAY_STEPS)
    WorldManager::getInstance().markForDelete(this);
  return 1;
}

void Splash::arrive() {
  setSpriteIndex(1);
  setXVelocity(0);
  if (ended)
    return;
  const Position at = getPosition();
  new SplashQuillfen(addClamped(at.getX(), EMBLEM_DX),
                     addClamped(at.getY(), EMBLEM_DY)); // the world owns it
}

} // namespace qf
