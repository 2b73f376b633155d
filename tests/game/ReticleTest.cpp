// The aiming mark follows the pointer's world cell.

#include <gtest/gtest.h>

#include <quillfen/world/Box.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/EventStep.h>
#include <quillfen/world/WorldManager.h>

#include "support/GameTestSupport.h"
#include "Reticle.h"

using qftest::GameStage;
using qftest::mouse;

namespace {

// Sends mouse and step events to a new aiming mark and reads its position back. It has to start in
// the middle of the world at the highest altitude, and after that only a pointer move may shift it
// or be answered with 1. Presses, clicks, steps and a scrolling view must all leave it where it
// is.
class ReticleTest : public GameStage {
protected:
  // Passes numbered from 0; the random numbers left as they are.
  ReticleTest() : GameStage(0, std::nullopt) {}
};

TEST_F(ReticleTest, StartsAtTheCentreOfTheWorldOnTopAndNeverCollides) {
  Reticle *p_reticle = new Reticle;
  EXPECT_EQ("Reticle", p_reticle->getType());
  EXPECT_EQ(qf::Position(125, 125), p_reticle->getPosition());
  EXPECT_EQ(qf::SPECTRAL, p_reticle->getSolidness());
  EXPECT_EQ(qf::MAX_ALTITUDE, p_reticle->getAltitude());
}

TEST_F(ReticleTest, SitsOnTheWorldCellUnderAMovingPointerAndIgnoresButtons) {
  Reticle *p_reticle = new Reticle;
  qf::WorldManager::getInstance().setView(qf::Box(qf::Position(60, 70), 80, 24));
  mouse(qf::MOVED, qf::MOUSE_BUTTON_UNDEFINED, qf::Position(7, 2));
  // Pointer positions count from the view's corner, so (7, 2) in a view at (60, 70) is the world
  // cell (67, 72).
  EXPECT_EQ(qf::Position(67, 72), p_reticle->getPosition());
  mouse(qf::CLICKED, qf::MOUSE_LEFT, qf::Position(30, 20));
  mouse(qf::PRESSED, qf::MOUSE_LEFT, qf::Position(30, 20));
  EXPECT_EQ(qf::Position(67, 72), p_reticle->getPosition());

  // When the view scrolls under a still pointer the reticle keeps its cell.
  qf::WorldManager::getInstance().setView(qf::Box(qf::Position(90, 70), 80, 24));
  // This pass brings no mouse event. A reticle that worked its cell out again from the new corner
  // would jump to (97, 72).
  pass();
  EXPECT_EQ(qf::Position(67, 72), p_reticle->getPosition());
}

TEST_F(ReticleTest, AnswersOnlyForAMove) {
  Reticle *p_reticle = new Reticle;
  qf::EventMouse moved;
  moved.setMouseAction(qf::MOVED);
  qf::EventMouse pressed;
  pressed.setMouseAction(qf::PRESSED);
  pressed.setMouseButton(qf::MOUSE_LEFT);
  const qf::EventStep step(3);
  EXPECT_EQ(1, p_reticle->eventHandler(&moved));
  EXPECT_EQ(0, p_reticle->eventHandler(&pressed));
  EXPECT_EQ(0, p_reticle->eventHandler(&step));
}

} // namespace
