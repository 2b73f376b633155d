// The sprite file reader, through the resource manager: any file either
// loads a sprite that keeps every promise of the format or is refused, and
// neither crashes, hangs nor takes more memory than its size warrants.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>

#include "FuzzSupport.h"

namespace {


// The number on the first line, read independently of the engine: what
// follows "frames" and one separator, as atoi reads it.
long long framesInHeader(const std::string &file) {
  const std::string first_line = file.substr(0, file.find('\n'));
  const std::size_t value_start = std::string("frames").size() + 1;
  if (first_line.size() <= value_start)
    return 0;
  return std::strtoll(first_line.c_str() + value_start, nullptr, 10);
}

void checkSprite(const qf::Sprite &sprite, const std::string &file) {
  using qffuzz::require;
  const int width = sprite.getWidth();
  const int height = sprite.getHeight();
  const int frames = sprite.getFrameCount();
  require(width > 0 && height > 0, "a loaded sprite has a size of zero or less");
  require(frames > 0, "a loaded sprite has no frames");
  require(frames == framesInHeader(file), "the frame count is not the header's");
  require(frames == sprite.getMaxFrameCount(), "the sprite has room for other than its frames");
  const long long cells = static_cast<long long>(width) * height;
  require(cells * frames <= static_cast<long long>(file.size()),
          "the sprite holds more cells than its file has characters");
  require(sprite.getColor() >= qf::BLACK && sprite.getColor() <= qf::WHITE,
          "the sprite's colour is not a colour");
  require(sprite.getLabel() == qffuzz::SPRITE_LABEL, "the sprite lost its label");
  for (int i = 0; i < frames; i++) {
    const qf::Frame &frame = sprite.frameAt(i);
    require(frame.getWidth() == width && frame.getHeight() == height,
            "a frame is not the sprite's size");
    const std::size_t glyphs =
        frame.isBytes() ? frame.getCells().size() : qf::countCodePoints(frame.getString());
    require(static_cast<long long>(glyphs) == cells, "a frame's cells are not width times height");
  }
  require(sprite.getFrame(frames).isEmpty(), "a frame past the last is not empty");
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
