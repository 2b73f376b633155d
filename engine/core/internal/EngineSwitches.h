#ifndef QF_ENGINE_SWITCHES_H
#define QF_ENGINE_SWITCHES_H

// Switches that only benchmarks and tests turn: each picks the plain way of
// doing what the engine does faster, so the two can be compared, picture
// for picture and event for event. Games never need them.

namespace qf {

struct EngineSwitches {
  // Drawing: every background rectangle is drawn, even where nothing drawn
  // earlier lies beneath it.
  bool draw_every_background = false;
  // Input: the window is asked about each key and button alone, instead of
  // reading them all at once.
  bool ask_each_key_alone = false;
  // Collisions: every solid object is tested against a box, instead of
  // those the spatial index finds near it.
  bool scan_every_solid = false;
  // Drawing the world: every visible object of each altitude is tested
  // against the view, instead of those the spatial index finds in it.
  bool scan_every_visible = false;
};

// The switches of this program.
EngineSwitches &engineSwitches();

} // namespace qf

#endif
