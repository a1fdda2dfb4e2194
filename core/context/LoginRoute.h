#pragma once

#include "core/context/HookSlot.h"

// What core asks of the application window when a login ends or is renewed. The application
// installs its route at start-up.
class LoginRoute : public HookSlot<LoginRoute> {
 public:
  virtual ~LoginRoute() = default;

  virtual bool isLoginScreenRoot() const = 0;
  // A new login screen becomes the window's root.
  virtual void showLoginScreen() = 0;
  // A new tab shell becomes the window's root.
  virtual void showTabBar() = 0;
};
