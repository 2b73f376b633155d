// The rules docs/architecture.md states, checked against the sources: which
// room includes which (the page's table, exactly), the engine never
// including the game, public headers never reaching an internal header or
// the window library's graphics headers, the game and the examples using
// only public headers, the text form never reaching the window, and the
// tests including the engine as <quillfen/...>. Rules about what a room
// needs follow includes through every header, not only the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_DIR = QF_SOURCE_DIR;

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

const std::string ENGINE_PREFIX = "quillfen/";

// The engine's headers an include names: "quillfen/x/Y.h" is engine/x/Y.h.
// Empty for any other include.
std::string engineHeaderOf(const std::string &include) {
  if (include.compare(0, ENGINE_PREFIX.size(), ENGINE_PREFIX) != 0)
    return "";
  return include.substr(ENGINE_PREFIX.size());
}

// The engine's include graph, read from a tree laid out like engine/: for
// each file (its path below the tree, "world/Object.h"), every include it
// writes.
class IncludeGraph {
public:
  explicit IncludeGraph(const fs::path &engine_dir) {
    for (const fs::path &source : sourcesUnder(engine_dir))
      includes[fs::relative(source, engine_dir).generic_string()] = includesOf(source);
  }

  // Every include written by file or by an engine header it reaches through
  // any chain of engine includes; file's own included.
  std::set<std::string> reachedFrom(const std::string &file) const {
    std::set<std::string> reached;
    std::set<std::string> visited{file};
    std::vector<std::string> to_visit{file};
    while (!to_visit.empty()) {
      const std::string current = to_visit.back();
      to_visit.pop_back();
      const auto found = includes.find(current);
      if (found == includes.end())
        continue;
      for (const std::string &include : found->second) {
        reached.insert(include);
        const std::string header = engineHeaderOf(include);
        if (!header.empty() && visited.insert(header).second)
          to_visit.push_back(header);
      }
    }
    return reached;
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto &entry : includes)
      names.push_back(entry.first);
    return names;
  }

  const std::vector<std::string> &includesOfFile(const std::string &file) const {
    return includes.at(file);
  }

private:
  std::map<std::string, std::vector<std::string>> includes;
};

// The room of a file below engine/ ("world" for "world/internal/X.h"), or
// empty for a file directly in engine/.
std::string roomOf(const std::string &file) {
  const std::size_t slash = file.find('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

bool isInternal(const std::string &file) { return file.find("/internal/") != std::string::npos; }

// A room's public header, or the umbrella header that gathers them.
bool isPublicHeader(const std::string &file) {
  return !isInternal(file) && fs::path(file).extension() == ".h";
}

// The room each room's files include headers of, as the sources have it.
std::map<std::string, std::set<std::string>> roomsUsed(const IncludeGraph &graph) {
  std::map<std::string, std::set<std::string>> used;
  for (const std::string &file : graph.files()) {
    const std::string room = roomOf(file);
    if (room.empty())
      continue;
    used[room];
    for (const std::string &include : graph.includesOfFile(file)) {
      const std::string other = roomOf(engineHeaderOf(include));
      if (!other.empty() && other != room)
        used[room].insert(other);
    }
  }
  return used;
}

// The table under the page's heading "## Which room uses which": each row
// "| `room` | `a`, `b` |" as room -> {a, b}.
std::map<std::string, std::set<std::string>> roomsTable(const std::string &page) {
  std::map<std::string, std::set<std::string>> table;
  const std::size_t start = page.find("\n## Which room uses which\n");
  if (start == std::string::npos)
    return table;
  const std::size_t end = page.find("\n## ", start + 1);
  std::istringstream in(page.substr(start, end - start));
  static const std::regex row(R"(^\|\s*`([a-z]+)`\s*\|([^|]*)\|\s*$)");
  static const std::regex name("`([a-z]+)`");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch found;
    if (!std::regex_match(line, found, row))
      continue;
    std::set<std::string> &rooms = table[found[1].str()];
    const std::string used = found[2].str();
    for (std::sregex_iterator it(used.begin(), used.end(), name), done; it != done; ++it)
      rooms.insert((*it)[1].str());
  }
  return table;
}

// Each of files, "file: include" for every include reached from it that
// breaks: takes an include as written and says whether it breaks the rule.
template <typename Breaks>
std::vector<std::string> breaches(const IncludeGraph &graph, const std::vector<std::string> &files,
                                  Breaks breaks) {
  std::vector<std::string> found;
  for (const std::string &file : files)
    for (const std::string &include : graph.reachedFrom(file))
      if (breaks(include))
        found.push_back(file + ": " + include);
  return found;
}

std::vector<std::string> filesOfRoom(const IncludeGraph &graph, const std::string &room) {
  std::vector<std::string> files;
  for (const std::string &file : graph.files())
    if (roomOf(file) == room)
      files.push_back(file);
  return files;
}

bool isWindowHeader(const std::string &include) {
  const std::string header = engineHeaderOf(include);
  return header == "graphics/GraphicsManager.h" || header == "graphics/InputManager.h" ||
         header.compare(0, std::string("graphics/internal/").size(), "graphics/internal/") == 0;
}

bool isInternalInclude(const std::string &include) {
  return !engineHeaderOf(include).empty() && isInternal(include);
}

bool isWindowLibraryGraphics(const std::string &include) {
  return include.compare(0, std::string("SFML/Graphics").size(), "SFML/Graphics") == 0;
}

class Layout : public ::testing::Test {
protected:
  IncludeGraph engine{SOURCE_DIR / "engine"};
};

TEST(LayoutReading, IncludesAreFoundAsWritten) {
  qftest::ScratchDir dir;
  dir.writeFile("a.cpp", "#include \"Player.h\"\n  #  include <quillfen/world/Box.h>\n"
                         "// #include \"Ghost.h\" in a comment is not an include\n");
  EXPECT_EQ((std::vector<std::string>{"Player.h", "quillfen/world/Box.h"}),
            includesOf(dir.path() + "/a.cpp"));
}

// A chain of three headers and a loop: what the first reaches is found at
// every depth, and the loop ends.
TEST(LayoutReading, IncludesAreFollowedThroughEveryHeader) {
  qftest::ScratchDir dir;
  fs::create_directories(fs::path(dir.path()) / "world");
  fs::create_directories(fs::path(dir.path()) / "graphics");
  dir.writeFile("world/A.h", "#include \"quillfen/world/B.h\"\n");
  dir.writeFile("world/B.h", "#include <quillfen/graphics/C.h>\n#include <vector>\n");
  dir.writeFile("graphics/C.h", "#include <SFML/Graphics.hpp>\n#include \"quillfen/world/A.h\"\n");
  const IncludeGraph graph(dir.path());
  EXPECT_EQ((std::set<std::string>{"quillfen/world/B.h", "quillfen/graphics/C.h", "vector",
                                   "SFML/Graphics.hpp", "quillfen/world/A.h"}),
            graph.reachedFrom("world/A.h"));
  EXPECT_EQ((std::map<std::string, std::set<std::string>>{{"world", {"graphics"}},
                                                          {"graphics", {"world"}}}),
            roomsUsed(graph));
}

TEST(LayoutReading, TheRoomsTableIsReadFromItsSection) {
  const std::string page = "# T\n\n## Which room uses which\n\n| room | includes headers of |\n"
                           "|---|---|\n| `core` | `world`, `graphics` |\n| `hud` | |\n\n"
                           "## Later\n\n| `replay` | `core` |\n";
  EXPECT_EQ((std::map<std::string, std::set<std::string>>{{"core", {"world", "graphics"}},
                                                          {"hud", {}}}),
            roomsTable(page));
}

TEST_F(Layout, TheRoomsIncludeWhatThePageSaysTheyInclude) {
  const std::string page = qftest::readFile((SOURCE_DIR / "docs" / "architecture.md").string());
  const std::map<std::string, std::set<std::string>> stated = roomsTable(page);
  ASSERT_FALSE(stated.empty()) << "the page's table of which room uses which was not found";
  EXPECT_EQ(stated, roomsUsed(engine));
}

// The engine's own files it names as quillfen/...; anything else it includes
// is a system or library header, never a file of the game, the examples,
// the tools or the tests.
TEST_F(Layout, TheEngineIncludesNothingOfTheGameTheExamplesTheToolsOrTheTests) {
  std::set<std::string> outside;
  for (const char *folder : {"game", "examples", "tools", "tests"})
    for (const fs::path &source : sourcesUnder(SOURCE_DIR / folder))
      outside.insert(source.filename().string());
  ASSERT_GT(outside.count("Player.h"), 0u) << "the game's headers were not found";
  const std::vector<std::string> files = engine.files();
  const std::set<std::string> engine_files(files.begin(), files.end());
  std::vector<std::string> found;
  for (const std::string &file : files)
    for (const std::string &include : engine.includesOfFile(file)) {
      const std::string header = engineHeaderOf(include);
      const bool breaks = header.empty() ? outside.count(fs::path(include).filename().string()) > 0
                                         : engine_files.count(header) == 0;
      if (breaks || include.find("..") != std::string::npos)
        found.push_back(file + ": " + include);
    }
  EXPECT_EQ(std::vector<std::string>{}, found);
}

TEST_F(Layout, PublicHeadersReachNoInternalHeaderAndNoWindowLibraryGraphics) {
  std::vector<std::string> public_headers;
  for (const std::string &file : engine.files())
    if (isPublicHeader(file))
      public_headers.push_back(file);
  ASSERT_FALSE(public_headers.empty());
  EXPECT_EQ(std::vector<std::string>{}, breaches(engine, public_headers, isInternalInclude));
  EXPECT_EQ(std::vector<std::string>{},
            breaches(engine, public_headers, isWindowLibraryGraphics));
  // The rule is not empty: the engine's own workings do use them.
  EXPECT_FALSE(breaches(engine, {"graphics/internal/GraphicsState.h"}, isWindowLibraryGraphics)
                   .empty());
}

TEST_F(Layout, TheGameAndTheExamplesIncludeOnlyPublicHeaders) {
  std::vector<std::string> found;
  for (const char *folder : {"game", "examples"})
    for (const fs::path &source : sourcesUnder(SOURCE_DIR / folder))
      for (const std::string &include : includesOf(source))
        if (isInternalInclude(include) || include.find("engine/") != std::string::npos)
          found.push_back(source.filename().string() + ": " + include);
  EXPECT_EQ(std::vector<std::string>{}, found);
}

TEST_F(Layout, TheTextFormReachesNothingOfTheWindow) {
  const std::vector<std::string> text_form = filesOfRoom(engine, "serialization");
  ASSERT_FALSE(text_form.empty());
  EXPECT_EQ(std::vector<std::string>{}, breaches(engine, text_form, isWindowHeader));
  // An object's own source does reach the window: the rule is about the
  // text form's files, and the check sees what it is meant to.
  EXPECT_FALSE(breaches(engine, {"world/Object.cpp"}, isWindowHeader).empty());
}

TEST_F(Layout, TestsIncludeTheEngineAsQuillfen) {
  std::vector<std::string> found;
  for (const fs::path &source : sourcesUnder(SOURCE_DIR / "tests"))
    for (const std::string &include : includesOf(source))
      if (include.find("engine/") != std::string::npos)
        found.push_back(source.filename().string() + ": " + include);
  EXPECT_EQ(std::vector<std::string>{}, found);
}

} // namespace
