#include "quillfen/graphics/InputManager.h"

#include <climits>

#include <SFML/Graphics.hpp>

#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputListener.h"
#include "quillfen/graphics/internal/InputSnapshot.h"
#include "quillfen/graphics/InputSource.h"
#include "quillfen/world/EventMouse.h"

namespace qf {

namespace {

// Unnamed keys arrive as the library's key code plus this.
const int UNNAMED_KEY_OFFSET = 97;

struct KeyPair {
  Key key;
  sf::Keyboard::Key code;
};

// The held keys, in the order they are reported within a pass. F11 and F12
// are not among them: they are reported only as pressed and released.
const KeyPair POLLED_KEYS[] = {
    {KEY_UP_ARROW, sf::Keyboard::Up},
    {KEY_DOWN_ARROW, sf::Keyboard::Down},
    {KEY_LEFT_ARROW, sf::Keyboard::Left},
    {KEY_RIGHT_ARROW, sf::Keyboard::Right},
    {KEY_SPACE, sf::Keyboard::Space},
    {KEY_RETURN, sf::Keyboard::Return},
    {KEY_TAB, sf::Keyboard::Tab},
    {KEY_ESCAPE, sf::Keyboard::Escape},
    {KEY_PAUSE, sf::Keyboard::Pause},
    {KEY_MINUS, sf::Keyboard::Subtract},
    {KEY_PLUS, sf::Keyboard::Add},
    {KEY_TILDE, sf::Keyboard::Tilde},
    {KEY_PERIOD, sf::Keyboard::Period},
    {KEY_COMMA, sf::Keyboard::Comma},
    {KEY_SLASH, sf::Keyboard::Slash},
    {KEY_LEFT_CONTROL, sf::Keyboard::LControl},
    {KEY_RIGHT_CONTROL, sf::Keyboard::RControl},
    {KEY_LEFT_SHIFT, sf::Keyboard::LShift},
    {KEY_RIGHT_SHIFT, sf::Keyboard::RShift},
    {KEY_F1, sf::Keyboard::F1},
    {KEY_F2, sf::Keyboard::F2},
    {KEY_F3, sf::Keyboard::F3},
    {KEY_F4, sf::Keyboard::F4},
    {KEY_F5, sf::Keyboard::F5},
    {KEY_F6, sf::Keyboard::F6},
    {KEY_F7, sf::Keyboard::F7},
    {KEY_F8, sf::Keyboard::F8},
    {KEY_F9, sf::Keyboard::F9},
    {KEY_F10, sf::Keyboard::F10},
    {KEY_A, sf::Keyboard::A},
    {KEY_B, sf::Keyboard::B},
    {KEY_C, sf::Keyboard::C},
    {KEY_D, sf::Keyboard::D},
    {KEY_E, sf::Keyboard::E},
    {KEY_F, sf::Keyboard::F},
    {KEY_G, sf::Keyboard::G},
    {KEY_H, sf::Keyboard::H},
    {KEY_I, sf::Keyboard::I},
    {KEY_J, sf::Keyboard::J},
    {KEY_K, sf::Keyboard::K},
    {KEY_L, sf::Keyboard::L},
    {KEY_M, sf::Keyboard::M},
    {KEY_N, sf::Keyboard::N},
    {KEY_O, sf::Keyboard::O},
    {KEY_P, sf::Keyboard::P},
    {KEY_Q, sf::Keyboard::Q},
    {KEY_R, sf::Keyboard::R},
    {KEY_S, sf::Keyboard::S},
    {KEY_T, sf::Keyboard::T},
    {KEY_U, sf::Keyboard::U},
    {KEY_V, sf::Keyboard::V},
    {KEY_W, sf::Keyboard::W},
    {KEY_X, sf::Keyboard::X},
    {KEY_Y, sf::Keyboard::Y},
    {KEY_Z, sf::Keyboard::Z},
    {KEY_1, sf::Keyboard::Num1},
    {KEY_2, sf::Keyboard::Num2},
    {KEY_3, sf::Keyboard::Num3},
    {KEY_4, sf::Keyboard::Num4},
    {KEY_5, sf::Keyboard::Num5},
    {KEY_6, sf::Keyboard::Num6},
    {KEY_7, sf::Keyboard::Num7},
    {KEY_8, sf::Keyboard::Num8},
    {KEY_9, sf::Keyboard::Num9},
    {KEY_0, sf::Keyboard::Num0},
};

// Named keys that are not polled.
const KeyPair UNPOLLED_KEYS[] = {
    {KEY_F11, sf::Keyboard::F11},
    {KEY_F12, sf::Keyboard::F12},
};

const sf::Mouse::Button HELD_BUTTONS[] = {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle};

LogManager &log() { return LogManager::getInstance(); }

// The cell drawn under a window pixel, whatever the window's size and the
// grid's scaling.
Position cellAt(int x, int y) { return GraphicsManager::getInstance().cellAtPixel(x, y); }

// Whether a key press asks to switch full screen: Alt+Enter or F11.
bool isFullscreenKey(const sf::Event::KeyEvent &key_event) {
  return key_event.code == sf::Keyboard::F11 ||
         (key_event.code == sf::Keyboard::Return && key_event.alt);
}

// The real-time state of keys and buttons is the whole desktop's; it is the
// player's input to this game only while the game's window has the focus.
bool ownsInput(const sf::RenderWindow &window) { return window.hasFocus(); }

void deliverKey(Key key, KeyboardAction action) {
  InputManager::getInstance().deliverKey(key, action);
}

void deliverKeyEvent(const sf::Event::KeyEvent &key_event, KeyboardAction action) {
  const Key key = keyFromLibraryCode(key_event.code);
  // Both as numbers: a key's number written as a character would put a raw
  // byte, a control character or half of one, into the log.
  log().writeLog(10, "InputManager::getInput(): Keyboard event key %d (code %d)",
                 static_cast<int>(key), static_cast<int>(key_event.code));
  deliverKey(key, action);
}

void deliverClick(const sf::Event::MouseButtonEvent &button_event) {
  // The button reported is the one held now, if any: left wins over right,
  // middle over both.
  MouseButton button = MOUSE_BUTTON_UNDEFINED;
  if (button_event.button == sf::Mouse::Right)
    button = MOUSE_RIGHT;
  if (sf::Mouse::isButtonPressed(sf::Mouse::Left))
    button = MOUSE_LEFT;
  if (sf::Mouse::isButtonPressed(sf::Mouse::Middle))
    button = MOUSE_MIDDLE;
  InputManager::getInstance().deliverMouse(CLICKED, button, cellAt(button_event.x, button_event.y));
}

void deliverMove(const sf::Event::MouseMoveEvent &move_event) {
  InputManager::getInstance().deliverMouse(MOVED, MOUSE_BUTTON_UNDEFINED,
                                           cellAt(move_event.x, move_event.y));
}

void pollButtons(const InputSnapshot &snapshot) {
  const sf::Vector2i pointer = snapshot.getPointer();
  const Position cell = cellAt(pointer.x, pointer.y);
  for (const sf::Mouse::Button button : HELD_BUTTONS) {
    if (!snapshot.isButtonHeld(button))
      continue;
    InputManager::getInstance().deliverMouse(PRESSED, static_cast<MouseButton>(button), cell);
  }
}

// Reports the held keys, but for skipped (a library key code, or -1).
void pollKeys(const InputSnapshot &snapshot, int skipped) {
  for (const KeyPair &pair : POLLED_KEYS)
    if (pair.code != skipped && snapshot.isKeyHeld(pair.code))
      deliverKey(pair.key, KEY_DOWN);
}

} // namespace

Key keyFromLibraryCode(int code) {
  for (const KeyPair &pair : POLLED_KEYS)
    if (pair.code == code)
      return pair.key;
  for (const KeyPair &pair : UNPOLLED_KEYS)
    if (pair.code == code)
      return pair.key;
  // Key codes are small; a value far outside them is not a key at all.
  if (code < -1 || code > INT_MAX - UNNAMED_KEY_OFFSET)
    return KEY_UNDEFINED;
  return static_cast<Key>(code + UNNAMED_KEY_OFFSET);
}

InputManager::InputManager()
    : window_closed(false), fullscreen_keys(true), switching_key(sf::Keyboard::Unknown),
      p_snapshot(std::make_unique<InputSnapshot>()), p_source(nullptr), p_listener(nullptr) {
  setType("InputManager");
}

InputManager::~InputManager() = default;

InputManager &InputManager::getInstance() {
  static InputManager instance;
  return instance;
}

bool InputManager::isValid(std::string event_type) const {
  return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

int InputManager::startUp() {
  GraphicsManager &graphics = GraphicsManager::getInstance();
  if (!graphics.isStarted()) {
    log().writeLog("InputManager::startUp(): Error starting InputManager. GraphicsManager must "
                   "be started first.");
    return -1;
  }
  if (graphics.getWindow()) {
    graphics.setKeyRepeat(false);
    log().writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
  } else {
    log().writeLog("InputManager::getInput(): Warning - GraphicsManager unexpectedly returned "
                   "null window! Cannot disable keyboard repeat.");
  }
  window_closed = false;
  switching_key = sf::Keyboard::Unknown;
  Manager::startUp();
  log().writeLog(5, "InputManager::startUp(): successfully started.");
  return 0;
}

bool InputManager::isWindowClosed() const { return window_closed; }

void InputManager::shutDown() {
  GraphicsManager &graphics = GraphicsManager::getInstance();
  if (graphics.getWindow()) {
    graphics.setKeyRepeat(true);
    log().writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
  }
  switching_key = sf::Keyboard::Unknown;
  p_snapshot->close();
  // The next start (headless too, when this manager is not started) begins
  // with its input open.
  window_closed = false;
  Manager::shutDown();
}

void InputManager::getInput() {
  sf::RenderWindow *p_window = GraphicsManager::getInstance().getWindow();
  if (p_source != nullptr) {
    if (p_window != nullptr && watchWindow(*p_window))
      deliverClose();
    else
      p_source->deliverPass();
    return;
  }
  if (!p_window) {
    log().writeLog("InputManager::getInput(): GraphicsManager unexpectedly returned null window!");
    return;
  }
  if (!drainQueue(*p_window))
    return;
  if (!ownsInput(*p_window))
    return;
  // Held buttons and keys are read all at once, then reported in order.
  p_snapshot->read(*p_window);
  pollButtons(*p_snapshot);
  pollKeys(*p_snapshot, switching_key);
}

bool InputManager::drainQueue(sf::RenderWindow &window) {
  sf::Event event;
  while (window.pollEvent(event)) {
    if (takeFullscreenKey(event))
      continue;
    switch (event.type) {
    case sf::Event::Closed:
      deliverClose();
      return false;
    case sf::Event::KeyPressed:
      deliverKeyEvent(event.key, KEY_PRESSED);
      break;
    case sf::Event::KeyReleased:
      deliverKeyEvent(event.key, KEY_RELEASED);
      break;
    case sf::Event::MouseMoved:
      deliverMove(event.mouseMove);
      break;
    case sf::Event::MouseButtonPressed:
      deliverClick(event.mouseButton);
      break;
    default:
      break;
    }
  }
  return true;
}

bool InputManager::watchWindow(sf::RenderWindow &window) {
  // While a source supplies the input, the window's keys and pointer are
  // not the game's.
  sf::Event event;
  while (window.pollEvent(event)) {
    if (event.type == sf::Event::Closed)
      return true;
    takeFullscreenKey(event);
  }
  return false;
}

bool InputManager::takeFullscreenKey(const sf::Event &event) {
  if (event.type == sf::Event::KeyReleased) {
    if (event.key.code != switching_key)
      return false;
    switching_key = sf::Keyboard::Unknown;
    return true;
  }
  if (event.type != sf::Event::KeyPressed)
    return false;
  // A new press of the key that switched: its release went elsewhere.
  if (event.key.code == switching_key)
    switching_key = sf::Keyboard::Unknown;
  if (!fullscreen_keys || !isFullscreenKey(event.key))
    return false;
  GraphicsManager &graphics = GraphicsManager::getInstance();
  graphics.setFullscreen(!graphics.isFullscreen());
  switching_key = event.key.code;
  return true;
}

void InputManager::setFullscreenKeys(bool on) { fullscreen_keys = on; }

bool InputManager::getFullscreenKeys() const { return fullscreen_keys; }

void InputManager::deliverKey(Key key, KeyboardAction action) {
  if (p_listener != nullptr)
    p_listener->keyDelivered(key, action);
  EventKeyboard event;
  event.setKey(key);
  event.setKeyboardAction(action);
  onEvent(&event);
}

void InputManager::deliverMouse(MouseAction action, MouseButton button, Position cell) {
  if (p_listener != nullptr)
    p_listener->mouseDelivered(action, button, cell);
  EventMouse event;
  event.setMouseAction(action);
  event.setMouseButton(button);
  event.setMousePosition(cell);
  onEvent(&event);
}

void InputManager::deliverClose() {
  if (p_listener != nullptr)
    p_listener->windowClosed();
  GameManager::getInstance().setGameOver();
  log().writeLog(1, "InputManager::getInput(): Window close event. Shutting down.");
  window_closed = true;
}

void InputManager::endInput() {
  GameManager::getInstance().setGameOver();
  window_closed = true;
}

void InputManager::setInputSource(InputSource *p_new_source) { p_source = p_new_source; }

InputSource *InputManager::getInputSource() const { return p_source; }

void InputManager::setInputListener(InputListener *p_new_listener) { p_listener = p_new_listener; }

InputListener *InputManager::getInputListener() const { return p_listener; }

} // namespace qf
