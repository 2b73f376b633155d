#ifndef QF_INPUT_MANAGER_H
#define QF_INPUT_MANAGER_H

// Turns the window's keyboard and mouse input into engine events.

#include "core/Manager.h"

namespace qf {

class InputManager : public Manager {
public:
  static InputManager &getInstance();

  // Exactly the keyboard and mouse event types.
  bool isValid(std::string event_type) const override;

private:
  InputManager();
};

} // namespace qf

#endif
