#ifndef WRAITHDRIFT_RESOURCES_H
#define WRAITHDRIFT_RESOURCES_H

// Loads every sprite, sound and music of the game, under the labels the
// game's objects look them up by: from sprites/ and sounds/ in the working
// directory, or, when they are not there, from the game's installed data
// folder (or, in the build tree, the source tree). A file that fails to load
// has been logged by the resource manager; whoever asks for it later warns
// and goes on without it.
void loadResources();

#endif
