#pragma once

// What core asks of the application window when a login ends or is renewed. The application
// puts its route into the application context at start-up.
class LoginRoute {
 public:
  virtual ~LoginRoute() = default;

  virtual bool isLoginScreenRoot() const = 0;
  // A new login screen becomes the window's root.
  virtual void showLoginScreen() = 0;
  // A new tab shell becomes the window's root.
  virtual void showTabBar() = 0;
};
