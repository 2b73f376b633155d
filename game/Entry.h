#ifndef WRAITHDRIFT_ENTRY_H
#define WRAITHDRIFT_ENTRY_H

// Runs the whole game: starts the engine, plays, and stops it. The exit
// status: 0 for every run that started, 1 when the engine could not start.
int runWraithdrift();

#endif
