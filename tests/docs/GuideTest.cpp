// The guide in docs/ against the code: every block of C++ or CMake it shows
// is taken word for word from an example game, every link leads to a file,
// and the index links every page.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// One fenced block of a Markdown text.
struct Block {
  std::string language;
  std::string text; // its lines, each ending in a line feed
  int line = 0;     // of the opening fence, counted from 1
  bool closed = false;
};

bool operator==(const Block &a, const Block &b) {
  return a.language == b.language && a.text == b.text && a.line == b.line && a.closed == b.closed;
}

void PrintTo(const Block &block, std::ostream *p_out) {
  *p_out << "{" << block.language << " at " << block.line << (block.closed ? "" : ", open")
         << ": \"" << block.text << "\"}";
}

// The fenced blocks of a Markdown text, with the fence's own indentation
// taken off their lines.
std::vector<Block> fencedBlocks(const std::string &markdown) {
  static const std::regex fence(R"(^( *)```([A-Za-z0-9+_-]*)\s*$)");
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line;
  int number = 0;
  bool inside = false;
  std::size_t indent = 0;
  while (std::getline(in, line)) {
    number++;
    std::smatch found;
    const bool is_fence = std::regex_match(line, found, fence);
    if (!inside && is_fence) {
      inside = true;
      indent = static_cast<std::size_t>(found[1].length());
      blocks.push_back(Block{found[2].str(), "", number, false});
    } else if (inside && is_fence && found[2].length() == 0) {
      inside = false;
      blocks.back().closed = true;
    } else if (inside) {
      const std::size_t cut = line.compare(0, indent, std::string(indent, ' ')) == 0 ? indent : 0;
      blocks.back().text += line.substr(cut) + "\n";
    }
  }
  return blocks;
}

std::string sourceDir() { return QF_SOURCE_DIR; }

// The Markdown pages of the guide.
std::vector<fs::path> guidePages() {
  std::vector<fs::path> pages;
  for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir() + "/docs"))
    if (entry.path().extension() == ".md")
      pages.push_back(entry.path());
  return pages;
}

// The whole text of every source file of the examples: their C++ and their
// CMake files, not their notes.
std::vector<std::string> exampleSources() {
  std::vector<std::string> sources;
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(sourceDir() + "/examples")) {
    const fs::path &path = entry.path();
    if (path.extension() == ".cpp" || path.extension() == ".h" ||
        path.filename() == "CMakeLists.txt")
      sources.push_back(qftest::readFile(path.string()));
  }
  return sources;
}

bool isCode(const std::string &language) {
  return language == "cpp" || language == "c++" || language == "cmake";
}

TEST(GuideBlocks, FencedBlocksAreFoundWithTheirLanguageLinesAndIndentation) {
  const struct {
    const char *markdown;
    std::vector<Block> blocks;
  } cases[] = {
      {"Text.\n```cpp\nint a;\n\nint b;\n```\nMore.\n",
       {Block{"cpp", "int a;\n\nint b;\n", 2, true}}},
      {"```\nplain\n```\n```cmake\nproject(x)\n```\n",
       {Block{"", "plain\n", 1, true}, Block{"cmake", "project(x)\n", 4, true}}},
      {"- item\n\n  ```cpp\n    f();\n  ```\n", {Block{"cpp", "  f();\n", 3, true}}},
      {"```cpp\nint a;\n```text\n", {Block{"cpp", "int a;\n```text\n", 1, false}}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.blocks, fencedBlocks(c.markdown)) << c.markdown;
}

TEST(GuideBlocks, EveryBlockIsClosedAndNamesItsLanguage) {
  for (const fs::path &page : guidePages()) {
    for (const Block &block : fencedBlocks(qftest::readFile(page.string()))) {
      EXPECT_TRUE(block.closed) << page.filename() << ":" << block.line;
      EXPECT_FALSE(block.language.empty()) << page.filename() << ":" << block.line;
    }
  }
}

TEST(GuideBlocks, EveryBlockOfCodeIsTakenWordForWordFromAnExample) {
  const std::vector<std::string> sources = exampleSources();
  ASSERT_FALSE(sources.empty());
  int code_blocks = 0;
  for (const fs::path &page : guidePages()) {
    for (const Block &block : fencedBlocks(qftest::readFile(page.string()))) {
      if (!isCode(block.language))
        continue;
      code_blocks++;
      bool found = false;
      for (const std::string &source : sources)
        found = found || source.find(block.text) != std::string::npos;
      EXPECT_TRUE(found) << page.filename() << ":" << block.line
                         << ": this block is in no example:\n"
                         << block.text;
    }
  }
  // The guide shows code, so a check that found none was not looking.
  EXPECT_GT(code_blocks, 0);
}

// The relative links of a Markdown text, without their #anchors.
std::vector<std::string> relativeLinks(const std::string &markdown) {
  static const std::regex link(R"(\]\(([^)#\s]*)(#[^)\s]*)?\))");
  std::vector<std::string> targets;
  for (std::sregex_iterator it(markdown.begin(), markdown.end(), link), end; it != end; ++it) {
    const std::string target = (*it)[1].str();
    if (!target.empty() && target.find("://") == std::string::npos)
      targets.push_back(target);
  }
  return targets;
}

TEST(GuideLinks, EveryLinkLeadsToAFileOfTheRepository) {
  for (const fs::path &page : guidePages()) {
    for (const std::string &target : relativeLinks(qftest::readFile(page.string()))) {
      const fs::path linked = page.parent_path() / target;
      EXPECT_TRUE(fs::exists(linked)) << page.filename() << " links to " << target;
    }
  }
}

TEST(GuideLinks, TheIndexLinksEveryPage) {
  const std::vector<std::string> linked =
      relativeLinks(qftest::readFile(sourceDir() + "/docs/README.md"));
  for (const fs::path &page : guidePages()) {
    if (page.filename() == "README.md")
      continue;
    const bool found =
        std::find(linked.begin(), linked.end(), page.filename().string()) != linked.end();
    EXPECT_TRUE(found) << "docs/README.md does not link " << page.filename();
  }
}

} // namespace
