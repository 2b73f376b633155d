// Full screen at run time: from code and with Alt+Enter and F11, with and
// without a window manager. The window covers the screen and comes back at
// its size, place and title; the keys that switch are never delivered.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <quillfen/core/Config.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/graphics/InputSource.h>
#include <quillfen/graphics/internal/WindowTitle.h>

#include "support/InputEvents.h"
#include "support/WindowManager.h"
#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::InputManager;
using qftest::Events;
using qftest::WindowScratch;

namespace {

// A title beyond ASCII, as a game may set it on the window itself.
const char *const TITLE = "Wraithdrift \xe2\x9c\x93 fitted";

GraphicsManager &graphics() { return GraphicsManager::getInstance(); }

sf::Vector2u desktop() {
  const sf::VideoMode mode = sf::VideoMode::getDesktopMode();
  return sf::Vector2u(mode.width, mode.height);
}

// The default grid, fitted, in a resizable window on blue; input started
// and an object writing down what it receives.
class Fullscreen : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    scratch = std::make_unique<WindowScratch>();
    qf::Config::getInstance().setWindowStyle(qf::WINDOW_STYLE_RESIZABLE);
    qf::Config::getInstance().setWindowScaling(qf::SCALING_FIT);
    qf::Config::getInstance().setWindowBackgroundColor(qf::BLUE);
    ASSERT_EQ(0, graphics().startUp());
    ASSERT_EQ(0, InputManager::getInstance().startUp());
    started = true;
    graphics().getWindow()->setTitle(sf::String::fromUtf8(TITLE, TITLE + std::strlen(TITLE)));
    events = std::make_unique<qftest::InputEvents>();
  }

  void TearDown() override {
    if (!started)
      return;
    qftest::xdotool("keyup Return keyup alt keyup F11");
    InputManager::getInstance().setInputSource(nullptr);
    InputManager::getInstance().setFullscreenKeys(true);
    events.reset();
    InputManager::getInstance().shutDown();
  }

  // Passes of input until done(the events received so far) holds or
  // seconds have gone by; the events received on the way. The window may be
  // made anew on the way.
  Events passUntil(const std::function<bool(const Events &)> &done, double seconds = 5) {
    Events received;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    do {
      const Events &now = passEvents();
      received.insert(received.end(), now.begin(), now.end());
      if (done(received))
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return received;
  }

  // Passes of input for seconds; the events received.
  Events passFor(double seconds) {
    return passUntil([](const Events &) { return false; }, seconds);
  }

  // Passes of input until the window is full screen or not.
  Events passUntilFullscreen(bool full) {
    return passUntil([full](const Events &) { return graphics().isFullscreen() == full; });
  }

  // One pass of input: the events received in it.
  const Events &passEvents() {
    qftest::settleInput();
    events->events.clear();
    InputManager::getInstance().getInput();
    last = events->events;
    return last;
  }

  // Gives the window the keyboard, then types keys.
  static void type(const std::string &keys) {
    ASSERT_EQ(0, qftest::xdotool("windowfocus --sync " + qftest::windowId()));
    ASSERT_EQ(0, qftest::xdotool(keys));
  }

  // Waits until the window is full screen (or not) and, when it is,
  // covers the screen.
  static bool waitForScreen(bool full, sf::Vector2u windowed = sf::Vector2u()) {
    return qftest::waitForWindowSize(full ? desktop() : windowed, 5, [] {
             InputManager::getInstance().getInput();
           }) &&
           graphics().isFullscreen() == full;
  }

  std::unique_ptr<WindowScratch> scratch;
  std::unique_ptr<qftest::InputEvents> events;
  Events last;
  bool started = false;
};

// As Fullscreen, under a real window manager started before the window.
class FullscreenManaged : public Fullscreen {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    QF_REQUIRE_WINDOW_MANAGER(manager);
    Fullscreen::SetUp();
  }

  qftest::WindowManager manager;
};

// Whether any event concerns the key.
bool anyOfKey(const Events &events, qf::Key key) {
  const std::string suffix = " " + std::to_string(key);
  for (const std::string &event : events)
    if (event.rfind("key ", 0) == 0 && event.size() > suffix.size() &&
        event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  return false;
}

// The engine's key for the left Alt key, which it does not name.
std::string altKey() { return std::to_string(qf::keyFromLibraryCode(sf::Keyboard::LAlt)); }

} // namespace

// From code, on the bare display: the window covers the screen with the
// grid fitted in it, then comes back at its size and place, with its title
// both ways.
TEST_F(Fullscreen, FromCodeTheWindowCoversTheScreenAndComesBackAsItWas) {
  ASSERT_EQ(0, graphics().setWindowSize(900, 700));
  ASSERT_TRUE(qftest::waitForWindowSize(sf::Vector2u(900, 700)));
  const sf::IntRect windowed = qftest::windowGeometry(qftest::windowId());
  ASSERT_EQ(sf::IntRect((2560 - 900) / 2, (1600 - 700) / 2, 900, 700), windowed)
      << "the suite's display is 2560 x 1600";
  EXPECT_FALSE(graphics().isFullscreen());

  ASSERT_EQ(0, graphics().setFullscreen(true));
  EXPECT_TRUE(graphics().isFullscreen());
  ASSERT_TRUE(waitForScreen(true));
  const std::string id = qftest::windowId();
  EXPECT_EQ(sf::IntRect(0, 0, 2560, 1600), qftest::windowGeometry(id));
  EXPECT_EQ(TITLE, qf::readWindowTitle(graphics().getWindow()->getSystemHandle()));
  // The same grid, fitted to the screen: 1024 x 1600 / 768 = 2133.3.
  EXPECT_EQ(80, graphics().getHorizontal());
  EXPECT_EQ(24, graphics().getVertical());
  const sf::IntRect area(213, 0, 2133, 1600);
  EXPECT_EQ(area, graphics().getGridArea());
  graphics().swapBuffers();
  graphics().drawString(qf::Position(0, 0), "top left", qf::JUSTIFY_LEFT, qf::WHITE);
  const sf::Image screen = qftest::captureWindow();
  ASSERT_EQ(sf::Vector2u(2560, 1600), screen.getSize());
  EXPECT_EQ(213 * 1600, qftest::countPixels(screen, 0, 0, 213, 1600, sf::Color::Blue));
  EXPECT_EQ(214 * 1600, qftest::countPixels(screen, 2346, 0, 2560, 1600, sf::Color::Blue));
  const sf::IntRect text = qftest::inkBounds(screen, sf::Color::White);
  EXPECT_GE(text.left, 213) << "the first cell is right of the bar";
  EXPECT_LT(text.left, 213 + 27);
  EXPECT_EQ(0, graphics().setFullscreen(true)) << "already full screen";

  ASSERT_EQ(0, graphics().setFullscreen(false));
  ASSERT_TRUE(waitForScreen(false, sf::Vector2u(900, 700)));
  EXPECT_EQ(windowed, qftest::windowGeometry(qftest::windowId()));
  EXPECT_EQ(TITLE, qf::readWindowTitle(graphics().getWindow()->getSystemHandle()));
  EXPECT_EQ(sf::IntRect(0, 12, 900, 675), graphics().getGridArea());
}

// The keys under a real window manager: Alt+Enter and F11 each switch to
// full screen and back; neither the switching presses nor their releases
// reach the game.
TEST_F(FullscreenManaged, AltEnterAndF11SwitchAndAreNotDelivered) {
  const sf::Vector2u size(1000, 600);
  ASSERT_EQ(0, qftest::xdotool("windowsize --sync " + qftest::windowId() + " 1000 600"));
  ASSERT_TRUE(qftest::waitForWindowSize(size, 5, [] { InputManager::getInstance().getInput(); }));
  Events received;
  for (const char *keys : {"key alt+Return", "key F11", "key F11", "key alt+Return"}) {
    SCOPED_TRACE(keys);
    const bool full = !graphics().isFullscreen();
    type(keys);
    const Events switched = passUntilFullscreen(full);
    received.insert(received.end(), switched.begin(), switched.end());
    ASSERT_TRUE(waitForScreen(full, size));
    const sf::IntRect geometry = qftest::windowGeometry(qftest::windowId());
    if (full)
      EXPECT_EQ(sf::IntRect(0, 0, 2560, 1600), geometry) << "the window covers the screen";
    else
      EXPECT_EQ(size, sf::Vector2u(static_cast<unsigned>(geometry.width),
                                   static_cast<unsigned>(geometry.height)))
          << "the window comes back at its size";
    EXPECT_EQ(TITLE, qf::readWindowTitle(graphics().getWindow()->getSystemHandle()));
    // Whatever of the keys arrives late arrives in the next passes.
    const Events after = passFor(0.3);
    received.insert(received.end(), after.begin(), after.end());
  }
  EXPECT_FALSE(anyOfKey(received, qf::KEY_RETURN)) << qftest::joinedEvents(received);
  EXPECT_FALSE(anyOfKey(received, qf::KEY_F11)) << qftest::joinedEvents(received);
  // Alt, which does not switch on its own, is the game's.
  EXPECT_TRUE(anyOfKey(received, static_cast<qf::Key>(std::stoi(altKey()))));
}

// Held down, Alt+Enter switches once; Enter gives no held reports and no
// release, and a later Enter on its own is an ordinary key.
TEST_F(Fullscreen, HoldingAltEnterSwitchesOnceAndEnterIsNotReported) {
  type("keydown alt keydown Return");
  Events received = passUntilFullscreen(true);
  ASSERT_TRUE(graphics().isFullscreen());
  ASSERT_TRUE(waitForScreen(true));
  for (int i = 0; i < 3; i++) {
    const Events held = passEvents();
    received.insert(received.end(), held.begin(), held.end());
  }
  type("keyup Return");
  const Events released = passFor(0.3);
  received.insert(received.end(), released.begin(), released.end());
  EXPECT_FALSE(anyOfKey(received, qf::KEY_RETURN)) << qftest::joinedEvents(received);
  EXPECT_TRUE(graphics().isFullscreen()) << "one switch for one press";
  type("keyup alt");
  passFor(0.2);

  type("keydown Return");
  EXPECT_EQ((Events{"key pressed 1", "key down 1"}), passEvents());
  type("keyup Return");
  EXPECT_EQ((Events{"key released 1"}),
            passUntil([](const Events &received) { return !received.empty(); }));
  EXPECT_TRUE(graphics().isFullscreen());
}

// Turned off, the keys switch nothing and are delivered as any other.
TEST_F(Fullscreen, TurnedOffTheKeysAreDeliveredAsAnyOther) {
  InputManager::getInstance().setFullscreenKeys(false);
  EXPECT_FALSE(InputManager::getInstance().getFullscreenKeys());
  type("key F11");
  EXPECT_EQ((Events{"key pressed 29", "key released 29"}),
            passUntil([](const Events &received) { return received.size() >= 2; }));
  // xdotool lets Alt go before Enter.
  type("key alt+Return");
  EXPECT_EQ((Events{"key pressed " + altKey(), "key pressed 1", "key released " + altKey(),
                    "key released 1"}),
            passUntil([](const Events &received) { return received.size() >= 4; }));
  EXPECT_FALSE(graphics().isFullscreen());
}

// While a replay supplies the input, the window's own keys are not the
// game's, but F11 still switches the window it is watched in.
TEST_F(Fullscreen, WatchingAReplayF11StillSwitches) {
  struct Nothing : qf::InputSource {
    void deliverPass() override { passes++; }
    int passes = 0;
  } source;
  InputManager::getInstance().setInputSource(&source);
  type("key F11");
  EXPECT_EQ((Events{}), passUntilFullscreen(true));
  EXPECT_TRUE(graphics().isFullscreen());
  EXPECT_GT(source.passes, 0);
  ASSERT_TRUE(waitForScreen(true));
}

TEST(FullscreenNotStarted, SwitchingFailsAndSaysSo) {
  qftest::ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  EXPECT_EQ(-1, graphics().setFullscreen(true));
  EXPECT_FALSE(graphics().isFullscreen());
  qf::LogManager::getInstance().shutDown();
  EXPECT_EQ((std::vector<std::string>{"GraphicsManager not started!"}), qftest::readLogMessages());
}
