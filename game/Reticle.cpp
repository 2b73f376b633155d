/*
 * Keeps a mark on the world cell under the mouse. It starts at the centre of the world, and each
 * mouse move then sets its position, which draw uses.
 */
#include "Reticle.h"

#include <quillfen/graphics/Color.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Geometry.h>
#include <quillfen/world/WorldManager.h>

#include "GameTypes.h"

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
  // Converted at the time of the move: if the view scrolls under a still pointer, this handler
  // leaves the mark on its old world cell.
  setPosition(qf::viewToWorld(p_mouse->getMousePosition()));
  return 1;
}

void Reticle::draw() { qf::GraphicsManager::getInstance().drawCh(getPosition(), '+', qf::RED); }
