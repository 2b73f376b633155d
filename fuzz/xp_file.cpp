// The REXPaint art reader, through the resource manager. An input that
// begins like gzip is the file itself; any other is the art's decompressed
// bytes, compressed here first, so that the search reaches the layers and
// not only the decompressor. Any file either loads a one-frame sprite that
// writes back and reads again cell for cell, or is refused; neither crashes,
// hangs, nor takes more memory than the bounds allow.

#include <cstddef>
#include <cstdint>
#include <string>

#include <quillfen/resources/CodePage437.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/internal/Gzip.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/XpFile.h>

#include "FuzzSupport.h"

namespace {


bool beginsLikeGzip(const std::string &data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1F &&
         static_cast<unsigned char>(data[1]) == 0x8B;
}

void checkSprite(const qf::Sprite &sprite) {
  using qffuzz::require;
  const int width = sprite.getWidth();
  const int height = sprite.getHeight();
  require(sprite.getFrameCount() == 1, "art gives other than one frame");
  require(width >= 1 && width <= qf::MAX_XP_SIDE && height >= 1 && height <= qf::MAX_XP_SIDE,
          "art is larger than its bounds allow");
  const qf::Frame &frame = sprite.frameAt(0);
  require(frame.hasOwnColors(), "art is not in colours of its own");
  require(frame.getWidth() == width && frame.getHeight() == height,
          "the frame is not the sprite's size");
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      const qf::Cell cell = frame.getCell(x, y);
      require(qf::unicodeToCodePage437(cell.glyph) >= 0, "a glyph is not of code page 437");
      require(cell == qf::Cell() || (cell.fg.a == 255 && cell.bg.a == 255),
              "a cell is neither empty nor opaque");
    }
  // What is read writes back, and reads again the same.
  int replaced = 0;
  qf::Frame again;
  std::string why;
  require(qf::decodeXp(qf::encodeXp(frame, replaced), again, why) == 0, "written art is refused");
  require(replaced == 0, "a glyph read could not be written");
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      require(frame.getCell(x, y) == again.getCell(x, y), "a cell changed on the way back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qffuzz::startLogInScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string file = qffuzz::textOf(data, size);
  if (!beginsLikeGzip(file)) {
    std::string compressed;
    std::string why;
    qffuzz::require(qf::gzip(file, compressed, why) == 0, "the input cannot be compressed");
    file = compressed;
  }
  qffuzz::loadSpriteInput("art.xp", file,
                          [](const qf::Sprite &sprite, const std::string &) { checkSprite(sprite); });
  return 0;
}
