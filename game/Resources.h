#ifndef WRAITHDRIFT_RESOURCES_H
#define WRAITHDRIFT_RESOURCES_H

// Loads every sprite, sound and music of the game from the working
// directory, under the labels the game's objects look them up by. A file
// that fails to load has been logged by the resource manager; whoever asks
// for it later warns and goes on without it.
void loadResources();

#endif
