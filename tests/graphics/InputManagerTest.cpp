// Keyboard and mouse input turned into events, driven from outside the
// process with xdotool in a real window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <quillfen/core/GameManager.h>
#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/core/LogManager.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/InputListener.h>
#include <quillfen/graphics/InputManager.h>
#include <quillfen/graphics/InputSource.h>
#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/EventMouse.h>
#include <quillfen/world/Object.h>

#include "support/InputEvents.h"
#include "support/WindowTesting.h"

using qf::GraphicsManager;
using qf::InputManager;
using qftest::logHas;
using qftest::ScratchDir;
using qftest::WindowScratch;
using qftest::xdotool;
using qftest::Events;

namespace {

// Writes down every keyboard and mouse event it receives, in order.
using Recorder = qftest::InputEvents;

// Writes down what the input manager tells it, and how many events the
// recorder had received by then.
class Listener : public qf::InputListener {
public:
  explicit Listener(const Recorder &recorder) : recorder(recorder) {}

  void keyDelivered(qf::Key key, qf::KeyboardAction action) override {
    told.push_back("key " + std::to_string(action) + " " + std::to_string(key));
    received_before.push_back(recorder.events.size());
  }

  void mouseDelivered(qf::MouseAction action, qf::MouseButton button, qf::Position cell) override {
    told.push_back("mouse " + std::to_string(action) + " " + std::to_string(button) + " " +
                   std::to_string(cell.getX()) + "," + std::to_string(cell.getY()));
    received_before.push_back(recorder.events.size());
  }

  void windowClosed() override { told.push_back("close"); }

  const Recorder &recorder;
  Events told;
  std::vector<std::size_t> received_before;
};

// Stands in for the window: a tab press in every pass.
class TabPresser : public qf::InputSource {
public:
  void deliverPass() override {
    passes++;
    InputManager::getInstance().deliverKey(qf::KEY_TAB, qf::KEY_PRESSED);
  }

  int passes = 0;
};

// The engine's window with input started, a recorder registered for both
// event types, and every key and button let go at the end.
class Input : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    setenv("QF_LOG_LEVEL", "10", 1);
    scratch = std::make_unique<WindowScratch>();
    ASSERT_EQ(0, GraphicsManager::getInstance().startUp());
    ASSERT_EQ(0, InputManager::getInstance().startUp());
    started = true;
    ASSERT_EQ(0, xdotool("windowfocus --sync " + qftest::windowId()));
    recorder = std::make_unique<Recorder>();
    pass(); // whatever opening the window queued
  }

  void TearDown() override {
    if (!started)
      return;
    xdotool("keyup a d w 0 Up F12 BackSpace mouseup 1 mouseup 2 mouseup 3");
    InputManager::getInstance().setInputSource(nullptr);
    InputManager::getInstance().setInputListener(nullptr);
    recorder.reset();
    InputManager::getInstance().shutDown();
  }

  // One pass of input: the events the recorder received in it.
  Events pass() {
    qftest::settleInput();
    recorder->events.clear();
    InputManager::getInstance().getInput();
    return recorder->events;
  }

  // Runs xdotool, failing the test if it fails.
  static void drive(const std::string &args) { ASSERT_EQ(0, xdotool(args)) << args; }

  static std::string window() { return qftest::windowId(); }

  std::unique_ptr<WindowScratch> scratch;
  std::unique_ptr<Recorder> recorder;
  bool started = false;
};

TEST_F(Input, AHeldKeyIsPressedThenDownEachPassThenReleased) {
  drive("keydown a");
  EXPECT_EQ((Events{"key pressed 31", "key down 31"}), pass());
  EXPECT_EQ((Events{"key down 31"}), pass());
  EXPECT_EQ((Events{"key down 31"}), pass());
  drive("keyup a");
  EXPECT_EQ((Events{"key released 31"}), pass());
  EXPECT_EQ((Events{}), pass());
  // The press and the release are logged with the key's number and the
  // library's key code (A is 0), both as numbers.
  EXPECT_EQ(2, qftest::logCount("InputManager::getInput(): Keyboard event key 31 (code 0)"));
}

TEST_F(Input, QueuedPressesComeFirstThenHeldKeysInPollingOrder) {
  drive("keydown w");
  drive("keydown d");
  drive("keydown Up");
  EXPECT_EQ((Events{"key pressed 53", "key pressed 34", "key pressed 6", "key down 6",
                    "key down 34", "key down 53"}),
            pass());
  EXPECT_EQ((Events{"key down 6", "key down 34", "key down 53"}), pass());
}

TEST_F(Input, F12AndUnnamedKeysArePressedAndReleasedButNeverHeld) {
  drive("keydown F12");
  EXPECT_EQ((Events{"key pressed 30"}), pass());
  EXPECT_EQ((Events{}), pass());
  drive("keyup F12");
  EXPECT_EQ((Events{"key released 30"}), pass());
  // BackSpace has no name: its library code 59 plus 97.
  drive("keydown BackSpace");
  EXPECT_EQ((Events{"key pressed 156"}), pass());
  EXPECT_EQ((Events{}), pass());
  drive("keyup BackSpace");
  EXPECT_EQ((Events{"key released 156"}), pass());
  // Its number is above any character a log line should hold as a byte.
  EXPECT_EQ(2, qftest::logCount("InputManager::getInput(): Keyboard event key 156 (code 59)"));
}

TEST_F(Input, PointerMovesAndHeldButtonsAreReportedInCells) {
  drive("mousemove --window " + window() + " 100 70");
  EXPECT_EQ((Events{"mouse moved undefined 7,2"}), pass());
  drive("mousedown 1");
  EXPECT_EQ((Events{"mouse clicked left 7,2", "mouse pressed left 7,2"}), pass());
  EXPECT_EQ((Events{"mouse pressed left 7,2"}), pass());
  // A right click while the left button is held reports the left one.
  drive("mousedown 3");
  EXPECT_EQ((Events{"mouse clicked left 7,2", "mouse pressed left 7,2", "mouse pressed right 7,2"}),
            pass());
  drive("mouseup 3");
  EXPECT_EQ((Events{"mouse pressed left 7,2"}), pass());
  drive("mouseup 1");
  EXPECT_EQ((Events{}), pass());
}

TEST_F(Input, AClickWithinOnePassNamesOnlyTheRightButton) {
  drive("mousemove --window " + window() + " 64 32");
  EXPECT_EQ((Events{"mouse moved undefined 5,1"}), pass());
  drive("click 1");
  EXPECT_EQ((Events{"mouse clicked undefined 5,1"}), pass());
  drive("click 2");
  EXPECT_EQ((Events{"mouse clicked undefined 5,1"}), pass());
  drive("click 3");
  EXPECT_EQ((Events{"mouse clicked right 5,1"}), pass());
}

TEST_F(Input, WithinAPassQueuedEventsComeBeforeHeldButtonsBeforeHeldKeys) {
  drive("mousemove --window " + window() + " 200 300");
  pass();
  drive("keydown a");
  drive("mousedown 1");
  EXPECT_EQ((Events{"key pressed 31", "mouse clicked left 15,9", "mouse pressed left 15,9",
                    "key down 31"}),
            pass());
}

// Held keys and buttons read at once, or asked about one by one: the same
// events either way.
TEST_F(Input, AskingForEachKeyAloneGivesTheSameEvents) {
  drive("mousemove --window " + window() + " 200 300");
  drive("keydown Up keydown a keydown w keydown 0 mousedown 1 mousedown 3");
  pass(); // the presses
  const Events held = {"mouse pressed left 15,9",
                       "mouse pressed right 15,9",
                       "key down 6",
                       "key down 31",
                       "key down 53",
                       "key down 66"};
  for (bool each_alone : {true, false, true}) {
    qf::engineSwitches().ask_each_key_alone = each_alone;
    EXPECT_EQ(held, pass()) << (each_alone ? "each alone" : "at once");
  }
  qf::engineSwitches().ask_each_key_alone = false;
  drive("keyup Up keyup w keyup 0 mouseup 3");
}

// The game stretches its window to a new size at once; the pointer must
// still name the cell drawn under it.
TEST_F(Input, AfterAResizeThePointerNamesTheCellDrawnUnderIt) {
  ASSERT_EQ(0, GraphicsManager::getInstance().setWindowSize(1280, 840));
  pass();
  drive("mousemove --window " + window() + " 1279 839");
  EXPECT_EQ((Events{"mouse moved undefined 79,23"}), pass());
  // The middle of the window is the middle of the grid.
  drive("mousemove --window " + window() + " 640 420");
  EXPECT_EQ((Events{"mouse moved undefined 40,12"}), pass());
  drive("mousedown 1");
  EXPECT_EQ((Events{"mouse clicked left 40,12", "mouse pressed left 40,12"}), pass());
}

// Keyboard and buttons are the whole desktop's: held ones belong to the game
// only while its window has the focus.
TEST_F(Input, HeldKeysAndButtonsAreIgnoredWhileAnotherWindowHasTheFocus) {
  sf::Window other(sf::VideoMode(200, 200), "other");
  other.setPosition(sf::Vector2i(0, 0));
  const std::string other_id = std::to_string(static_cast<unsigned long>(other.getSystemHandle()));
  drive("windowfocus --sync " + other_id);
  drive("mousemove --window " + other_id + " 10 10");
  pass();
  drive("keydown d");
  drive("mousedown 1");
  EXPECT_EQ((Events{}), pass());
  EXPECT_EQ((Events{}), pass());

  drive("windowfocus --sync " + window());
  // The pointer is at the desktop's pixel (10, 10), left of and above the
  // window: on the suite's display, window pixel (-758, -406), cell (-59, -12).
  const sf::Vector2i corner = GraphicsManager::getInstance().getWindow()->getPosition();
  const qf::Position cell = qf::pixelsToSpaces(qf::Position(10 - corner.x, 10 - corner.y));
  const std::string where = std::to_string(cell.getX()) + "," + std::to_string(cell.getY());
  EXPECT_EQ((Events{"mouse pressed left " + where, "key down 34"}), pass());
}

// The keyboard is read once a pass, but only while the window has the focus:
// a key held on while the focus goes elsewhere reports nothing until the
// focus comes back.
TEST_F(Input, AKeyHeldOnWhileAnotherWindowHasTheFocusGivesNothing) {
  sf::Window other(sf::VideoMode(200, 200), "other");
  other.setPosition(sf::Vector2i(0, 0));
  const std::string other_id = std::to_string(static_cast<unsigned long>(other.getSystemHandle()));
  drive("windowfocus --sync " + window());
  drive("keydown d");
  EXPECT_EQ((Events{"key pressed 34", "key down 34"}), pass());
  drive("windowfocus --sync " + other_id);
  EXPECT_EQ((Events{}), pass());
  EXPECT_EQ((Events{}), pass());
  drive("windowfocus --sync " + window());
  EXPECT_EQ((Events{"key down 34"}), pass());
}

TEST_F(Input, ClosingTheWindowEndsTheGameAndDropsTheRestOfThePass) {
  drive("keydown d");
  EXPECT_EQ((Events{"key pressed 34", "key down 34"}), pass());
  ASSERT_FALSE(qf::GameManager::getInstance().getGameOver());
  ASSERT_FALSE(InputManager::getInstance().isWindowClosed());

  const std::string close = std::string(QF_TOOLS_DIR) + "/closewindow " + window();
  ASSERT_EQ(0, std::system(close.c_str()));
  drive("keydown a"); // queued behind the close: dropped with it
  EXPECT_EQ((Events{}), pass());
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
  EXPECT_TRUE(InputManager::getInstance().isWindowClosed()) << "the close is remembered";
  EXPECT_TRUE(logHas("InputManager::getInput(): Window close event. Shutting down."));
}

TEST_F(Input, TheListenerIsToldOfEachDeliveryBeforeTheObjectsGetIt) {
  Listener listener(*recorder);
  InputManager::getInstance().setInputListener(&listener);
  const qf::Position cell = qf::pixelsToSpaces(qf::Position(100, 70));
  drive("mousemove --window " + window() + " 100 70");
  drive("keydown a");
  const Events received = pass();
  const std::string at = std::to_string(cell.getX()) + "," + std::to_string(cell.getY());
  EXPECT_EQ((Events{"mouse moved undefined " + at, "key pressed 31", "key down 31"}), received);
  EXPECT_EQ((Events{"mouse 2 -1 " + at, "key 0 31", "key 2 31"}), listener.told);
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 2}), listener.received_before);

  ASSERT_EQ(0, std::system((std::string(QF_TOOLS_DIR) + "/closewindow " + window()).c_str()));
  pass();
  EXPECT_EQ("close", listener.told.back());
}

TEST_F(Input, WithASourceOnlyTheWindowsClosingIsTakenFromIt) {
  TabPresser source;
  InputManager::getInstance().setInputSource(&source);
  drive("keydown a");
  drive("mousemove --window " + window() + " 100 70");
  EXPECT_EQ((Events{"key pressed 3"}), pass());
  EXPECT_EQ((Events{"key pressed 3"}), pass());

  ASSERT_EQ(0, std::system((std::string(QF_TOOLS_DIR) + "/closewindow " + window()).c_str()));
  EXPECT_EQ((Events{}), pass());
  EXPECT_EQ(2, source.passes) << "the pass of the close takes nothing from the source";
  EXPECT_TRUE(qf::GameManager::getInstance().getGameOver());
  EXPECT_TRUE(InputManager::getInstance().isWindowClosed());
}

TEST(InputWithoutWindow, ASourceSuppliesThePassWithoutTheMissingWindowMessage) {
  ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  Recorder recorder;
  TabPresser source;
  InputManager::getInstance().setInputSource(&source);
  InputManager::getInstance().getInput();
  InputManager::getInstance().setInputSource(nullptr);
  qf::LogManager::getInstance().shutDown();
  EXPECT_EQ((Events{"key pressed 3"}), recorder.events);
  EXPECT_TRUE(qftest::readLogMessages().empty());
}

TEST(InputStartUp, NeedsTheGraphicsManagerStarted) {
  ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  EXPECT_EQ(-1, InputManager::getInstance().startUp());
  EXPECT_FALSE(InputManager::getInstance().isStarted());
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(logHas("InputManager::startUp(): Error starting InputManager. GraphicsManager must "
                     "be started first."));
}

TEST(InputStartUp, TurnsKeyRepeatOffAndShutDownTurnsItBackOn) {
  QF_REQUIRE_DISPLAY();
  setenv("QF_LOG_LEVEL", "5", 1);
  WindowScratch scratch;
  ASSERT_EQ(0, GraphicsManager::getInstance().startUp());
  ASSERT_EQ(0, InputManager::getInstance().startUp());
  EXPECT_TRUE(InputManager::getInstance().isStarted());
  InputManager::getInstance().shutDown();
  EXPECT_FALSE(InputManager::getInstance().isStarted());
  EXPECT_TRUE(logHas("InputManager::startUp(): Keyboard repeated disabled."));
  EXPECT_TRUE(logHas("InputManager::startUp(): successfully started."));
  EXPECT_TRUE(logHas("InputManager::shutDown(): Keyboard repeat enabled."));
}

// Without a window (headless) input reports the missing window and nothing
// else; shutting it down is harmless.
TEST(InputWithoutWindow, GetInputSaysTheWindowIsMissingAndShutDownIsHarmless) {
  ScratchDir dir;
  qf::LogManager::getInstance().startUp();
  Recorder recorder;
  InputManager::getInstance().getInput();
  InputManager::getInstance().shutDown();
  qf::LogManager::getInstance().shutDown();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ((std::vector<std::string>{
                "InputManager::getInput(): GraphicsManager unexpectedly returned null window!"}),
            qftest::readLogMessages());
}

TEST(InputInterest, OnlyKeyboardAndMouseEventsAreValid) {
  const InputManager &input = InputManager::getInstance();
  EXPECT_TRUE(input.isValid("qf::keyboard"));
  EXPECT_TRUE(input.isValid("qf::mouse"));
  EXPECT_FALSE(input.isValid("qf::step"));
  EXPECT_FALSE(input.isValid("qf::keyboard "));
  EXPECT_FALSE(input.isValid("qf::Mouse"));
}

TEST(InputKeys, LibraryCodesMapToEngineKeys) {
  const struct {
    int code;
    int key;
  } cases[] = {
      {sf::Keyboard::A, qf::KEY_A},
      {sf::Keyboard::Z, qf::KEY_Z},
      {sf::Keyboard::Num0, qf::KEY_0},
      {sf::Keyboard::Num1, qf::KEY_1},
      {sf::Keyboard::Num9, qf::KEY_9},
      {sf::Keyboard::Subtract, qf::KEY_MINUS},
      {sf::Keyboard::Add, qf::KEY_PLUS},
      {sf::Keyboard::F1, qf::KEY_F1},
      {sf::Keyboard::F12, qf::KEY_F12},
      {sf::Keyboard::Space, qf::KEY_SPACE},
      {sf::Keyboard::Escape, qf::KEY_ESCAPE},
      {sf::Keyboard::RShift, qf::KEY_RIGHT_SHIFT},
      {sf::Keyboard::Tilde, qf::KEY_TILDE},
      // Keys without a name: the library code plus 97.
      {sf::Keyboard::BackSpace, 156},
      {sf::Keyboard::Dash, 56 + 97},
      {sf::Keyboard::Numpad0, 75 + 97},
      {sf::Keyboard::F15, 99 + 97},
      {sf::Keyboard::Unknown, 96},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.key, qf::keyFromLibraryCode(c.code)) << "code " << c.code;
}

} // namespace
