// Checks a sprite file the way the engine reads it, for sprite authors.
//
//   sprite_check FILE
//
// Loads FILE with the engine's own sprite reader and prints the messages the
// engine logs while doing so, without the log's time and step prefixes. The
// log level is 10 unless QF_LOG_LEVEL says otherwise, so the reason for a
// refused header value is shown too (a game at level 0 logs none). A valid
// file's frames follow, each with its size and colour, drawn in that colour
// when the output is a terminal; control characters in a row show as '?'.
// Exit status: 0 for a valid file, 1 otherwise.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include <quillfen/core/LogManager.h>
#include <quillfen/resources/Sprite.h>
#include <quillfen/resources/SpriteFile.h>

namespace {

// "HH:MM:SS" and a space, then the step count in four columns and a space.
const std::size_t LOG_PREFIX = 8 + 1 + 4 + 1;

const char *const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

// Reads the sprite while the engine's log lines, which go to standard error
// when no log file is open, are caught in a temporary file; returns the
// sprite and the caught text.
std::unique_ptr<qf::Sprite> readCatchingLog(const std::string &file_name, std::string &caught) {
  std::FILE *catcher = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  if (catcher == nullptr || saved < 0 || dup2(fileno(catcher), STDERR_FILENO) < 0) {
    std::fprintf(stderr, "sprite_check: cannot catch the log\n");
    std::exit(1);
  }
  std::unique_ptr<qf::Sprite> sprite = qf::readSpriteFile(file_name);
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(catcher);
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, catcher)) > 0)
    caught.append(chunk, got);
  std::fclose(catcher);
  return sprite;
}

// Prints each caught log line without its prefixes.
void printMessages(const std::string &caught) {
  std::size_t at = 0;
  while (at < caught.size()) {
    std::size_t end = caught.find('\n', at);
    if (end == std::string::npos)
      end = caught.size();
    const std::string line = caught.substr(at, end - at);
    std::printf("%s\n", line.size() >= LOG_PREFIX ? line.c_str() + LOG_PREFIX : line.c_str());
    at = end + 1;
  }
}

std::string shownRow(const std::string &row) {
  std::string shown = row;
  for (char &ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
      ch = '?';
  return shown;
}

// Prints every frame in a box, in the sprite's colour on a terminal.
void printFrames(const qf::Sprite &sprite) {
  const int color = sprite.getColor();
  const bool paint = isatty(STDOUT_FILENO) != 0;
  const int width = sprite.getWidth();
  const std::string edge = "+" + std::string(static_cast<std::size_t>(width), '-') + "+";
  std::printf("Valid sprite: %d frame%s of %d x %d, colour %s\n", sprite.getFrameCount(),
              sprite.getFrameCount() == 1 ? "" : "s", width, sprite.getHeight(),
              COLOR_NAMES[color]);
  for (int i = 0; i < sprite.getFrameCount(); i++) {
    const std::string &cells = sprite.frameAt(i).getCells();
    std::printf("Frame %d of %d (%d x %d, %s):\n", i + 1, sprite.getFrameCount(), width,
                sprite.getHeight(), COLOR_NAMES[color]);
    std::printf("%s\n", edge.c_str());
    for (int y = 0; y < sprite.getHeight(); y++) {
      const std::string row = shownRow(
          cells.substr(static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                       static_cast<std::size_t>(width)));
      if (paint)
        std::printf("|\033[1;%dm%s\033[0m|\n", 30 + color, row.c_str());
      else
        std::printf("|%s|\n", row.c_str());
    }
    std::printf("%s\n", edge.c_str());
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sprite_check FILE\n");
    return 1;
  }
  // Before the log manager first exists: it reads the level once.
  setenv("QF_LOG_LEVEL", "10", 0);
  std::string caught;
  const std::unique_ptr<qf::Sprite> sprite = readCatchingLog(argv[1], caught);
  printMessages(caught);
  if (!sprite) {
    std::printf("Not a valid sprite file.\n");
    return 1;
  }
  printFrames(*sprite);
  return 0;
}
