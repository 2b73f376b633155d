// ViewObject::deserialize on any text, then serialize: no crash, hang or
// blow-up, and what is written reads back into a new view object that writes
// the same text.

#include <cstddef>
#include <cstdint>
#include <string>

#include <quillfen/hud/ViewObject.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  qffuzz::startWorldAndResources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  auto *p_read = new qf::ViewObject;
  p_read->deserialize(qffuzz::textOf(data, size));
  // One step and one draw, as the world would give it: the velocity
  // countdowns and the animation move on from what was read.
  p_read->getXVelocityStep();
  p_read->getYVelocityStep();
  p_read->draw();
  // Reading places a view object by its location after any position the
  // text gives; a text that names no location leaves it where the text put
  // it. Placing it once more is what the written text will do on reading.
  p_read->setLocation(p_read->getLocation());
  const std::string written = p_read->serialize(true);
  auto *p_again = new qf::ViewObject;
  p_again->deserialize(written);
  qffuzz::requireSame(written, p_again->serialize(true), "the written text read back otherwise");
  // Outside any walk of the world, so deleting here is safe.
  delete p_again;
  delete p_read;
  return 0;
}
