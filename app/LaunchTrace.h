#pragma once

namespace kit {
class Host;
}

// "--trace-launch": prints when the first frame was drawn, when the launch image first showed (with a
// stored login), and when the first frame of the tab shell or of the login screen was, in
// milliseconds since the process started, so start-up can be timed from outside. It writes to the
// standard error the process started with, which the log later takes over.
class LaunchTrace {
 public:
  LaunchTrace();
  ~LaunchTrace();
  LaunchTrace(const LaunchTrace&) = delete;
  LaunchTrace& operator=(const LaunchTrace&) = delete;

  // Watches the host's frames until the tab shell or the login screen has shown; the trace must outlive the host or
  // the watch.
  void watch(kit::Host& host);

 private:
  void frameDrawn(kit::Host& host);
  void print(const char* event) const;

  int stream_;  // a duplicate of the first standard error
  bool firstFrameShown_ = false;
  bool launchImageShown_ = false;
};
