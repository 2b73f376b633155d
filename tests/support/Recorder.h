#ifndef QF_TEST_RECORDER_H
#define QF_TEST_RECORDER_H

// A test object that records the type of every event it receives.

#include <string>
#include <vector>

#include <quillfen/world/Event.h>
#include <quillfen/world/Object.h>

namespace qftest {

class Recorder : public qf::Object {
public:
  int eventHandler(const qf::Event *p_event) override {
    received.push_back(p_event->getType());
    return 1;
  }

  // How many events of event_type arrived.
  int countOf(const std::string &event_type) const {
    int n = 0;
    for (const std::string &type : received)
      n += type == event_type;
    return n;
  }

  std::vector<std::string> received;
};

} // namespace qftest

#endif
