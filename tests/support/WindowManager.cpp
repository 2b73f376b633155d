#include "support/WindowManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Last: the X library's macros would clash with names in other headers.
#include <X11/Xlib.h>

namespace qftest {

namespace {

// Whether the screen's window-manager selection has an owner.
bool selectionOwned(Display *p_display) {
  const std::string name = "WM_S" + std::to_string(DefaultScreen(p_display));
  const Atom selection = XInternAtom(p_display, name.c_str(), False);
  return XGetSelectionOwner(p_display, selection) != 0;
}

// Waits up to seconds for the selection to be owned (owned = true) or let
// go (owned = false).
bool waitForSelection(bool owned, double seconds) {
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr)
    return false;
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  bool reached = selectionOwned(p_display) == owned;
  while (!reached && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    reached = selectionOwned(p_display) == owned;
  }
  XCloseDisplay(p_display);
  return reached;
}

// Takes from the screen's root window what openbox leaves there when it
// ends: the window library reads the property naming the window manager's
// check window, and the display server ends any program that then asks
// about that window, which is gone.
void clearRootProperties() {
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr)
    return;
  const ::Window root = DefaultRootWindow(p_display);
  for (const char *name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW"})
    XDeleteProperty(p_display, root, XInternAtom(p_display, name, False));
  XSync(p_display, False);
  XCloseDisplay(p_display);
}

// The process between the test and openbox: starts openbox, and when told
// to stop (or when the test ends, however it ends) stops it and clears the
// root window after it. Never returns.
[[noreturn]] void superviseOpenbox(pid_t test) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGCHLD);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  if (getppid() != test)
    _exit(1);
  const pid_t openbox = fork();
  if (openbox == 0) {
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Its chatter about menus and themes is not the test's.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
    _exit(127);
  }
  if (openbox > 0) {
    int signal_number = 0;
    sigwait(&signals, &signal_number);
    if (signal_number == SIGTERM)
      kill(openbox, SIGTERM);
    waitpid(openbox, nullptr, 0);
  }
  clearRootProperties();
  _exit(0);
}

} // namespace

bool windowManagerRuns() {
  Display *p_display = XOpenDisplay(nullptr);
  if (p_display == nullptr)
    return false;
  const bool runs = selectionOwned(p_display);
  XCloseDisplay(p_display);
  return runs;
}

bool WindowManager::start(std::string &error) {
  if (pid > 0)
    return true;
  if (std::system("command -v openbox >/dev/null 2>&1") != 0) {
    error = "openbox is not installed (Debian package openbox)";
    return false;
  }
  if (windowManagerRuns()) {
    error = "another window manager already manages the display";
    return false;
  }
  const pid_t test = getpid();
  pid = fork();
  if (pid < 0) {
    error = "cannot start openbox";
    return false;
  }
  if (pid == 0)
    superviseOpenbox(test);
  if (!waitForSelection(true, 10)) {
    stop();
    error = "openbox did not take the screen within 10 seconds";
    return false;
  }
  return true;
}

void WindowManager::stop() {
  if (pid <= 0)
    return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
  waitForSelection(false, 5);
}

WindowManager::~WindowManager() { stop(); }

} // namespace qftest
