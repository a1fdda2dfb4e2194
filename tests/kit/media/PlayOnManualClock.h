#pragma once

#include <functional>

#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"

namespace kit::media {

// Moves the tester's manual clock a frame at a time until `done` holds, giving the decoding queue
// a little real time each frame to answer, as a real clock would.
inline bool playUntil(UiTester& tester, const std::function<bool()>& done, double seconds) {
  for (double played = 0; played < seconds; played += UiTester::frameInterval) {
    if (done()) return true;
    RunLoop::main().waitForWork(0.02);
    tester.runFor(UiTester::frameInterval);
  }
  return done();
}

}  // namespace kit::media
