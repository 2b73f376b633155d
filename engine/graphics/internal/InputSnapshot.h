#ifndef QF_INPUT_SNAPSHOT_H
#define QF_INPUT_SNAPSHOT_H

// The keyboard's keys and the mouse's buttons and pointer as they are at one
// moment. The window library asks the display server once for each key or
// button asked about; a snapshot asks twice in all, on a connection of its
// own: once for the whole keyboard, once for the pointer and its buttons.

#include <array>
#include <memory>

#include <SFML/Window.hpp>

namespace qf {

class InputSnapshot {
public:
  InputSnapshot();
  // Closes the connection.
  ~InputSnapshot();
  InputSnapshot(const InputSnapshot &) = delete;
  InputSnapshot &operator=(const InputSnapshot &) = delete;

  // Reads the state now, the pointer relative to window. The first read
  // opens the connection. Where none can be opened, or when asked to ask
  // each alone, only the pointer is read here, and keys and buttons are
  // asked of the window library one by one as they are asked about.
  void read(const sf::Window &window);

  // Whether key was held at the last read. Keys the engine has no name for
  // are asked of the window library at the time of asking.
  bool isKeyHeld(sf::Keyboard::Key key) const;

  // Whether button was held at the last read.
  bool isButtonHeld(sf::Mouse::Button button) const;


  // The pointer's position at the last read, in pixels from the window's
  // top-left corner.
  sf::Vector2i getPointer() const;

  // Closes the connection; the next read opens it again.
  void close();

private:
  // The connection, and what it has learnt of the keyboard's layout.
  struct Connection;

  // Opens the connection unless it is open or could not be opened before.
  bool connect();

  void readFromServer(const sf::Window &window);

  std::unique_ptr<Connection> connection;
  bool connection_failed;
  // Whether the last read came from the server; if not, keys and buttons
  // are asked of the library.
  bool read_from_server;
  // Named keys held at the last read, by the library's key code.
  std::array<bool, sf::Keyboard::KeyCount> keys;
  std::array<bool, sf::Mouse::ButtonCount> buttons;
  sf::Vector2i pointer;
};

} // namespace qf

#endif
