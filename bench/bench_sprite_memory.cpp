// Bytes a sprite cell takes in memory, for sprites in colours of their own:
// the heap a loaded sprite holds (its frames, their cells, its label, and
// the allocator's own overhead on each block), divided by its cells. Two
// sprites of a full 80 x 24 screen: the bat cave's title (REXPaint art) and
// the same picture as a sprite text file with a palette, written here by
// the sprite checker's rules; then small sprites, where the sprite's own
// fixed size weighs more.
//
//   GLIBC_TUNABLES=glibc.malloc.tcache_count=0 build/bench/bench_sprite_memory
//
// Needs no display. The setting turns off the allocator's per-thread cache,
// whose freed blocks (of the file's text and the reader's tables, say) would
// otherwise count as in use; the program says so when it is missing.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/Utf8.h>
#include <quillfen/resources/Frame.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/internal/SpriteFile.h>

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Loads file_name, keeping the sprite; prints the bytes its heap takes for
// each of its cells (the file's own text is freed by then).
std::unique_ptr<qf::Sprite> measure(const char *name, const std::string &file_name) {
  const std::size_t before = heapInUse();
  std::unique_ptr<qf::Sprite> sprite = qf::readSpriteFile(file_name);
  const std::size_t after = heapInUse();
  if (!sprite) {
    std::printf("%s: not loaded (see quillfen.log)\n", name);
    return sprite;
  }
  const std::size_t cells = static_cast<std::size_t>(sprite->getWidth()) *
                            static_cast<std::size_t>(sprite->getHeight()) *
                            static_cast<std::size_t>(sprite->getFrameCount());
  std::size_t cell_bytes = 0;
  for (int i = 0; i < sprite->getFrameCount(); i++)
    cell_bytes += sprite->frameAt(i).getCellBytes();
  const std::size_t whole = after - before + sizeof(qf::Sprite);
  std::printf("%-44s %6zu cells  heap and sprite %7zu bytes = %6.2f a cell  "
              "(the cells alone %5.2f a cell)\n",
              name, cells, whole, static_cast<double>(whole) / static_cast<double>(cells),
              static_cast<double>(cell_bytes) / static_cast<double>(cells));
  return sprite;
}

// The picture as a sprite text file with a palette: its glyphs, then rows
// of keys for their colours and backgrounds.
std::string asSpriteText(const qf::Frame &frame) {
  std::map<unsigned long, std::string> keys;
  std::string palette;
  auto keyOf = [&](qf::Rgba color) {
    const unsigned long index = static_cast<unsigned long>(color.r) << 24 |
                                static_cast<unsigned long>(color.g) << 16 |
                                static_cast<unsigned long>(color.b) << 8 | color.a;
    auto found = keys.find(index);
    if (found != keys.end())
      return found->second;
    // Keys from U+0100 on: two bytes each, never a space.
    const std::string key = qf::toUtf8(static_cast<char32_t>(0x100 + keys.size()));
    char line[32];
    std::snprintf(line, sizeof line, " #%02x%02x%02x%02x\n", color.r, color.g, color.b, color.a);
    palette += key + line;
    keys[index] = key;
    return key;
  };
  std::string rows;
  std::string fg = "fg\n";
  std::string bg = "bg\n";
  for (int y = 0; y < frame.getHeight(); y++) {
    for (int x = 0; x < frame.getWidth(); x++) {
      const qf::Cell cell = frame.getCell(x, y);
      rows += qf::toUtf8(cell.glyph);
      fg += cell.fg.a == 0 ? " " : keyOf(cell.fg);
      bg += cell.bg.a == 0 ? " " : keyOf(cell.bg);
    }
    rows += "\n";
    fg += "\n";
    bg += "\n";
  }
  return "frames 1\nwidth " + std::to_string(frame.getWidth()) + "\nheight " +
         std::to_string(frame.getHeight()) + "\ncolor white\npalette " +
         std::to_string(keys.size()) + "\n" + palette + rows + fg + bg + "end\neof\n";
}

} // namespace

int main() {
  const char *tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables == nullptr || std::strstr(tunables, "glibc.malloc.tcache_count=0") == nullptr)
    std::printf("(GLIBC_TUNABLES=glibc.malloc.tcache_count=0 is not set: freed blocks in the "
                "allocator's cache count as in use)\n");
  qf::LogManager::getInstance().startUp();
  const std::string examples = std::string(QF_SOURCE_DIR) + "/examples/bat-cave/sprites/";
  const std::unique_ptr<qf::Sprite> title =
      measure("the bat cave's title (REXPaint, 80 x 24)", examples + "title.xp");
  if (title) {
    std::ofstream("title-as-text.txt") << asSpriteText(title->frameAt(0));
    measure("the same as a sprite file with a palette", "title-as-text.txt");
  }
  measure("the bat cave's rock (6 x 3, its own colours)", examples + "rock.txt");
  measure("the bat cave's explorer (3 x 3 x 2, one colour)", examples + "explorer.txt");
  qf::LogManager::getInstance().shutDown();
  return 0;
}
