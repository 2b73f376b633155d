#include "quillfen/core/internal/SplashQuillfen.h"

#include "quillfen/core/GameManager.h"
#include "quillfen/core/Splash.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/world/Box.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/WorldManager.h"

namespace qf {

namespace {

const int FLYING_WIDTH = 11;
const int FLYING_HEIGHT = 7;
const int LANDED_WIDTH = 9;
const int LANDED_HEIGHT = 6;

// Rows below the view's bottom edge where the rise starts.
const int START_BELOW_VIEW = 6;

// Steps the rise takes, and when the quill lands and leaves after that.
const int RISE_STEPS = 30;
const int LAND_AT = -15;
const int LEAVE_AT = -45;

// Draws between wing beats.
const int WING_BEAT_SLOWDOWN = 2;

// clang-format off

// The quill in flight, its outer barbs raised like wings. The first and last
// columns stay empty, so the quill never touches the name beside it.
const char *const WINGS_UP[FLYING_HEIGHT] = {
    R"( \   |   /)",
    R"(  \ \|/ /)",
    R"(   \\|//)",
    R"(   \\|//)",
    R"(    \|/)",
    R"(     |)",
    R"(     |)",
};

// The quill in flight, its outer barbs level.
const char *const WINGS_LEVEL[FLYING_HEIGHT] = {
    R"(     |)",
    R"(    \|/)",
    R"( __\\|//__)",
    R"(   \\|//)",
    R"(    \|/)",
    R"(     |)",
    R"(     |)",
};

// The quill at rest, outer barbs lowered, its point at the end of the line
// it has drawn under the name.
const char *const LANDED[LANDED_HEIGHT] = {
    R"(    |)",
    R"(   \|/)",
    R"(  /\|/\)",
    R"( / \|/ \)",
    R"(    |)",
    R"(____|)",
};

// clang-format on

} // namespace

SplashQuillfen::SplashQuillfen(int x, int y)
    : p_picture(buildSprite("splash-quillfen", BLUE, FLYING_WIDTH, FLYING_HEIGHT,
                            {WINGS_UP, WINGS_LEVEL})),
      destination(x, y), countdown(RISE_STEPS) {
  setSprite(p_picture.get());
  setSpriteSlowdown(WING_BEAT_SLOWDOWN);
  setType("SplashQuillfen");
  setSolidness(SPECTRAL);

  // Below the view, in the destination's column, rising to its row in about
  // RISE_STEPS steps.
  const Box view = WorldManager::getInstance().getView();
  const int start_y = clampToInt(static_cast<long long>(view.getCorner().getY()) +
                                 view.getVertical() + START_BELOW_VIEW);
  setPosition(Position(x, start_y));
  const long long rise = static_cast<long long>(start_y) - y;
  setYVelocity(static_cast<float>(rise) * -1.0f / static_cast<float>(RISE_STEPS));

  registerInterest(STEP_EVENT);
  registerInterest(KEYBOARD_EVENT);
}

SplashQuillfen::~SplashQuillfen() = default;

int SplashQuillfen::eventHandler(const Event *p_event) {
  const std::string type = p_event->getType();
  if (type == KEYBOARD_EVENT) {
    GameManager::getInstance().setGameOver();
    WorldManager::getInstance().markForDelete(this);
    return 1;
  }
  if (type != STEP_EVENT)
    return 0;

  countdown--;
  if (countdown <= 0 && getPosition().getY() <= destination.getY())
    setYVelocity(0);
  if (countdown == LAND_AT)
    land();
  if (countdown == LEAVE_AT) {
    GameManager::getInstance().setGameOver();
    WorldManager::getInstance().markForDelete(this);
  }
  return 1;
}

Position SplashQuillfen::getDestination() const { return destination; }

void SplashQuillfen::land() {
  std::unique_ptr<Sprite> p_landed =
      buildSprite("splash-quillfen-landed", GREEN, LANDED_WIDTH, LANDED_HEIGHT, {LANDED});
  setSprite(p_landed.get());
  p_picture = std::move(p_landed); // the flying quill is deleted here
  const Position at = getPosition();
  setPosition(Position(addClamped(at.getX(), -1), at.getY()));
}

} // namespace qf
