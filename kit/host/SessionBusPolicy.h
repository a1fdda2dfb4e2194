#pragma once

namespace kit {

// Where no session bus is named in the environment, D-Bus forks a launcher to find or start one as
// SDL's video starts: a child at every start, which could hang on a lock another thread held at
// the fork, and a few milliseconds lost before the first frame where no launcher is installed.
// While one of these lives, such an environment names an unusable bus instead, and SDL goes on
// without one, as it would where none runs; a session that names its bus keeps it. It changes the
// environment, so it lives while no other thread runs, around the opening of SDL's video.
class SessionBusLaunchDeclined {
 public:
  SessionBusLaunchDeclined();
  ~SessionBusLaunchDeclined();
  SessionBusLaunchDeclined(const SessionBusLaunchDeclined&) = delete;
  SessionBusLaunchDeclined& operator=(const SessionBusLaunchDeclined&) = delete;

 private:
  bool declined_;
};

}  // namespace kit
