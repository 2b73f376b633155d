// Where the graphics manager finds its font, and what it says about a font
// file it cannot use: each bad input fails start-up with the usual line and
// one more naming the file and what is wrong with it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <quillfen/core/Config.h>
#include <quillfen/core/internal/Platform.h>
#include <quillfen/graphics/GraphicsManager.h>

#include "support/BadFiles.h"
#include "support/Skipping.h"
#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qftest::logHas;
using qftest::WindowScratch;

namespace {

namespace fs = std::filesystem;

const std::string SOURCE_FONT = std::string(QF_SOURCE_DIR) + "/qf-font.ttf";

// Starts the graphics manager with font_file configured, in the working
// folder as it stands; its result.
int startWithFont(const std::string &font_file) {
  qf::Config::getInstance().setFontFile(font_file);
  return GraphicsManager::getInstance().startUp();
}

// The messages that follow the first message equal to first, that one
// included; empty when there is none.
std::vector<std::string> messagesFrom(const std::string &first) {
  const std::vector<std::string> messages = qftest::readLogMessages();
  const auto start = std::find(messages.begin(), messages.end(), first);
  return std::vector<std::string>(start, messages.end());
}

} // namespace

// A file that is there but cannot be a font, in the working folder.
TEST(FontFile, EachBadFileFailsNamingItAndWhatIsWrong) {
  QF_REQUIRE_DISPLAY();
  const struct {
    const char *name;
    qftest::MakeBadFile make;
    const char *problem;
  } cases[] = {
      {"folder.ttf", qftest::folderAt("folder.ttf"), "is a folder, not a regular file"},
      {"words.ttf", qftest::fileWith("words.ttf", "not a font at all\n"),
       "is not a font the engine can read (TrueType or OpenType)"},
      {"empty.ttf", qftest::fileWith("empty.ttf", ""), "is empty"},
      {"pipe.ttf", qftest::fifoAt("pipe.ttf"), "is a FIFO, not a regular file"},
      // A link to itself is there, but leads nowhere: not a missing file.
      {"loop.ttf", [](const qftest::ScratchDir &) { fs::create_symlink("loop.ttf", "loop.ttf"); },
       "cannot be opened: Too many levels of symbolic links"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    WindowScratch scratch;
    c.make(scratch.folder());
    EXPECT_EQ(-1, startWithFont(c.name));
    EXPECT_FALSE(GraphicsManager::getInstance().isStarted());
    const std::string unable =
        std::string("GraphicsManager::startUp(): Unable to load font from file '") + c.name + "'.";
    const std::string problem =
        qftest::refusalWarning("GraphicsManager::startUp()", c.name, c.problem);
    const std::vector<std::string> expected = {unable, problem};
    EXPECT_EQ(expected, messagesFrom(unable));
  }
}

TEST(FontFile, AMissingFontSaysEveryPlaceLookedInOrder) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  setenv("QF_DATA_DIR", "/no/such/data", 1);
  EXPECT_EQ(-1, startWithFont("no-such-font.ttf"));
  const std::vector<std::string> said =
      messagesFrom("GraphicsManager::startUp(): Unable to load font from file 'no-such-font.ttf'.");
  ASSERT_GE(said.size(), 5u) << "the working folder, beside the program, QF_DATA_DIR, the prefix";
  EXPECT_EQ("GraphicsManager::startUp(): Warning! No such file; looked for:", said[1]);
  EXPECT_EQ("    '" + fs::current_path().string() + "/no-such-font.ttf'", said[2]);
  // Beside this program (in the build tree, in no bin/), then QF_DATA_DIR,
  // and the installed data folders last; never the source tree.
  EXPECT_EQ("    '" + fs::path(qf::getProgramPath()).parent_path().string() + "/no-such-font.ttf'",
            said[3]);
  EXPECT_NE(said.end(), std::find(said.begin(), said.end(), "    '/no/such/data/no-such-font.ttf'"));
  EXPECT_EQ(said.end(), std::find(said.begin(), said.end(),
                                  "    '" + std::string(QF_SOURCE_DIR) + "/no-such-font.ttf'"));
}

TEST(FontFile, AMissingAbsolutePathIsLookedForOnlyThere) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  const std::string font = fs::current_path().string() + "/fonts/qf-font.ttf";
  EXPECT_EQ(-1, startWithFont(font));
  const std::vector<std::string> expected = {
      "GraphicsManager::startUp(): Unable to load font from file '" + font + "'.",
      "GraphicsManager::startUp(): Warning! No such file; looked for:", "    '" + font + "'"};
  EXPECT_EQ(expected, messagesFrom(expected.front()));
}

TEST(FontFile, NotInTheWorkingFolderItIsFoundInTheDataFoldersAndNamed) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  // QF_DATA_DIR names the source tree, which holds the font.
  setenv("QF_DATA_DIR", QF_SOURCE_DIR, 1);
  ASSERT_EQ(0, startWithFont("qf-font.ttf"));
  EXPECT_TRUE(GraphicsManager::getInstance().isStarted());
  EXPECT_TRUE(logHas("GraphicsManager::startUp(): Using font file '" + SOURCE_FONT + "'."));
}

// A font in the working folder is the one used, as given, and nothing is
// said about it; a bad one there fails even though a good one is elsewhere.
TEST(FontFile, TheWorkingFolderComesFirst) {
  QF_REQUIRE_DISPLAY();
  {
    WindowScratch scratch;
    ASSERT_EQ(0, symlink(SOURCE_FONT.c_str(), "qf-font.ttf"));
    ASSERT_EQ(0, startWithFont("qf-font.ttf"));
    for (const std::string &message : qftest::readLogMessages())
      EXPECT_EQ(std::string::npos, message.find("Using font file")) << message;
  }
  {
    WindowScratch scratch;
    std::ofstream("qf-font.ttf") << "broken";
    EXPECT_EQ(-1, startWithFont("qf-font.ttf"));
    EXPECT_TRUE(logHas("GraphicsManager::startUp(): Warning! 'qf-font.ttf' is not a font the "
                       "engine can read (TrueType or OpenType)."));
  }
}

// The game itself, configured with a font its user may not read. Root reads
// every file, so as root the game runs as the unprivileged user "nobody".
TEST(FontFile, AnUnreadableFontIsNamedByTheGame) {
  QF_REQUIRE_DISPLAY();
  const bool root = geteuid() == 0;
  if (root && std::system("command -v setpriv >/dev/null 2>&1") != 0)
    QF_SKIP_UNLESS_CI("running as root without setpriv to run the game as another user");
  qftest::ScratchDir dir;
  ASSERT_EQ(0, chmod(dir.path().c_str(), 0777));
  fs::copy_file(SOURCE_FONT, "locked.ttf");
  ASSERT_EQ(0, chmod("locked.ttf", 0));
  dir.writeFile("qf-config.txt", "font_file:locked.ttf,\n");
  const std::string as_user =
      root ? "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp " : "";
  const std::string command =
      as_user + "ALSOFT_DRIVERS=null " + QF_GAME_BINARY + " >/dev/null 2>&1";
  std::system(command.c_str());
  EXPECT_TRUE(logHas("GraphicsManager::startUp(): Unable to load font from file 'locked.ttf'."));
  EXPECT_TRUE(
      logHas("GraphicsManager::startUp(): Warning! 'locked.ttf' cannot be opened: Permission "
             "denied."));
}
