// The include rules the layout page states, checked against the sources: the
// engine never includes the game, and the text form never includes the
// window's subsystem.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// What each #include line of the file at path names, as written.
std::vector<std::string> includesOf(const fs::path &path) {
  static const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> names;
  std::istringstream in(qftest::readFile(path.string()));
  std::string line;
  while (std::getline(in, line)) {
    std::smatch found;
    if (std::regex_search(line, found, include_line))
      names.push_back(found[1].str());
  }
  return names;
}

// The sources (.h and .cpp) under folder, at any depth.
std::vector<fs::path> sourcesUnder(const fs::path &folder) {
  std::vector<fs::path> sources;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")
      sources.push_back(entry.path());
  return sources;
}

// The includes among sources that name a file of forbidden, each as
// "source: include".
std::vector<std::string> includesOfFiles(const std::vector<fs::path> &sources,
                                         const std::set<std::string> &forbidden) {
  std::vector<std::string> found;
  for (const fs::path &source : sources)
    for (const std::string &name : includesOf(source))
      if (forbidden.count(name) > 0)
        found.push_back(source.filename().string() + ": " + name);
  return found;
}

const fs::path SOURCE_DIR = QF_SOURCE_DIR;

TEST(Layout, IncludesAreFoundAsWritten) {
  qftest::ScratchDir dir;
  dir.writeFile("a.cpp", "#include \"Player.h\"\n  #  include <quillfen/world/Box.h>\n"
                         "// #include \"Ghost.h\" in a comment is not an include\n");
  EXPECT_EQ((std::vector<std::string>{"Player.h", "quillfen/world/Box.h"}),
            includesOf(dir.path() + "/a.cpp"));
}

TEST(Layout, TheEngineIncludesNoFileOfTheGame) {
  std::set<std::string> game_headers;
  for (const fs::path &source : sourcesUnder(SOURCE_DIR / "game"))
    if (source.extension() == ".h")
      game_headers.insert(source.filename().string());
  ASSERT_GT(game_headers.count("Player.h"), 0u) << "the game's headers were not found";
  EXPECT_EQ(std::vector<std::string>{},
            includesOfFiles(sourcesUnder(SOURCE_DIR / "engine"), game_headers));
}

TEST(Layout, TheTextFormIncludesNothingOfTheWindow) {
  std::set<std::string> graphics_headers;
  for (const fs::path &source : sourcesUnder(SOURCE_DIR / "engine" / "graphics"))
    if (source.extension() == ".h")
      graphics_headers.insert("quillfen/graphics/" + source.filename().string());
  ASSERT_GT(graphics_headers.count("quillfen/graphics/GraphicsManager.h"), 0u);
  EXPECT_EQ(std::vector<std::string>{},
            includesOfFiles(sourcesUnder(SOURCE_DIR / "engine" / "serialization"),
                            graphics_headers));
}

} // namespace
