/*
 * Fills in the engine's game description with a name, a version and help text, building a new one
 * on each call.
 */
#include "About.h"

const char *const GAME_NAME = "wraithdrift";
const char *const GAME_VERSION = "4.0";

qf::GameInfo wraithdriftInfo() {
  qf::GameInfo info;
  info.name = GAME_NAME;
  info.version = GAME_VERSION;
  info.about = "Plays Wraithdrift: walk with W, A, S and D, aim with the mouse, hold the\n"
               "left button to shoot; Q gives up a game, and Q on the start screen quits.\n";
  return info;
}
