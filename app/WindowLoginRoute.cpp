/*
 * Swaps the window's root for a login screen or a tab shell, holding the window only weakly.
 */
#include "app/WindowLoginRoute.h"

#include <utility>

#include "account/LoginViewController.h"
#include "kit/ui/Window.h"

WindowLoginRoute::WindowLoginRoute(std::weak_ptr<kit::Window> window, TabShellMaker makeTabShell)
    : window_(std::move(window)), makeTabShell_(std::move(makeTabShell)) {}

bool WindowLoginRoute::isLoginScreenRoot() const {
  const auto window = window_.lock();
  // Once the window is gone, this answers false and setRoot does nothing.
  return window && std::dynamic_pointer_cast<LoginViewController>(window->rootContent()) != nullptr;
}

void WindowLoginRoute::showLoginScreen() { setRoot(std::make_shared<LoginViewController>()); }

// Each call asks the maker for a brand-new tab shell.
void WindowLoginRoute::showTabBar() { setRoot(makeTabShell_()); }

void WindowLoginRoute::setRoot(std::shared_ptr<kit::ViewController> root) {
  if (const auto window = window_.lock()) window->setRootContent(std::move(root));
}
