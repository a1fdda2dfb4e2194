#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/ui/ScrollView.h"

namespace kit {
class Label;
class Row;
class SegmentedControl;
}  // namespace kit
class GroupCommentBar;
class GroupFeed;

// The class circle ("班级圈") and the school circle ("校园圈") side by side in a paged view, a
// segmented control in the title to switch, and the comment bar that rises with the keyboard.
// Built with the tab to show first: GroupHomeVC home; home->setFlag(GroupHomeVC::schoolCircle).
class GroupHomeVC : public BaseViewController, public kit::ScrollViewDelegate {
 public:
  static constexpr int classCircle = 0;
  static constexpr int schoolCircle = 1;

  GroupHomeVC();

  // The circle shown first; set before the view loads.
  void setFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }

  const std::shared_ptr<GroupFeed>& feed(int flag) const { return feeds_.at(static_cast<std::size_t>(flag)); }
  const std::shared_ptr<kit::SegmentedControl>& segment() const { return segment_; }
  const std::shared_ptr<kit::Label>& redDot() const { return redDot_; }
  const std::shared_ptr<kit::ScrollView>& pages() const { return pages_; }
  const std::shared_ptr<GroupCommentBar>& commentBar() const { return commentBar_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Shows the circle of `flag` and loads it when it has not paged yet.
  void toSelectView();
  void hideInputView();
  void refPushInfo();

  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

 private:
  void buildTitle();
  void buildFeeds();
  void buildCommentBar();
  void openDetail(const std::shared_ptr<kit::Row>& post, std::size_t row);

  int flag_ = classCircle;
  std::array<std::shared_ptr<GroupFeed>, 2> feeds_;
  std::shared_ptr<kit::SegmentedControl> segment_;
  std::shared_ptr<kit::Label> redDot_;
  std::shared_ptr<kit::ScrollView> pages_;
  std::shared_ptr<GroupCommentBar> commentBar_;
};
