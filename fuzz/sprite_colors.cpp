// The sprite file reader where it reads UTF-8 rows, palettes and rows of
// colour keys: any file either loads a sprite whose every cell keeps the
// format's promises or is refused, and neither crashes, hangs nor takes more
// memory than its size warrants.

#include <cstddef>
#include <cstdint>
#include <string>

#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/ResourceManager.h>
#include <quillfen/resources/Sprite.h>

#include "FuzzSupport.h"

namespace {

const char *const FILE_NAME = "sprite.txt";
const char *const LABEL = "fuzzed";

void checkFrame(const qf::Frame &frame, const qf::Sprite &sprite) {
  using qffuzz::require;
  const int width = sprite.getWidth();
  const int height = sprite.getHeight();
  require(frame.getWidth() == width && frame.getHeight() == height,
          "a frame is not the sprite's size");
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::string text = frame.getString();
  require(frame.isBytes() ? text.size() == cells : qf::countCodePoints(text) == cells,
          "a frame's text does not hold a glyph a cell");
  require(frame.isBytes() || qf::findMalformedUtf8(text) == std::string::npos,
          "a frame of code points gives text that is not UTF-8");
  const qf::Rgba ink(sprite.getColor());
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const qf::Cell cell = frame.getCell(x, y);
      require(qf::isCharacter(cell.glyph), "a cell's glyph is no character");
      if (!frame.hasOwnColors())
        require(cell.fg == ink && cell.bg == qf::NO_COLOR,
                "a cell of a frame in one colour is not in the sprite's colour");
    }
  require(frame.getCell(width, 0) == qf::Cell() && frame.getCell(0, -1) == qf::Cell(),
          "a cell outside the frame is not empty");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string file = qffuzz::textOf(data, size);
  qffuzz::writeFile(FILE_NAME, file);
  qf::ResourceManager &resources = qf::ResourceManager::getInstance();
  // A fresh start each time: the table holds only this input's sprite.
  resources.startUp();
  if (resources.loadSprite(FILE_NAME, LABEL) == 0) {
    const qf::Sprite *p_sprite = resources.getSprite(LABEL);
    qffuzz::require(p_sprite != nullptr, "a loaded sprite cannot be found by its label");
    qffuzz::require(p_sprite->getFrameCount() > 0, "a loaded sprite has no frames");
    const long long cells =
        static_cast<long long>(p_sprite->getWidth()) * p_sprite->getHeight();
    qffuzz::require(cells * p_sprite->getFrameCount() <= static_cast<long long>(file.size()),
                    "the sprite holds more cells than its file has bytes");
    for (int i = 0; i < p_sprite->getFrameCount(); i++)
      checkFrame(p_sprite->frameAt(i), *p_sprite);
  } else {
    qffuzz::require(resources.getSprite(LABEL) == nullptr, "a refused file left a sprite");
  }
  resources.shutDown();
  return 0;
}
