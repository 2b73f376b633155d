// The sprite file reader where it reads UTF-8 rows, palettes and rows of
// colour keys: any file either loads a sprite whose every cell keeps the
// format's promises or is refused, and neither crashes, hangs nor takes more
// memory than its size warrants.

#include <cstddef>
#include <cstdint>
#include <string>

#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>

#include "FuzzSupport.h"

namespace {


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

// A sprite is no larger than its file, and each of its frames is sound.
void checkSprite(const qf::Sprite &sprite, const std::string &file) {
  const long long cells = static_cast<long long>(sprite.getWidth()) * sprite.getHeight();
  qffuzz::require(cells * sprite.getFrameCount() <= static_cast<long long>(file.size()),
                  "the sprite holds more cells than its file has bytes");
  qffuzz::require(sprite.getFrameCount() > 0, "a loaded sprite has no frames");
  for (int i = 0; i < sprite.getFrameCount(); i++)
    checkFrame(sprite.frameAt(i), sprite);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  qffuzz::loadSpriteInput("sprite.txt", qffuzz::textOf(data, size), checkSprite);
  return 0;
}
