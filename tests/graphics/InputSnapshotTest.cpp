// Held keys and buttons read from the display server at once must be what
// the window library reports when asked about each alone.

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <quillfen/core/internal/EngineSwitches.h>
#include <quillfen/graphics/GraphicsManager.h>
#include <quillfen/graphics/internal/InputSnapshot.h>

#include "support/WindowTesting.h"

using qf::InputSnapshot;
using qftest::WindowScratch;
using qftest::xdotool;

namespace {

// The keys the engine names, each with its name for xdotool.
const struct {
  sf::Keyboard::Key key;
  const char *name;
} NAMED_KEYS[] = {
    {sf::Keyboard::Up, "Up"},
    {sf::Keyboard::Down, "Down"},
    {sf::Keyboard::Left, "Left"},
    {sf::Keyboard::Right, "Right"},
    {sf::Keyboard::Space, "space"},
    {sf::Keyboard::Return, "Return"},
    {sf::Keyboard::Tab, "Tab"},
    {sf::Keyboard::Escape, "Escape"},
    {sf::Keyboard::Pause, "Pause"},
    {sf::Keyboard::Subtract, "KP_Subtract"},
    {sf::Keyboard::Add, "KP_Add"},
    {sf::Keyboard::Tilde, "grave"},
    {sf::Keyboard::Period, "period"},
    {sf::Keyboard::Comma, "comma"},
    {sf::Keyboard::Slash, "slash"},
    {sf::Keyboard::LControl, "Control_L"},
    {sf::Keyboard::RControl, "Control_R"},
    {sf::Keyboard::LShift, "Shift_L"},
    {sf::Keyboard::RShift, "Shift_R"},
    {sf::Keyboard::F1, "F1"},
    {sf::Keyboard::F2, "F2"},
    {sf::Keyboard::F3, "F3"},
    {sf::Keyboard::F4, "F4"},
    {sf::Keyboard::F5, "F5"},
    {sf::Keyboard::F6, "F6"},
    {sf::Keyboard::F7, "F7"},
    {sf::Keyboard::F8, "F8"},
    {sf::Keyboard::F9, "F9"},
    {sf::Keyboard::F10, "F10"},
    {sf::Keyboard::F11, "F11"},
    {sf::Keyboard::F12, "F12"},
    {sf::Keyboard::A, "a"},
    {sf::Keyboard::B, "b"},
    {sf::Keyboard::C, "c"},
    {sf::Keyboard::D, "d"},
    {sf::Keyboard::E, "e"},
    {sf::Keyboard::F, "f"},
    {sf::Keyboard::G, "g"},
    {sf::Keyboard::H, "h"},
    {sf::Keyboard::I, "i"},
    {sf::Keyboard::J, "j"},
    {sf::Keyboard::K, "k"},
    {sf::Keyboard::L, "l"},
    {sf::Keyboard::M, "m"},
    {sf::Keyboard::N, "n"},
    {sf::Keyboard::O, "o"},
    {sf::Keyboard::P, "p"},
    {sf::Keyboard::Q, "q"},
    {sf::Keyboard::R, "r"},
    {sf::Keyboard::S, "s"},
    {sf::Keyboard::T, "t"},
    {sf::Keyboard::U, "u"},
    {sf::Keyboard::V, "v"},
    {sf::Keyboard::W, "w"},
    {sf::Keyboard::X, "x"},
    {sf::Keyboard::Y, "y"},
    {sf::Keyboard::Z, "z"},
    {sf::Keyboard::Num0, "0"},
    {sf::Keyboard::Num1, "1"},
    {sf::Keyboard::Num2, "2"},
    {sf::Keyboard::Num3, "3"},
    {sf::Keyboard::Num4, "4"},
    {sf::Keyboard::Num5, "5"},
    {sf::Keyboard::Num6, "6"},
    {sf::Keyboard::Num7, "7"},
    {sf::Keyboard::Num8, "8"},
    {sf::Keyboard::Num9, "9"},
};

const sf::Mouse::Button BUTTONS[] = {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle};

// The engine's window open, and every key and button used let go at the end.
class Snapshot : public ::testing::Test {
protected:
  void SetUp() override {
    QF_REQUIRE_DISPLAY();
    scratch = std::make_unique<WindowScratch>();
    ASSERT_EQ(0, qf::GraphicsManager::getInstance().startUp());
    window = qf::GraphicsManager::getInstance().getWindow();
  }

  void TearDown() override {
    if (window == nullptr)
      return;
    xdotool("keyup a BackSpace mouseup 1 mouseup 2 mouseup 3");
    restore();
  }

  // Runs xdotool, failing the test if it fails, and waits for what it did
  // to reach the server's state.
  static void drive(const std::string &args) {
    ASSERT_EQ(0, xdotool(args)) << args;
    qftest::settleInput();
  }

  // Reads a fresh snapshot.
  void read() { snapshot.read(*window); }

  // Undoes whatever a test changed of the display's settings.
  virtual void restore() {}

  std::unique_ptr<WindowScratch> scratch;
  sf::RenderWindow *window = nullptr; // owned by the graphics manager
  InputSnapshot snapshot;
};

TEST_F(Snapshot, EachNamedKeyHeldReadsAsTheWindowLibrarySeesIt) {
  for (const auto &held : NAMED_KEYS) {
    SCOPED_TRACE(held.name);
    drive(std::string("keydown ") + held.name);
    read();
    EXPECT_TRUE(snapshot.isKeyHeld(held.key));
    for (const auto &other : NAMED_KEYS)
      EXPECT_EQ(sf::Keyboard::isKeyPressed(other.key), snapshot.isKeyHeld(other.key)) << other.name;
    drive(std::string("keyup ") + held.name);
  }
  read();
  for (const auto &key : NAMED_KEYS)
    EXPECT_FALSE(snapshot.isKeyHeld(key.key)) << key.name;
}

TEST_F(Snapshot, ButtonsAndThePointerReadAsTheWindowLibrarySeesThem) {
  drive("mousemove --window " + qftest::windowId() + " 100 70");
  // The display server numbers the middle button 2 and the right one 3.
  const struct {
    const char *number;
    sf::Mouse::Button button;
  } presses[] = {{"1", sf::Mouse::Left}, {"2", sf::Mouse::Middle}, {"3", sf::Mouse::Right}};
  for (const auto &press : presses) {
    SCOPED_TRACE(std::string("button ") + press.number);
    drive(std::string("mousedown ") + press.number);
    read();
    EXPECT_TRUE(snapshot.isButtonHeld(press.button));
    for (sf::Mouse::Button button : BUTTONS)
      EXPECT_EQ(sf::Mouse::isButtonPressed(button), snapshot.isButtonHeld(button)) << button;
    EXPECT_EQ(sf::Vector2i(100, 70), snapshot.getPointer());
    drive(std::string("mouseup ") + press.number);
  }
  EXPECT_FALSE(snapshot.isButtonHeld(sf::Mouse::XButton1));
  EXPECT_FALSE(snapshot.isButtonHeld(static_cast<sf::Mouse::Button>(-1)));
}

// A pass reads the state once: what changes after the read is seen at the
// next read, unless each key is asked alone, when it is seen at once.
TEST_F(Snapshot, TheStateIsTheOneOfTheLastRead) {
  drive("keydown a mousedown 1");
  read();
  drive("keyup a mouseup 1");
  EXPECT_TRUE(snapshot.isKeyHeld(sf::Keyboard::A));
  EXPECT_TRUE(snapshot.isButtonHeld(sf::Mouse::Left));
  read();
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::A));
  EXPECT_FALSE(snapshot.isButtonHeld(sf::Mouse::Left));

  qf::engineSwitches().ask_each_key_alone = true;
  read();
  drive("keydown a mousedown 1");
  EXPECT_TRUE(snapshot.isKeyHeld(sf::Keyboard::A));
  EXPECT_TRUE(snapshot.isButtonHeld(sf::Mouse::Left));
}

TEST_F(Snapshot, KeysTheEngineDoesNotNameAreAskedOfTheWindowLibrary) {
  drive("keydown BackSpace");
  read();
  EXPECT_TRUE(snapshot.isKeyHeld(sf::Keyboard::BackSpace));
  drive("keyup BackSpace");
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::BackSpace)) << "asked when asked about";
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::Unknown));
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::KeyCount));
}

// Where the snapshot cannot open a connection of its own, it asks the
// window library, which keeps the window's.
class SnapshotWithoutServer : public Snapshot {
protected:
  void restore() override {
    if (!display.empty())
      setenv("DISPLAY", display.c_str(), 1);
  }

  std::string display;
};

TEST_F(SnapshotWithoutServer, AsksTheWindowLibraryInstead) {
  drive("mousemove --window " + qftest::windowId() + " 100 70");
  drive("keydown a mousedown 1");
  display = std::getenv("DISPLAY");
  setenv("DISPLAY", "unix:no-such-display", 1);
  read();
  restore();
  EXPECT_TRUE(snapshot.isKeyHeld(sf::Keyboard::A));
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::B));
  EXPECT_TRUE(snapshot.isButtonHeld(sf::Mouse::Left));
  EXPECT_FALSE(snapshot.isButtonHeld(sf::Mouse::Right));
  EXPECT_EQ(sf::Vector2i(100, 70), snapshot.getPointer());
}

// The keyboard's layout changed while the game runs: the keys are found
// where the new layout puts them.
class SnapshotWithAnotherLayout : public Snapshot {
protected:
  void restore() override { std::system("setxkbmap us >/dev/null 2>&1"); }
};

TEST_F(SnapshotWithAnotherLayout, FollowsTheNewLayout) {
  if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "setxkbmap is not installed (Debian package x11-xkb-utils)";
  read(); // connected under the old layout
  // The French layout puts A where Q was, and Q where A was.
  ASSERT_EQ(0, std::system("setxkbmap fr >/dev/null 2>&1"));
  drive("keydown a");
  read();
  EXPECT_TRUE(snapshot.isKeyHeld(sf::Keyboard::A));
  EXPECT_FALSE(snapshot.isKeyHeld(sf::Keyboard::Q));
}

} // namespace
