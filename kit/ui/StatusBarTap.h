#pragma once

#include <memory>

namespace kit {

class ScrollView;
class View;

// The scroll view that a tap on the status bar scrolls to the top: the one scroll view shown in
// the tree (not hidden, not transparent, on screen) that takes part (scrollsToTop). None when
// several take part, as on the platform.
std::shared_ptr<ScrollView> scrollViewForStatusBarTap(View& root);

}  // namespace kit
