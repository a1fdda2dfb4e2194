/*
 * Builds the circle home screen. viewDidLoad creates the title segment with its red dot, two
 * GroupFeed pages side by side in a horizontal paging scroll view, and the comment bar. It then
 * shows each feed's cache and selects the flag_ tab. flag_ is the single index kept in step by the
 * segment, the pager and toSelectView, which scrolls to the page, marks the segment and loads the
 * chosen feed if it has not paged yet. Notifications keep both feeds in step with edited and
 * deleted posts, refresh the red dot, and call saveComment on the bar when the keyboard hides.
 */
#include "feeds/circle/GroupHomeVC.h"

#include <any>
#include <cstdint>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/PushModel.h"
#include "core/text/ObjectForKey.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/UserProfileLink.h"
#include "feeds/circle/GroupDetailVC.h"
#include "feeds/circle/GroupFeed.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/GroupCommentBar.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/JsonParse.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/TableView.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "widgets/AppColors.h"

namespace {

// The school circle's system messages, which the red dot counts.
constexpr long kSchoolCircleMessageCode = 206;

// Screen height less 64; the pager, both tables and the resting position of the comment bar are
// all sized from it.
double pageHeight() { return kit::Device::screenHeight() - 64; }

}  // namespace

GroupHomeVC::GroupHomeVC() = default;

void GroupHomeVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildTitle();
  buildFeeds();
  buildCommentBar();
  // Cached rows show before any network answer. This must follow buildFeeds, because showCache
  // draws into the feeds' tables.
  for (const auto& feed : feeds_) feed->showCache();
  // Reads feed(flag_) through at(), so a flag set outside 0 and 1 throws here.
  toSelectView();

  auto& center = kit::NotificationCenter::defaultCenter();
  // Both feeds are asked, because a post may be listed in either; a feed ignores an id it does not
  // list.
  center.addObserver(this, GroupOneNotification, [this](std::int64_t id) {
    for (const auto& feed : feeds_) feed->reloadPost(id);
  });
  center.addObserver(this, GroupDeleteNotification, [this](std::int64_t id) {
    for (const auto& feed : feeds_) feed->removePost(id);
  });
  // Refreshes the red dot whenever the push records change.
  center.addObserver(this, PushRedNotification, [this](const kit::Notification&) { refPushInfo(); });
  center.addObserver(this, kit::KeyboardWillHideNotification,
                     [this](const kit::Notification&) { commentBar_->saveComment(); });
  // Sets the dot from the push records already stored when the view loads.
  refPushInfo();
}

void GroupHomeVC::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  services::ChatInputToolbar::toChange();
}

void GroupHomeVC::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  services::ChatInputToolbar::toChange();
}

void GroupHomeVC::buildTitle() {
  setTitle("");
  segment_ = std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"班级圈", "校园圈"});
  segment_->setFrame({0, 0, 150, 28});
  segment_->setTintColor(kit::Color::rgb(255, 255, 255));
  // Starts from flag_, so a setFlag call made before the view loads picks the first tab.
  segment_->setSelectedSegmentIndex(flag_);
  segment_->addTarget(
      [weak = kit::weakSelf(this)](kit::Control& control) {
        const auto screen = weak.lock();
        if (!screen) return;
        // The segment index becomes flag_ directly: 0 is the class circle and 1 is the school
        // circle, the same order as the circles table below.
        screen->flag_ = static_cast<kit::SegmentedControl&>(control).selectedSegmentIndex();
        screen->toSelectView();
      },
      kit::ControlEvent::valueChanged, this);
  // An 8-point square near the right edge of the 150-point segment; a corner radius of 4 makes it
  // round.
  redDot_ = std::make_shared<kit::Label>(kit::Rect{144, -2, 8, 8});
  redDot_->setBackgroundColor(app_colors::badgeColor);
  redDot_->setCornerRadius(4);
  redDot_->setClipsToBounds(true);
  // Stays hidden until refPushInfo finds school circle messages.
  redDot_->setHidden(true);
  segment_->addSubview(redDot_);
  navigationItem()->setTitleView(segment_);
}

void GroupHomeVC::buildFeeds() {
  const double width = kit::Device::screenWidth();
  pages_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, pageHeight()});
  // The content is two pages wide, and paging snaps the offset to whole screen widths.
  pages_->setContentSize({2 * width, pageHeight()});
  pages_->setPagingEnabled(true);
  pages_->setBounces(false);
  pages_->setShowsHorizontalScrollIndicator(false);
  pages_->setShowsVerticalScrollIndicator(false);
  // Leaves scrolls-to-top to the visible table, which toSelectView picks.
  pages_->setScrollsToTop(false);
  pages_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedSelf(this)));
  view()->addSubview(pages_);

  const auto file = FuncPublic::readFile("mAdvertData");
  // A missing or empty file gives an empty Value, so both headers show only their placeholder
  // images.
  const kit::Value adverts = file && !file->empty() ? kit::parseJson(*file) : kit::Value();
  auto weak = kit::weakSelf(this);
  GroupFeed::Actions actions;
  // All callbacks hold the screen weakly, so the feeds never keep it alive.
  actions.commentOnPost = [weak](const std::shared_ptr<kit::Row>& post) {
    if (const auto screen = weak.lock()) screen->commentBar_->openOnPost(post->text("id"));
  };
  actions.commentTapped = [weak](const CommentModel& comment) {
    if (const auto screen = weak.lock()) screen->commentBar_->openOnComment(comment);
  };
  actions.nameTapped = [weak](const std::string& easeName) {
    if (const auto screen = weak.lock()) openUserProfile(*screen, easeName);
  };
  actions.postTapped = [weak](const std::shared_ptr<kit::Row>& post, std::size_t row) {
    if (const auto screen = weak.lock()) screen->openDetail(post, row);
  };
  actions.scrolled = [weak] {
    if (const auto screen = weak.lock()) screen->hideInputView();
  };
  const std::weak_ptr<kit::ViewController> owner = kit::sharedSelf(this);
  const struct {
    const char* categ;
    const char* placeholder;
    const char* advertKey;
  } circles[] = {{"class", "img_class", "class_a"}, {"school", "img_school", "school"}};
  for (int page = 0; page < 2; ++page) {
    const auto& circle = circles[page];
    auto feed = std::make_shared<GroupFeed>(circle.categ, owner, actions);
    // Each table sits one page width to the right of the previous one; on a 375-point screen, page
    // 1 starts at x = 375.
    feed->buildTable({page * width, 0, width, pageHeight()}, circle.placeholder,
                     FuncPublic::objToArray(objectForKey(adverts, circle.advertKey)));
    pages_->addSubview(feed->tableView());
    feeds_[static_cast<std::size_t>(page)] = std::move(feed);
  }
}

void GroupHomeVC::buildCommentBar() {
  commentBar_ = std::make_shared<GroupCommentBar>(GroupCommentBar::Screen::home,
                                                  std::weak_ptr<kit::ViewController>(kit::sharedSelf(this)));
  // The bar is 48 points tall on screens wider than 320 points and 44 points otherwise.
  const double barHeight = kit::Device::screenWidth() > 320 ? 48 : 44;
  const auto toolbar = commentBar_->makeToolbar({0, pageHeight() - barHeight, kit::Device::screenWidth(), barHeight});
  toolbar->setAlpha(0);
  // The bar shows only while the keyboard or its emoji panel lifts it.
  toolbar->addFrameObserver(this, [barHeight](kit::View& bar) {
    // On a 667-point screen with a 48-point bar, the bar rests at y = 555, and the threshold is
    // 667 − 64 − 96 = 507. The bar stays hidden at rest and shows only once it has risen more than
    // one bar height.
    bar.setAlpha(bar.frame().y() < kit::Device::screenHeight() - 64 - 2 * barHeight ? 1 : 0);
  });
  view()->addSubview(toolbar);
}

void GroupHomeVC::toSelectView() {
  const double width = kit::Device::screenWidth();
  // Scrolls the pager to page flag_, for example x = 375 for the school circle on a 375-point
  // screen.
  pages_->setContentOffset({flag_ * width, 0});
  segment_->setSelectedSegmentIndex(flag_);
  const auto& shown = feed(flag_);
  shown->refreshIfOnFirstPage();
  // Only the shown table keeps scrolls-to-top on.
  for (const auto& each : feeds_) each->tableView()->setScrollsToTop(each == shown);
}

void GroupHomeVC::hideInputView() { commentBar_->close(); }

// The dot shows while at least one stored push carries the school circle code.
void GroupHomeVC::refPushInfo() { redDot_->setHidden(PushModel::countByCode(kSchoolCircleMessageCode) == 0); }

void GroupHomeVC::openDetail(const std::shared_ptr<kit::Row>& post, std::size_t row) {
  // Closes the comment bar before the detail screen is pushed over this one.
  hideInputView();
  auto detail = std::make_shared<GroupDetailVC>();
  detail->setObj(post);
  detail->setIds(row);
  detail->setGroupID(post->text("id"));
  if (const auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void GroupHomeVC::scrollViewWillBeginDragging(kit::ScrollView&) { hideInputView(); }

void GroupHomeVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { hideInputView(); }

void GroupHomeVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
  // Only the pager settling changes the tab; the feed tables report other scroll events.
  if (&scrollView != pages_.get()) return;
  // Truncates to a page index: an offset of 375 on a 375-point screen gives 1, and paging keeps
  // offsets on whole widths.
  flag_ = static_cast<int>(scrollView.contentOffset().x / kit::Device::screenWidth());
  toSelectView();
}
