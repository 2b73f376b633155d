#ifndef WRAITHDRIFT_GAME_OVER_H
#define WRAITHDRIFT_GAME_OVER_H

// The end of a game: an animated picture in the middle of the view and a
// sound. When its time is up it clears the game from the world and brings
// the start screen back with its music.

#include <quillfen/hud/ViewObject.h>

// Steps the screen lasts per frame of its picture: three passes through an
// animation shown at GAME_OVER_SLOWDOWN steps a frame. Without a picture the
// screen lasts as long as with a one-frame picture.
const int GAME_OVER_STEPS_PER_FRAME = 45;
const int GAME_OVER_SLOWDOWN = 15;

class GameOver : public qf::ViewObject {
public:
  // The game-over picture in the middle of the view, counting down, with the
  // "game over" sound.
  GameOver();

  // Clears the game from the world and shows the start screen again, unless
  // the whole world is being shut down.
  ~GameOver() override;

  // Each step counts down; at 0 the screen marks itself for deletion. 1 for
  // step events, 0 otherwise.
  int eventHandler(const qf::Event *p_event) override;

  // Draws the picture at the screen's world position, not a label.
  void draw() override;

  // Steps left before the screen ends.
  int getTimeToLive() const;

private:
  int time_to_live;
};

#endif
