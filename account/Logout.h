#pragma once

#include <memory>

class BaseViewController;

// Ends the login and shows the login screen, its phone kept. With a stored token the service is
// asked first and a refusal keeps the login; without one there is nothing the service could end
// (it refuses an empty token), so the login ends here at once.
class Logout {
 public:
  // `owner` shows the request's progress.
  static void run(const std::shared_ptr<BaseViewController>& owner);

 private:
  Logout() = delete;
};
