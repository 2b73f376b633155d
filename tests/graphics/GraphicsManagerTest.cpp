// Start-up, shut-down, failures and the pixel and cell conversions of the
// graphics manager.

#include <gtest/gtest.h>

#include <cstdlib>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/resources/Frame.h>

#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::Position;
using qftest::logHas;
using qftest::ScratchDir;
using qftest::WindowScratch;

namespace {

// Compares x and y separately, so a failure prints the coordinate that differs. Failures are
// reported at these lines rather than at the caller, which is why the table test below adds a
// SCOPED_TRACE.
void expectPosition(Position expected, Position actual) {
  EXPECT_EQ(expected.getX(), actual.getX());
  EXPECT_EQ(expected.getY(), actual.getY());
}

} // namespace

// The manager is never started here, so each call must return -1 and leave its message in the log,
// which is read once the log manager has shut down.
TEST(GraphicsNotStarted, EveryDrawingCallFailsAndSaysSo) {
  ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  GraphicsManager &graphics = GraphicsManager::getInstance();
  EXPECT_EQ(-1, graphics.drawCh(Position(1, 1), 'x', qf::RED));
  EXPECT_EQ(-1, graphics.drawString(Position(1, 1), "hi", qf::JUSTIFY_LEFT, qf::RED));
  EXPECT_EQ(-1, graphics.drawFrame(Position(1, 1), qf::Frame(1, 1, "x"), false, qf::RED));
  EXPECT_EQ(-1, graphics.swapBuffers());
  qf::LogManager::getInstance().shutDown();
  const auto messages = qftest::readLogMessages();
  // Four calls, four messages: the exact count also catches an additional line in the log.
  ASSERT_EQ(4u, messages.size());
  for (const std::string &message : messages)
    EXPECT_EQ("GraphicsManager not started!", message);
}

// The manager is a singleton, so this holds only if no earlier test in the same process left it
// started. 800 x 600 is an ordinary size; the refusal comes from there being no window.
TEST(GraphicsNotStarted, HasNoWindowAndAnEmptyGrid) {
  GraphicsManager &graphics = GraphicsManager::getInstance();
  EXPECT_EQ(nullptr, graphics.getWindow());
  EXPECT_EQ(0, graphics.getHorizontal());
  EXPECT_EQ(0, graphics.getVertical());
  EXPECT_EQ(-1, graphics.setWindowSize(800, 600));
}

// With no grid yet (or a configured grid of 0 cells) cells have no size; the
// conversions must still give defined answers.
TEST(GraphicsNotStarted, ConversionsWithoutCellsGiveCellAndPixelZero) {
  EXPECT_EQ(0.0f, qf::charWidth());
  EXPECT_EQ(0.0f, qf::charHeight());
  expectPosition(Position(0, 0), qf::pixelsToSpaces(Position(100, 70)));
  // Dividing by a cell size of 0 gives infinity, and turning that into an int is undefined in C++,
  // so the extremes must come out as cell 0 too. The lowest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  expectPosition(Position(0, 0), qf::pixelsToSpaces(Position(-2147483647 - 1, 2147483647)));
  expectPosition(Position(0, 0), qf::spacesToPixels(Position(5, 3)));
}

// Needs no window: a colour is accepted or refused before start-up.
TEST(GraphicsBackground, OnlyTheEightColoursAreAccepted) {
  setenv("QF_LOG_LEVEL", "5", 1);
  ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  GraphicsManager &graphics = GraphicsManager::getInstance();
  EXPECT_TRUE(graphics.setBackgroundColor(qf::BLACK));
  EXPECT_TRUE(graphics.setBackgroundColor(qf::WHITE));
  // 8 and -1 lie just past either end of the eight colours, numbered from 0.
  EXPECT_FALSE(graphics.setBackgroundColor(8));
  EXPECT_FALSE(graphics.setBackgroundColor(-1));
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(
      logHas("GraphicsManager::setBackgroundColor(): Color 8 not supported.  Not changing color."));
  EXPECT_TRUE(logHas(
      "GraphicsManager::setBackgroundColor(): Color -1 not supported.  Not changing color."));
}

TEST(GraphicsStartUp, OpensTheConfiguredWindowCentredOnTheDesktop) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  GraphicsManager &graphics = GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  EXPECT_TRUE(graphics.isStarted());
  sf::RenderWindow *p_window = graphics.getWindow();
  ASSERT_NE(nullptr, p_window);
  EXPECT_EQ(sf::Vector2u(1024, 768), p_window->getSize());
  EXPECT_EQ(80, graphics.getHorizontal());
  EXPECT_EQ(24, graphics.getVertical());
  // The suite's display is 2560 x 1600.
  const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  // Centred means half of what is left over: (2560 - 1024) / 2 = 768 and (1600 - 768) / 2 = 416.
  // The casts come before the subtraction because the mode's sides are unsigned and would wrap on
  // a desktop smaller than the window.
  EXPECT_EQ(sf::Vector2i((static_cast<int>(desktop.width) - 1024) / 2,
                         (static_cast<int>(desktop.height) - 768) / 2),
            p_window->getPosition());

  // A resized window is centred again.
  ASSERT_EQ(0, graphics.setWindowSize(1280, 840));
  // Read through the pointer fetched before the resize, so setWindowSize() has to keep the same
  // window object.
  EXPECT_EQ(sf::Vector2u(1280, 840), p_window->getSize());
  EXPECT_EQ(sf::Vector2i((static_cast<int>(desktop.width) - 1280) / 2,
                         (static_cast<int>(desktop.height) - 840) / 2),
            p_window->getPosition());
  // ...but the grid keeps the configured geometry.
  EXPECT_EQ(12.8f, qf::charWidth());
  // The configured 768 / 24 = 32, not 840 / 24 = 35; likewise the width stays 1024 / 80 = 12.8
  // instead of becoming 1280 / 80 = 16.
  EXPECT_EQ(32.0f, qf::charHeight());

  graphics.shutDown();
  EXPECT_EQ(nullptr, graphics.getWindow());
  EXPECT_FALSE(graphics.isStarted());
}

TEST(GraphicsStartUp, ASecondStartUpOnlySaysSo) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  GraphicsManager &graphics = GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  sf::RenderWindow *p_window = graphics.getWindow();
  EXPECT_EQ(0, graphics.startUp());
  // The same pointer shows that the second call did not replace the window; its 0 counts as
  // success.
  EXPECT_EQ(p_window, graphics.getWindow());
  EXPECT_TRUE(logHas("GraphicsManager::startUp(): Already started."));
}

TEST(GraphicsStartUp, AMissingFontFailsNamingTheFileAndLeavesTheWindowOpen) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  // Set before startUp(), which is where the font file is loaded.
  qf::Config::getInstance().setFontFile("no-such-font.ttf");
  GraphicsManager &graphics = GraphicsManager::getInstance();
  EXPECT_EQ(-1, graphics.startUp());
  EXPECT_FALSE(graphics.isStarted());
  // The window is opened before the font is loaded and stays open when loading fails, so a window
  // alone does not mean that the manager is started.
  EXPECT_NE(nullptr, graphics.getWindow());
  EXPECT_TRUE(
      logHas("GraphicsManager::startUp(): Unable to load font from file 'no-such-font.ttf'."));
  // The window exists, so a second attempt does nothing more.
  EXPECT_EQ(0, graphics.startUp());
  // The 0 just returned only says that a window was there already; isStarted() is what tells
  // whether start-up was ever completed.
  EXPECT_FALSE(graphics.isStarted());
  EXPECT_TRUE(logHas("GraphicsManager::startUp(): Already started."));
}

// The window system ends the whole process when asked for a window side of
// 0 or beyond its range, and the software driver crashes drawing into a
// window larger than it supports; start-up refuses such sizes instead and
// says which size and which limit.
TEST(GraphicsStartUp, AWindowSizeTheDisplayCannotHaveIsRefused) {
  QF_REQUIRE_DISPLAY();
  // The first four sizes break the range of a single side, by zero, a negative or too large a
  // number. In the last both sides are within the range, and it is the driver's own limit that
  // refuses it.
  const struct {
    int horizontal;
    int vertical;
    const char *reason;
  } sizes[] = {
      {0, 768, "Window size 0 x 768 pixels is outside 1 to 32767 per side."},
      {1024, 0, "Window size 1024 x 0 pixels is outside 1 to 32767 per side."},
      {-1024, 768, "Window size -1024 x 768 pixels is outside 1 to 32767 per side."},
      {1024, 40000, "Window size 1024 x 40000 pixels is outside 1 to 32767 per side."},
      {32767, 32767, "Window size 32767 x 32767 pixels is more than the graphics driver supports"},
  };
  for (const auto &size : sizes) {
    SCOPED_TRACE(std::to_string(size.horizontal) + " x " + std::to_string(size.vertical));
    // Made anew for each size, so that the log read below holds the two messages of this attempt
    // alone.
    WindowScratch scratch;
    qf::Config::getInstance().setWindowHorizontalPixels(size.horizontal);
    qf::Config::getInstance().setWindowVerticalPixels(size.vertical);
    GraphicsManager &graphics = GraphicsManager::getInstance();
    EXPECT_EQ(-1, graphics.startUp());
    EXPECT_EQ(nullptr, graphics.getWindow());
    EXPECT_FALSE(graphics.isStarted());
    const std::vector<std::string> messages = qftest::readLogMessages();
    // Stops here on any other count, since both messages are indexed below.
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("GraphicsLayer::startUp(): Unable to alloate window!", messages[0]);
    // Finding the text at position 0 tests only the beginning of the message, so what follows the
    // driver's refusal may differ between machines.
    EXPECT_EQ(0u, messages[1].find(std::string("GraphicsManager::startUp(): Warning! ") +
                                   size.reason))
        << messages[1];
  }
}

TEST(GraphicsStartUp, ResizingToASizeTheDisplayCannotHaveIsRefused) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  GraphicsManager &graphics = GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  EXPECT_EQ(-1, graphics.setWindowSize(0, 600));
  // The width is fine here, so the height alone must cause the refusal, and the check below shows
  // that the valid side is not applied by itself.
  EXPECT_EQ(-1, graphics.setWindowSize(800, 70000));
  EXPECT_EQ(sf::Vector2u(1024, 768), graphics.getWindow()->getSize());
  EXPECT_TRUE(logHas("GraphicsManager::setWindowSize(): Size (0, 600) not supported."));
}

TEST(GraphicsConversion, DefaultCellsAre12Point8By32Pixels) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  ASSERT_EQ(0, GraphicsManager::getInstance().startUp());
  EXPECT_EQ(12.8f, qf::charWidth());
  EXPECT_EQ(32.0f, qf::charHeight());
  // Pixels are divided by the cell size and cut toward zero, not floored: 63 / 12.8 = 4.92 gives
  // 4, and -13 / 12.8 = -1.02 gives -1. Pixel -5 therefore still falls in cell 0, though it lies
  // left of the window.
  const struct {
    Position from;
    Position to;
  } to_cells[] = {
      {Position(63, 31), Position(4, 0)},     {Position(64, 32), Position(5, 1)},
      {Position(100, 70), Position(7, 2)},    {Position(-5, 10), Position(0, 0)},
      {Position(-13, -33), Position(-1, -1)}, {Position(1023, 767), Position(79, 23)},
  };
  for (const auto &c : to_cells) {
    SCOPED_TRACE(std::to_string(c.from.getX()) + "," + std::to_string(c.from.getY()));
    expectPosition(c.to, qf::pixelsToSpaces(c.from));
  }
  expectPosition(Position(64, 96), qf::spacesToPixels(Position(5, 3)));
  // Cut toward zero as well: 79 x 12.8 = 1011.2 gives 1011, and in the next check -12.8 gives -12.
  expectPosition(Position(1011, 736), qf::spacesToPixels(Position(79, 23)));
  expectPosition(Position(-12, -32), qf::spacesToPixels(Position(-1, -1)));
}

// Unlike the tests without start-up, the manager really starts here, with a window but a grid of 0
// x 0 cells.
TEST(GraphicsConversion, AGridOfNoCellsGivesDefinedConversionsAndDrawsNothingBroken) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  qf::Config::getInstance().setWindowHorizontalChars(0);
  qf::Config::getInstance().setWindowVerticalChars(0);
  GraphicsManager &graphics = GraphicsManager::getInstance();
  ASSERT_EQ(0, graphics.startUp());
  EXPECT_EQ(0.0f, qf::charWidth());
  EXPECT_EQ(0.0f, qf::charHeight());
  expectPosition(Position(0, 0), qf::pixelsToSpaces(Position(100, 70)));
  expectPosition(Position(0, 0), qf::spacesToPixels(Position(5, 3)));
  // Drawing reports success even though a cell has no size, and the swap that follows must still
  // work.
  EXPECT_EQ(0, graphics.drawCh(Position(5, 3), 'X', qf::RED));
  EXPECT_EQ(0, graphics.swapBuffers());
}

// A single cell fills the default window, so it measures 1024 x 768 pixels.
TEST(GraphicsConversion, HugeCellsStayWithinTheIntRange) {
  QF_REQUIRE_DISPLAY();
  WindowScratch scratch;
  qf::Config::getInstance().setWindowHorizontalChars(1);
  qf::Config::getInstance().setWindowVerticalChars(1);
  ASSERT_EQ(0, GraphicsManager::getInstance().startUp());
  // 2147483647 x 1024 is about 2.2 million million, far beyond an int, and converting such a float
  // is undefined. Each coordinate is held at the nearer end of the int range instead.
  expectPosition(Position(2147483647, -2147483647 - 1),
                 qf::spacesToPixels(Position(2147483647, -2147483647 - 1)));
}
