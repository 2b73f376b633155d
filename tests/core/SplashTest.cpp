#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/GameManager.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/core/Splash.h>
#include <quillfen/core/internal/SplashQuillfen.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/world/Event.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/Object.h>
#include <quillfen/world/ObjectList.h>
#include <quillfen/world/WorldManager.h>

#include "support/ScratchDir.h"

namespace {

// What the world held of one splash object at some moment.
struct Sighting {
  bool present = false;
  qf::Position at;
  int frame = -1;
  int width = 0;
  int height = 0;
  qf::Color color = qf::WHITE;
};

// The state of the splash after one pass's update.
struct PassRecord {
  int pass = 0;
  Sighting name;
  Sighting emblem;
};

template <class T> T *findInWorld() {
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(true);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (auto *p_found = dynamic_cast<T *>(li.currentObject()))
      return p_found;
  return nullptr;
}

Sighting sight(const qf::Object *p_o) {
  Sighting s;
  if (p_o == nullptr)
    return s;
  s.present = true;
  s.at = p_o->getPosition();
  s.frame = p_o->getSpriteIndex();
  if (p_o->getSprite() != nullptr) {
    s.width = p_o->getSprite()->getWidth();
    s.height = p_o->getSprite()->getHeight();
    s.color = p_o->getSprite()->getColor();
  }
  return s;
}

// A heads-up-display object on the top layer, so the world draws it in every
// pass after the splash objects have moved; it writes down where they are.
// In a chosen pass its step handler presses a key, delivered through the
// input manager as a real key press would be; in another it ends the loop.
class SplashProbe : public qf::Object {
public:
  explicit SplashProbe(std::vector<PassRecord> &records) : records(records) {
    setType("SplashProbe");
    setSolidness(qf::SPECTRAL);
    setAltitude(qf::MAX_ALTITUDE);
    registerInterest(qf::STEP_EVENT);
  }

  bool isViewObject() const override { return true; }

  void draw() override {
    PassRecord record;
    record.pass = currentPass();
    record.name = sight(findInWorld<qf::Splash>());
    record.emblem = sight(findInWorld<qf::SplashQuillfen>());
    records.push_back(record);
  }

  int eventHandler(const qf::Event *p_event) override {
    if (p_event->getType() != qf::STEP_EVENT)
      return 0;
    if (currentPass() == key_pass) {
      qf::EventKeyboard key;
      key.setKey(qf::KEY_SPACE);
      key.setKeyboardAction(qf::KEY_PRESSED);
      qf::InputManager::getInstance().onEvent(&key);
    }
    if (currentPass() == game_over_pass)
      qf::GameManager::getInstance().setGameOver();
    return 1;
  }

  int key_pass = -1;
  int game_over_pass = -1;

private:
  // Passes counted from 1: the step count is the number completed before.
  static int currentPass() { return qf::GameManager::getInstance().getStepCount() + 1; }

  std::vector<PassRecord> &records;
};

// A headless engine in a scratch folder, with an 80 by 24 view at (0, 0)
// (headless start-up leaves it 0 by 0) and no sleeping between passes.
class SplashTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir.writeFile("qf-config.txt", "headless:true,\n");
    ASSERT_EQ(0, game.startUp());
    qf::LogManager::getInstance().setFlush(true);
    qf::Config::getInstance().setFrameTime(0);
    world.setBoundary(qf::Box(qf::Position(0, 0), 80, 24));
    world.setView(qf::Box(qf::Position(0, 0), 80, 24));
  }

  void TearDown() override {
    if (game.isStarted())
      game.shutDown();
  }

  qftest::ScratchDir dir;
  qf::GameManager &game = qf::GameManager::getInstance();
  qf::WorldManager &world = qf::WorldManager::getInstance();
};

} // namespace

namespace {

// The splash objects left in the world, active or not.
int splashObjectsInWorld(bool inactive) {
  int count = 0;
  const qf::ObjectList all = qf::WorldManager::getInstance().getAllObjects(inactive);
  qf::ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    if (dynamic_cast<qf::Splash *>(li.currentObject()) != nullptr ||
        dynamic_cast<qf::SplashQuillfen *>(li.currentObject()) != nullptr)
      count++;
  return count;
}

// Rows the emblem has risen after n updates at 17/30 of a row per update,
// counted exactly (n < 30 keeps clear of the whole-number tie at 30).
int risenAfter(int updates) { return updates * 17 / 30; }

} // namespace

TEST_F(SplashTest, NameSlidesInStopsAndTheEmblemRisesLandsAndEndsTheSplash) {
  std::vector<PassRecord> records;
  new SplashProbe(records);
  ASSERT_EQ(0, qf::splash());

  // The loop ran exactly 90 passes.
  ASSERT_EQ(90u, records.size());
  EXPECT_EQ(90, game.getStepCount());

  for (const PassRecord &r : records) {
    SCOPED_TRACE("pass " + std::to_string(r.pass));
    if (r.pass == 90) { // both deleted in that pass's update, so not drawn
      EXPECT_FALSE(r.name.present);
      EXPECT_FALSE(r.emblem.present);
      continue;
    }
    ASSERT_TRUE(r.name.present);
    // Five columns left in each of the first 14 updates, then still at 33.
    EXPECT_EQ(r.pass < 15 ? 103 - 5 * r.pass : 33, r.name.at.getX());
    EXPECT_EQ(12, r.name.at.getY());
    EXPECT_EQ(r.pass < 15 ? 0 : 1, r.name.frame);

    // The emblem is brought in by the name's stop in pass 15.
    EXPECT_EQ(r.pass >= 15, r.emblem.present);
    if (!r.emblem.present)
      continue;
    EXPECT_EQ(r.pass < 60 ? 57 : 56, r.emblem.at.getX());
    const int updates = r.pass - 14; // it moves from pass 15's update on
    if (r.pass < 44)
      EXPECT_EQ(30 - risenAfter(updates), r.emblem.at.getY());
    else if (r.pass == 44) // 30 updates make 17 rows exactly, up to rounding
      EXPECT_TRUE(r.emblem.at.getY() == 13 || r.emblem.at.getY() == 14) << r.emblem.at.getY();
    else
      EXPECT_EQ(13, r.emblem.at.getY());
    // In flight until it lands in pass 60.
    EXPECT_EQ(r.pass < 60 ? 11 : 9, r.emblem.width);
    EXPECT_EQ(r.pass < 60 ? 7 : 6, r.emblem.height);
    EXPECT_EQ(r.pass < 60 ? qf::BLUE : qf::GREEN, r.emblem.color);
  }

  EXPECT_EQ(0, splashObjectsInWorld(true));
  EXPECT_TRUE(game.getGameOver());
}

// A key press ends the splash after the pass it came in, whatever the splash
// was doing; from pass 15 on (the pass in which the name stops) no emblem is
// left behind in the world to carry on into the game's own loop.
TEST_F(SplashTest, AnyKeyEndsTheSplashAfterThatPassAndLeavesNothingBehind) {
  for (int key_pass : {1, 3, 14, 15, 16, 30, 60, 89}) {
    SCOPED_TRACE("key in pass " + std::to_string(key_pass));
    std::vector<PassRecord> records;
    auto *p_probe = new SplashProbe(records);
    p_probe->key_pass = key_pass;
    ASSERT_EQ(0, qf::splash());

    ASSERT_EQ(static_cast<std::size_t>(key_pass), records.size());
    EXPECT_EQ(key_pass, game.getStepCount());
    // Gone in the update of the key's pass: not drawn in it.
    EXPECT_FALSE(records.back().name.present);
    EXPECT_FALSE(records.back().emblem.present);
    bool emblem_seen = false;
    for (const PassRecord &r : records)
      emblem_seen = emblem_seen || r.emblem.present;
    EXPECT_EQ(key_pass > 15, emblem_seen);
    EXPECT_EQ(0, splashObjectsInWorld(true));

    world.markForDelete(p_probe);
    world.update();
  }
}

TEST_F(SplashTest, KeyInPassThreeEndsItWithTheNameDeletedAndNoEmblem) {
  std::vector<PassRecord> records;
  auto *p_probe = new SplashProbe(records);
  p_probe->key_pass = 3;
  ASSERT_EQ(0, qf::splash());

  ASSERT_EQ(3u, records.size());
  EXPECT_TRUE(records[0].name.present);
  EXPECT_TRUE(records[1].name.present);
  EXPECT_EQ(93, records[1].name.at.getX());
  EXPECT_FALSE(records[2].name.present);
  for (const PassRecord &r : records)
    EXPECT_FALSE(r.emblem.present);
  EXPECT_TRUE(game.getGameOver());
}

// Should something else end the loop while the splash is still on, its
// objects must not go on into the game's loop: the emblem would end it.
TEST_F(SplashTest, SplashObjectsLeftWhenSomethingElseEndsTheLoopAreStilledAndRemoved) {
  std::vector<PassRecord> records;
  auto *p_probe = new SplashProbe(records);
  p_probe->game_over_pass = 20;
  ASSERT_EQ(0, qf::splash());
  ASSERT_EQ(20u, records.size());
  ASSERT_TRUE(records.back().emblem.present);

  EXPECT_EQ(0, splashObjectsInWorld(false)); // none active
  world.update();
  EXPECT_EQ(0, splashObjectsInWorld(true)); // and gone after the next update

  // The game's loop then runs until the game itself ends it.
  p_probe->game_over_pass = 120;
  game.run();
  EXPECT_EQ(120, game.getStepCount());
}

TEST(SplashBeforeStart, RefusesWithTheErrorLineAndRunsNoLoop) {
  qftest::ScratchDir dir;
  ASSERT_EQ(0, qf::LogManager::getInstance().startUp());
  qf::LogManager::getInstance().setFlush(true);
  qf::WorldManager &world = qf::WorldManager::getInstance();
  ASSERT_EQ(0, world.startUp());
  std::vector<PassRecord> records;
  auto *p_probe = new SplashProbe(records);

  EXPECT_EQ(-1, qf::splash());

  EXPECT_TRUE(
      qftest::logHas("splash(): Error! Cannot run splash screen until game manger is started."));
  EXPECT_TRUE(records.empty());                       // no pass was run
  EXPECT_EQ(1, world.getAllObjects(true).getCount()); // the probe alone
  EXPECT_EQ(p_probe, findInWorld<SplashProbe>());
  world.shutDown();
  qf::LogManager::getInstance().shutDown();
}

namespace {

// A view to start the splash objects in, and where they must then be.
struct ViewCase {
  qf::Box view;
  qf::Position name_start;
  float name_velocity;
  int emblem_start_y;
};

} // namespace

// The name starts just beyond the right edge of the view, centred on it
// vertically, and moves left fast enough to pass the centre in 15 steps; the
// emblem starts six rows below the view and rises to its row in 30 steps.
TEST_F(SplashTest, BothStartOutsideTheViewWhereverTheViewIs) {
  const ViewCase cases[] = {
      {qf::Box(qf::Position(0, 0), 80, 24), qf::Position(103, 12), -5.0f, 30},
      {qf::Box(qf::Position(0, 0), 81, 25), qf::Position(104, 12), -5.0f, 31},
      {qf::Box(qf::Position(10, 5), 60, 20), qf::Position(93, 15), -65.0f / 15.0f, 31},
      {qf::Box(qf::Position(-40, -7), 80, 24), qf::Position(63, 5), -5.0f, 23},
  };
  for (const ViewCase &c : cases) {
    SCOPED_TRACE("view corner (" + std::to_string(c.view.getCorner().getX()) + "," +
                 std::to_string(c.view.getCorner().getY()) + ")");
    world.setView(c.view);
    auto *p_name = new qf::Splash();
    EXPECT_EQ(c.name_start, p_name->getPosition());
    EXPECT_FLOAT_EQ(c.name_velocity, p_name->getXVelocity());
    EXPECT_EQ(0.0f, p_name->getYVelocity());

    auto *p_emblem = new qf::SplashQuillfen(57, 13);
    EXPECT_EQ(qf::Position(57, c.emblem_start_y), p_emblem->getPosition());
    EXPECT_EQ(qf::Position(57, 13), p_emblem->getDestination());
    EXPECT_FLOAT_EQ(-static_cast<float>(c.emblem_start_y - 13) / 30.0f, p_emblem->getYVelocity());
    EXPECT_EQ(0.0f, p_emblem->getXVelocity());

    world.markForDelete(p_name);
    world.markForDelete(p_emblem);
    world.update();
  }
}

TEST_F(SplashTest, NameCarriesItsOwnTwoFrameLetteringAndNeverCollides) {
  auto *p_name = new qf::Splash();
  const qf::Sprite *p_sprite = p_name->getSprite();
  ASSERT_NE(nullptr, p_sprite);
  EXPECT_EQ("splash", p_sprite->getLabel());
  EXPECT_EQ("splash", p_name->getSpriteName());
  EXPECT_EQ(qf::GREEN, p_sprite->getColor());
  EXPECT_EQ(2, p_sprite->getFrameCount());
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(47, p_sprite->getFrame(i).getWidth());
    EXPECT_EQ(8, p_sprite->getFrame(i).getHeight());
    EXPECT_EQ(47u * 8u, p_sprite->getFrame(i).getString().size());
  }
  EXPECT_NE(p_sprite->getFrame(0).getString(), p_sprite->getFrame(1).getString());
  EXPECT_EQ(qf::Box(qf::Position(-23, -4), 47, 8), p_name->getBox());
  EXPECT_EQ(0, p_name->getSpriteSlowdown());
  EXPECT_EQ(0, p_name->getSpriteIndex());
  EXPECT_EQ("Splash", p_name->getType());
  EXPECT_EQ(qf::SPECTRAL, p_name->getSolidness());
}

TEST_F(SplashTest, EmblemCarriesItsOwnTwoFrameQuillThatBeatsItsWings) {
  auto *p_emblem = new qf::SplashQuillfen(57, 13);
  const qf::Sprite *p_sprite = p_emblem->getSprite();
  ASSERT_NE(nullptr, p_sprite);
  EXPECT_EQ(qf::BLUE, p_sprite->getColor());
  EXPECT_EQ(2, p_sprite->getFrameCount());
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(11, p_sprite->getFrame(i).getWidth());
    EXPECT_EQ(7, p_sprite->getFrame(i).getHeight());
    EXPECT_EQ(11u * 7u, p_sprite->getFrame(i).getString().size());
  }
  EXPECT_NE(p_sprite->getFrame(0).getString(), p_sprite->getFrame(1).getString());
  EXPECT_EQ(qf::Box(qf::Position(-5, -3), 11, 7), p_emblem->getBox());
  EXPECT_EQ(2, p_emblem->getSpriteSlowdown());
  EXPECT_EQ("SplashQuillfen", p_emblem->getType());
  EXPECT_EQ(qf::SPECTRAL, p_emblem->getSolidness());
}

namespace {

// The character a centred sprite frame shows at world cell (x, y) when drawn
// at `at`, or 0 outside the frame.
char cellAt(const qf::Frame &frame, qf::Position at, int x, int y) {
  const int column = x - (at.getX() - frame.getWidth() / 2);
  const int row = y - (at.getY() - frame.getHeight() / 2);
  if (column < 0 || column >= frame.getWidth() || row < 0 || row >= frame.getHeight())
    return 0;
  return frame.getString()[static_cast<std::size_t>(row * frame.getWidth() + column)];
}

// A world cell where a picture of the emblem paints over the name.
struct Overlap {
  int x;
  int y;
  char name;
  char emblem;
};

std::ostream &operator<<(std::ostream &out, const Overlap &o) {
  return out << "(" << o.x << "," << o.y << ") name '" << o.name << "' emblem '" << o.emblem << "'";
}

// Every cell of the name's frame, resting at (33, 12), that a picture of the
// emblem drawn at `at` paints over.
std::vector<Overlap> overlaps(const qf::Frame &name, const qf::Frame &emblem, qf::Position at) {
  std::vector<Overlap> found;
  const qf::Position name_at(33, 12);
  const int top = at.getY() - emblem.getHeight() / 2;
  const int left = at.getX() - emblem.getWidth() / 2;
  for (int y = top; y < top + emblem.getHeight(); y++)
    for (int x = left; x < left + emblem.getWidth(); x++) {
      const char under = cellAt(name, name_at, x, y);
      if (under != 0)
        found.push_back({x, y, under, cellAt(emblem, at, x, y)});
    }
  return found;
}

char mirrored(char c) {
  switch (c) {
  case '/':
    return '\\';
  case '\\':
    return '/';
  case '(':
    return ')';
  case ')':
    return '(';
  default:
    return c;
  }
}

// Whether the first `rows` rows of frame read the same in a mirror.
bool isMirrorSymmetric(const qf::Frame &frame, int rows) {
  const std::string cells = frame.getString();
  const int width = frame.getWidth();
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < width; x++) {
      const char left = cells[static_cast<std::size_t>(y * width + x)];
      const char right = cells[static_cast<std::size_t>(y * width + width - 1 - x)];
      if (left != mirrored(right))
        return false;
    }
  return true;
}

} // namespace

// The emblem's pictures paint every cell of their box, blanks included, over
// the name where it settles beside it; no letter may be hidden there, and the
// landed quill continues the name's underline to its point.
TEST_F(SplashTest, TheEmblemAtRestHidesNoLetterOfTheName) {
  auto *p_name = new qf::Splash();
  const qf::Frame upright = p_name->getSprite()->getFrame(1);
  auto *p_emblem = new qf::SplashQuillfen(57, 13);
  const qf::Sprite *p_flying = p_emblem->getSprite();

  const int underline_row = 12 - 4 + 7; // the name's bottom row
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE("flying frame " + std::to_string(i));
    const std::vector<Overlap> cells =
        overlaps(upright, p_flying->getFrame(i), qf::Position(57, 13));
    EXPECT_EQ(5u * 6u, cells.size()); // five columns of the name's six lower rows
    for (const Overlap &cell : cells)
      EXPECT_TRUE(cell.y == underline_row || cell.name == ' ') << cell;
  }

  // Steps up to the landing, in place at the destination.
  p_emblem->setPosition(qf::Position(57, 13));
  const qf::EventStep step(0);
  for (int i = 0; i < 45; i++)
    p_emblem->eventHandler(&step);
  ASSERT_EQ(qf::Position(56, 13), p_emblem->getPosition());
  ASSERT_EQ(9, p_emblem->getSprite()->getWidth());
  const std::vector<Overlap> cells =
      overlaps(upright, p_emblem->getSprite()->getFrame(0), qf::Position(56, 13));
  EXPECT_EQ(5u * 6u, cells.size());
  for (const Overlap &cell : cells)
    EXPECT_TRUE(cell.name == ' ' || cell.name == cell.emblem) << cell;
}

TEST_F(SplashTest, EmblemPicturesAreMirrorSymmetricAndTheLandedOneStandsOnAGroundLine) {
  auto *p_emblem = new qf::SplashQuillfen(57, 13);
  const qf::Sprite *p_flying = p_emblem->getSprite();
  EXPECT_TRUE(isMirrorSymmetric(p_flying->getFrame(0), 7));
  EXPECT_TRUE(isMirrorSymmetric(p_flying->getFrame(1), 7));

  const qf::EventStep step(0);
  for (int i = 0; i < 45; i++)
    p_emblem->eventHandler(&step);
  const qf::Sprite *p_landed = p_emblem->getSprite();
  ASSERT_NE(p_flying, p_landed);
  EXPECT_EQ(qf::GREEN, p_landed->getColor());
  ASSERT_EQ(1, p_landed->getFrameCount());
  const qf::Frame landed = p_landed->getFrame(0);
  EXPECT_EQ(9, landed.getWidth());
  EXPECT_EQ(6, landed.getHeight());
  EXPECT_EQ(qf::Box(qf::Position(-4, -3), 9, 6), p_emblem->getBox());
  // Symmetric above the ground row, which holds the line on the left only.
  EXPECT_TRUE(isMirrorSymmetric(landed, 5));
  const std::string ground = landed.getString().substr(5 * 9);
  EXPECT_EQ("____", ground.substr(0, 4));
  EXPECT_EQ("    ", ground.substr(5));
}
