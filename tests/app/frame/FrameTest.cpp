/*
 * Implements the FrameTest helpers that build tab stacks, show them in the tester's headless
 * window and advance its manual clock.
 */
#include "FrameTest.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"

namespace app_test {

// withRootViewController gives the root a left bar item, and clearing it here means a tab root
// shows no back button.
std::shared_ptr<PmrNaviViewController> FrameTest::tab(std::shared_ptr<kit::ViewController> root) {
  auto navigation = PmrNaviViewController::withRootViewController(root);
  root->navigationItem()->setLeftBarButtonItem(nullptr);
  return navigation;
}

std::shared_ptr<kit::TabBarController> FrameTest::showTabs() {
  auto tabs = std::make_shared<kit::TabBarController>();
  tabs->setViewControllers(
      {tab(tabRoot("幼儿园")), tab(tabRoot("消息")), tab(tabRoot("成长圈")), tab(tabRoot("更多"))});
  show(tabs);
  return tabs;
}

// Settles layout, then runs the clock through one transition duration so appearance animations are
// over.
void FrameTest::show(std::shared_ptr<kit::ViewController> root) {
  tester.window().setRootContent(std::move(root));
  tester.settle();
  finishTransitions();
}

void FrameTest::finishTransitions() { tester.runFor(kit::ViewController::transitionDuration); }

// Drags from x 5 to x 255 at y 300 over half a second.
void FrameTest::swipeFromLeftEdge() { tester.dragAt({5, 300}, {255, 300}, 0.5); }

kit::Rect FrameTest::frameInWindow(const kit::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

// Returns null when there is no top screen, no left item, no custom view, or a custom view outside
// any window. An item that exists but is not on screen therefore counts as no button.
std::shared_ptr<kit::View> FrameTest::backButton(const PmrNaviViewController& navigation) {
  auto top = navigation.topViewController();
  auto item = top ? top->navigationItem()->leftBarButtonItem() : nullptr;
  if (!item || !item->customView() || !item->customView()->window()) return nullptr;
  return item->customView();
}

}  // namespace app_test
