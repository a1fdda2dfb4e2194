#pragma once

namespace kit {
class View;
}

// Helpers on any view.
class MoreView {
 public:
  MoreView() = delete;

  // Removes every subview of `view`.
  static void removeAllSubview(kit::View& view);
};
