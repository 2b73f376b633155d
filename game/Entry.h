#ifndef WRAITHDRIFT_ENTRY_H
#define WRAITHDRIFT_ENTRY_H

// Runs the whole game: starts the engine, plays, and stops it. Always 0.
int runWraithdrift();

#endif
