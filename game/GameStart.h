#ifndef WRAITHDRIFT_GAME_START_H
#define WRAITHDRIFT_GAME_START_H

// The start screen: an animated title picture in the middle of the view and
// the start music, waiting for a key. Q ends the program; any other key
// builds a game and hides the screen until the game is over.

#include <quillfen/hud/ViewObject.h>

namespace qf {
class Music;
}

class GameStart : public qf::ViewObject {
public:
  // The start screen in the middle of the view, the start music playing, and
  // the world made the size of a game.
  GameStart();

  // Keys: Q quits, any other starts a game, whether pressed, held or let
  // go. Only when the screen first shows are keys that went down before it
  // (the key that ended the splash) passed over until a key is pressed. 1
  // for every keyboard event, 0 for anything else.
  int eventHandler(const qf::Event *p_event) override;

  // Draws the title picture at the screen's world position, not a label.
  void draw() override;

  // Builds one game: the player, the displays, the enemies and the scenery,
  // with the game music; then hides the start screen.
  void start();

  // Stops the game music, if it plays, and loops the start music.
  void playMusic();

  // The music the start screen last started, or null when it was not found.
  qf::Music *getMusic() const;

private:
  // Owned by the resource manager, valid until it shuts down; null when the
  // label was not found.
  qf::Music *p_music;
  // No key has been pressed since the screen was made.
  bool awaiting_first_press;
};

#endif
