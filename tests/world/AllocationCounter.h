#pragma once

namespace qftest {

// How many times operator new has run in this program so far. The world
// tests' program replaces the global operator new with one that counts,
// so a test can see that a piece of work allocates nothing.
long allocationCount();

} // namespace qftest
