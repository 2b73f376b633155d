#ifndef QF_TEST_EXAMPLE_STAGE_H
#define QF_TEST_EXAMPLE_STAGE_H

// A headless stage for the example games: the game stage of the test
// support (log at level 5, resources and world started in a scratch folder,
// passes stepped by hand), with the world's boundary and view both the
// default window's 80 by 24 cells, as the game manager sets them at start.
// An example's own folders of data can be linked into the working folder,
// where the example reads them.

#include <string>

#include <quillfen/world/EventKeyboard.h>
#include <quillfen/world/Position.h>

#include "support/GameTestSupport.h"

namespace qftest {

class ExampleStage : public GameStage {
protected:
  void SetUp() override;

  // Links each data folder of examples/<example> into the working folder.
  static void linkExampleData(const std::string &example);

  // Holds key through n passes, as the input manager reports it: pressed
  // and held in the first, held in the others; then a pass that releases it.
  void hold(qf::Key key, int n);

  // A quick tap: pressed and released within one pass.
  void tap(qf::Key key);
};

// The one object of a type's position; fails the test when there is not
// exactly one such object.
qf::Position positionOf(const std::string &type);

} // namespace qftest

#endif
