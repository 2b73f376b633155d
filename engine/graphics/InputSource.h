#ifndef QF_INPUT_SOURCE_H
#define QF_INPUT_SOURCE_H

// Something that stands in for the window as the source of a pass's input:
// a replayed recording, or a scripted player driving a headless game.

namespace qf {

class InputSource {
public:
  virtual ~InputSource() = default;

  // Delivers this pass's input through the input manager's deliverKey,
  // deliverMouse and deliverClose, as the window's input would have been.
  virtual void deliverPass() = 0;
};

} // namespace qf

#endif
