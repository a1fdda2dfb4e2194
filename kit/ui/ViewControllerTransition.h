#pragma once

#include <functional>
#include <memory>

namespace kit {

// One change of the controllers on screen: view changes animated (or made at once), then a
// completion. Starting another, or finishing early, completes the running one at once with
// `interrupted` true, so every appearance call that began gets its end. A transition driven by
// hand (a gesture) holds its completion until it is settled.
class ViewControllerTransition {
 public:
  using Completion = std::function<void(bool interrupted)>;

  ViewControllerTransition() = default;
  ViewControllerTransition(const ViewControllerTransition&) = delete;
  ViewControllerTransition& operator=(const ViewControllerTransition&) = delete;

  void run(bool animated, double duration, const std::function<void()>& changes, Completion completion);
  // A transition followed by hand: `finishNow` completes it if something else interrupts.
  void hold(Completion finishNow);
  // Drops the held completion without running it (the gesture settles it itself).
  void releaseHold();
  // Completes the running transition now.
  void finish();
  bool isRunning() const { return pending_ != nullptr; }

 private:
  void complete(const std::shared_ptr<Completion>& which, bool interrupted);

  std::shared_ptr<Completion> pending_;
};

}  // namespace kit
