#pragma once

#include <functional>
#include <memory>

#include "core/context/LoginRoute.h"

namespace kit {
class ViewController;
class Window;
}  // namespace kit

// The application window's answer to core when a login ends or is renewed: a new login screen or
// a new tab shell becomes the window's root, on its own, without a navigation controller.
class WindowLoginRoute final : public LoginRoute {
 public:
  using TabShellMaker = std::function<std::shared_ptr<kit::ViewController>()>;

  WindowLoginRoute(std::weak_ptr<kit::Window> window, TabShellMaker makeTabShell);

  bool isLoginScreenRoot() const override;
  void showLoginScreen() override;
  void showTabBar() override;

 private:
  void setRoot(std::shared_ptr<kit::ViewController> root);

  std::weak_ptr<kit::Window> window_;
  TabShellMaker makeTabShell_;
};
