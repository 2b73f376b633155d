#include "quillfen/graphics/internal/InputSnapshot.h"

#include "quillfen/core/internal/EngineSwitches.h"

// After the window library's headers: the display server's headers define
// macros (None, Status, ...) that would clash with names in them.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace qf {

namespace {

struct NamedKey {
  sf::Keyboard::Key key;
  KeySym keysym;
};

// The keys the engine names, with the symbol the window library looks up for
// each: a key counts as held when the key that carries its symbol is down.
const NamedKey NAMED_KEYS[] = {
    {sf::Keyboard::Up, XK_Up},
    {sf::Keyboard::Down, XK_Down},
    {sf::Keyboard::Left, XK_Left},
    {sf::Keyboard::Right, XK_Right},
    {sf::Keyboard::Space, XK_space},
    {sf::Keyboard::Return, XK_Return},
    {sf::Keyboard::Tab, XK_Tab},
    {sf::Keyboard::Escape, XK_Escape},
    {sf::Keyboard::Pause, XK_Pause},
    {sf::Keyboard::Subtract, XK_KP_Subtract},
    {sf::Keyboard::Add, XK_KP_Add},
    {sf::Keyboard::Tilde, XK_grave},
    {sf::Keyboard::Period, XK_period},
    {sf::Keyboard::Comma, XK_comma},
    {sf::Keyboard::Slash, XK_slash},
    {sf::Keyboard::LControl, XK_Control_L},
    {sf::Keyboard::RControl, XK_Control_R},
    {sf::Keyboard::LShift, XK_Shift_L},
    {sf::Keyboard::RShift, XK_Shift_R},
    {sf::Keyboard::F1, XK_F1},
    {sf::Keyboard::F2, XK_F2},
    {sf::Keyboard::F3, XK_F3},
    {sf::Keyboard::F4, XK_F4},
    {sf::Keyboard::F5, XK_F5},
    {sf::Keyboard::F6, XK_F6},
    {sf::Keyboard::F7, XK_F7},
    {sf::Keyboard::F8, XK_F8},
    {sf::Keyboard::F9, XK_F9},
    {sf::Keyboard::F10, XK_F10},
    {sf::Keyboard::F11, XK_F11},
    {sf::Keyboard::F12, XK_F12},
    {sf::Keyboard::A, XK_a},
    {sf::Keyboard::B, XK_b},
    {sf::Keyboard::C, XK_c},
    {sf::Keyboard::D, XK_d},
    {sf::Keyboard::E, XK_e},
    {sf::Keyboard::F, XK_f},
    {sf::Keyboard::G, XK_g},
    {sf::Keyboard::H, XK_h},
    {sf::Keyboard::I, XK_i},
    {sf::Keyboard::J, XK_j},
    {sf::Keyboard::K, XK_k},
    {sf::Keyboard::L, XK_l},
    {sf::Keyboard::M, XK_m},
    {sf::Keyboard::N, XK_n},
    {sf::Keyboard::O, XK_o},
    {sf::Keyboard::P, XK_p},
    {sf::Keyboard::Q, XK_q},
    {sf::Keyboard::R, XK_r},
    {sf::Keyboard::S, XK_s},
    {sf::Keyboard::T, XK_t},
    {sf::Keyboard::U, XK_u},
    {sf::Keyboard::V, XK_v},
    {sf::Keyboard::W, XK_w},
    {sf::Keyboard::X, XK_x},
    {sf::Keyboard::Y, XK_y},
    {sf::Keyboard::Z, XK_z},
    {sf::Keyboard::Num0, XK_0},
    {sf::Keyboard::Num1, XK_1},
    {sf::Keyboard::Num2, XK_2},
    {sf::Keyboard::Num3, XK_3},
    {sf::Keyboard::Num4, XK_4},
    {sf::Keyboard::Num5, XK_5},
    {sf::Keyboard::Num6, XK_6},
    {sf::Keyboard::Num7, XK_7},
    {sf::Keyboard::Num8, XK_8},
    {sf::Keyboard::Num9, XK_9},
};

// The buttons with the pointer state's mask of each, as the window library
// reads them: the right button is the server's third, the middle its second.
const struct {
  sf::Mouse::Button button;
  unsigned int mask;
} BUTTON_MASKS[] = {
    {sf::Mouse::Left, Button1Mask},
    {sf::Mouse::Right, Button3Mask},
    {sf::Mouse::Middle, Button2Mask},
};

bool isValidKey(sf::Keyboard::Key key) { return key >= 0 && key < sf::Keyboard::KeyCount; }

// Whether the engine names key (a valid one).
bool isNamed(sf::Keyboard::Key key) {
  static const std::array<bool, sf::Keyboard::KeyCount> named = [] {
    std::array<bool, sf::Keyboard::KeyCount> table{};
    for (const NamedKey &entry : NAMED_KEYS)
      table[entry.key] = true;
    return table;
  }();
  return named[key];
}

} // namespace

struct InputSnapshot::Connection {
  explicit Connection(Display *p_opened) : p_display(p_opened) { learnKeyboard(); }
  ~Connection() { XCloseDisplay(p_display); }
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  // Finds the key that carries each named key's symbol; 0 for none.
  void learnKeyboard() {
    for (const NamedKey &named : NAMED_KEYS)
      keycodes[named.key] = XKeysymToKeycode(p_display, named.keysym);
  }

  // Follows changes of the keyboard's layout. The server tells every
  // connection of them; nothing else arrives on this one.
  void followLayout() {
    bool changed = false;
    while (XPending(p_display) > 0) {
      XEvent event;
      XNextEvent(p_display, &event);
      if (event.type != MappingNotify)
        continue;
      XRefreshKeyboardMapping(&event.xmapping);
      changed = true;
    }
    if (changed)
      learnKeyboard();
  }

  Display *p_display; // owned: opened for this connection, closed with it
  // The key carrying each named key's symbol, by the library's key code.
  std::array<KeyCode, sf::Keyboard::KeyCount> keycodes{};
};

InputSnapshot::InputSnapshot()
    : connection_failed(false), read_from_server(false), keys(), buttons(),
      pointer(0, 0) {}

InputSnapshot::~InputSnapshot() = default;

bool InputSnapshot::connect() {
  if (connection)
    return true;
  if (connection_failed)
    return false;
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr) {
    connection_failed = true;
    return false;
  }
  connection = std::make_unique<Connection>(p_display);
  return true;
}

void InputSnapshot::close() {
  connection.reset();
  connection_failed = false;
}

void InputSnapshot::read(const sf::Window &window) {
  read_from_server = !engineSwitches().ask_each_key_alone && connect();
  if (read_from_server)
    readFromServer(window);
  else
    pointer = sf::Mouse::getPosition(window);
}

void InputSnapshot::readFromServer(const sf::Window &window) {
  Display *p_display = connection->p_display;
  connection->followLayout();
  char keymap[32];
  XQueryKeymap(p_display, keymap);
  for (const NamedKey &named : NAMED_KEYS) {
    const KeyCode code = connection->keycodes[named.key];
    keys[named.key] = code != 0 && (keymap[code / 8] & (1 << (code % 8))) != 0;
  }
  ::Window root = 0;
  ::Window child = 0;
  int root_x = 0;
  int root_y = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  XQueryPointer(p_display, window.getSystemHandle(), &root, &child, &root_x, &root_y, &x, &y,
                &mask);
  pointer = sf::Vector2i(x, y);
  for (const auto &button : BUTTON_MASKS)
    buttons[button.button] = (mask & button.mask) != 0;
}

bool InputSnapshot::isKeyHeld(sf::Keyboard::Key key) const {
  if (!isValidKey(key))
    return false;
  if (!read_from_server || !isNamed(key))
    return sf::Keyboard::isKeyPressed(key);
  return keys[key];
}

bool InputSnapshot::isButtonHeld(sf::Mouse::Button button) const {
  if (button < 0 || button >= sf::Mouse::ButtonCount)
    return false;
  if (!read_from_server)
    return sf::Mouse::isButtonPressed(button);
  return buttons[button];
}


sf::Vector2i InputSnapshot::getPointer() const { return pointer; }

} // namespace qf
