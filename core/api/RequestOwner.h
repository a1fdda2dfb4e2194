#pragma once

#include <memory>
#include <type_traits>

#include "kit/ui/ViewController.h"

// Whoever a request is made for: kept alive until the request's completion has run. A screen
// (a view controller) owner also gets the progress HUD while the request runs.
class RequestOwner {
 public:
  RequestOwner() = default;
  RequestOwner(std::nullptr_t) {}  // NOLINT: "no owner" reads as nullptr at call sites
  template <class T>
  RequestOwner(const std::shared_ptr<T>& object)  // NOLINT: any shared object may own a request
      : object_(object), isScreen_(screenOf(object)) {}

  bool isScreen() const { return isScreen_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  template <class T>
  static bool screenOf(const std::shared_ptr<T>& object) {
    if constexpr (std::is_base_of_v<kit::ViewController, T>) {
      return object != nullptr;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return std::dynamic_pointer_cast<kit::ViewController>(object) != nullptr;
    } else {
      return false;
    }
  }

  std::shared_ptr<const void> object_;
  bool isScreen_ = false;
};
