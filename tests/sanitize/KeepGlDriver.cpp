// Linked, in the sanitized build only, into the programs that open windows:
// the window tests and the game they start.
//
// Mesa unloads its GL driver when the last window closes, and the memory the
// driver's globals still held then looks leaked to LeakSanitizer, from an
// unloaded library whose frames nobody can name. Loaded here first, marked
// never to be unloaded, the driver stays to the end of the program: its
// memory stays reachable, and any leak of ours is still reported.

#include <dlfcn.h>

namespace {

struct KeepGlDriver {
  KeepGlDriver() { dlopen(QF_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE); }
};

const KeepGlDriver keep_gl_driver;

} // namespace
