/*
 * Defines the event type constants and constructs an event with the undefined type; a derived
 * constructor then replaces it through setType, which takes its string by value and moves it.
 */
#include "quillfen/world/Event.h"

namespace qf {

const char *const UNDEFINED_EVENT = "qf::undefined";
const char *const STEP_EVENT = "qf::step";
const char *const COLLISION_EVENT = "qf::collision";
const char *const OUT_EVENT = "qf::out";
const char *const KEYBOARD_EVENT = "qf::keyboard";
const char *const MOUSE_EVENT = "qf::mouse";
const char *const VIEW_EVENT = "qf::view";
const char *const TIMER_EVENT = "qf::timer";

Event::Event() : type(UNDEFINED_EVENT) {}

Event::~Event() = default;

std::string Event::getType() const { return type; }

void Event::setType(std::string new_type) { type = std::move(new_type); }

} // namespace qf
