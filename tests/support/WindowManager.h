#ifndef QF_TEST_WINDOW_MANAGER_H
#define QF_TEST_WINDOW_MANAGER_H

// A real window manager (openbox) on the suite's virtual display, for the
// tests where one matters: resizing by the user, decorations, full screen
// as a desktop makes it. Started by the test that needs it and stopped when
// it ends, so the other window tests keep their bare display.

#include <sys/types.h>

#include <string>

namespace qftest {

class WindowManager {
public:
  WindowManager() = default;
  // Stops the window manager if this started it.
  ~WindowManager();
  WindowManager(const WindowManager &) = delete;
  WindowManager &operator=(const WindowManager &) = delete;

  // Starts openbox on the display DISPLAY names and waits until it manages
  // the screen. False, with the reason in error, when it cannot. The
  // window manager dies with this process, however this process ends.
  bool start(std::string &error);

  // Stops it and waits until it has let the screen go.
  void stop();

private:
  pid_t pid = -1;
};

// Skips the current test, saying why (or fails it under CI), unless the
// window manager starts.
#define QF_REQUIRE_WINDOW_MANAGER(manager)                                                         \
  do {                                                                                             \
    std::string qf_wm_reason;                                                                      \
    if (!(manager).start(qf_wm_reason))                                                            \
      QF_SKIP_UNLESS_CI(qf_wm_reason);                                                             \
  } while (0)

// Whether a window manager manages the screen of the display DISPLAY names.
bool windowManagerRuns();

} // namespace qftest

#endif
