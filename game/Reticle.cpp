#include "Reticle.h"

#include "GameTypes.h"
#include "graphics/Color.h"
#include "graphics/GraphicsManager.h"
#include "world/EventMouse.h"
#include "world/Geometry.h"
#include "world/WorldManager.h"

Reticle::Reticle() {
  setType(RETICLE_TYPE);
  setSolidness(qf::SPECTRAL);
  setAltitude(qf::MAX_ALTITUDE);
  registerInterest(qf::MOUSE_EVENT);
  const qf::Box boundary = qf::WorldManager::getInstance().getBoundary();
  setPosition(qf::Position(boundary.getHorizontal() / 2, boundary.getVertical() / 2));
}

int Reticle::eventHandler(const qf::Event *p_event) {
  if (p_event->getType() != qf::MOUSE_EVENT)
    return 0;
  const auto *p_mouse = static_cast<const qf::EventMouse *>(p_event);
  if (p_mouse->getMouseAction() != qf::MOVED)
    return 0;
  setPosition(qf::viewToWorld(p_mouse->getMousePosition()));
  return 1;
}

void Reticle::draw() { qf::GraphicsManager::getInstance().drawCh(getPosition(), '+', qf::RED); }
