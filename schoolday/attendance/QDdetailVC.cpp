/*
 * Shows one day's attendance record for mDate_ and steps it a calendar day at a time. getDataInfo
 * tags each request with a new currentRequest_ value, and applyDetail lays out only the newest
 * reply. A good reply is stored in mdic_ and drawn by showSignInfo as gate cards and boxes,
 * stacked on mScrollView_ through SignDayCards. The photo handlers later read mdic_, not the
 * views. setMDate must come before viewDidLoad, since the first request and the date label both
 * read mDate_.
 */
#include "schoolday/attendance/QDdetailVC.h"

#include <optional>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Label.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/ScrollView.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/attendance/SignDayCards.h"

namespace {

constexpr kit::Color kDayTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kPendingColor = kit::Color::rgb(232, 101, 101);
constexpr kit::Color kDoneColor = kit::Color::rgb(78, 157, 254);
constexpr double kDayBarHeight = 35;
constexpr double kGap = 15;
constexpr const char* kDayFormat = "yyyy-MM-dd";

// A report's or a leave's state once the teacher confirmed or approved it.
constexpr std::int64_t kConfirmedState = 2;

// The status text and colour follow from whether state is kConfirmedState. The confirmer row comes
// only once the report is confirmed. The photo row, photo and tap also need a non-empty
// confirm_pic, so an unconfirmed report's box never gets a tap.
SignDayCards::Box pickupBox(const PickupReport& report, SignDayCards::PhotoTap photoTap) {
  const bool confirmed = report.state == kConfirmedState;
  SignDayCards::Box box{.title = "代接报备信息",
                        .status = confirmed ? "已确认" : "待确认",
                        .statusColor = confirmed ? kDoneColor : kPendingColor,
                        .remark = "代接备注：" + report.content,
                        .rows = {{"代接人姓名：" + report.instead_man}, {"代接人电话：" + report.instead_tel}}};
  if (confirmed) {
    box.rows.push_back({"确 认 人：" + report.teacher_name, kDayTitleColor});
    if (!report.confirm_pic.empty()) {
      box.rows.push_back({"确认照片", kDayTitleColor});
      box.photo = report.confirm_pic;
      box.photoTap = std::move(photoTap);
    }
  }
  return box;
}

// Both times are rendered with kDayFormat through strToDate. The approver row appears only when
// the leave is approved.
SignDayCards::Box leaveBox(const LeaveRecord& leave) {
  const bool approved = leave.state == kConfirmedState;
  SignDayCards::Box box{.title = "请假信息",
                        .status = approved ? "已批准" : "待批准",
                        .statusColor = approved ? kDoneColor : kPendingColor,
                        .remark = "请假备注：" + leave.content,
                        .rows = {{"开始时间：" + FuncPublic::strToDate(leave.start_time, kDayFormat)},
                                 {"结束时间：" + FuncPublic::strToDate(leave.end_time, kDayFormat)}}};
  if (approved) box.rows.push_back({"确 认 人：" + leave.teacher_name, kDayTitleColor});
  return box;
}

}  // namespace

QDdetailVC::QDdetailVC() { setTitle("接送记录"); }

void QDdetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // showGrawView must run first: it creates mScrollView_ and timelab_, which applyDetail,
  // showSignInfo and moveDay dereference.
  showGrawView();
  getDataInfo();
  auto self = kit::sharedSelf(this);
  // The two swipe directions step to the next and the previous day, like the arrow buttons.
  FuncPublic::Func().UISwipeGestrue_Direction(view(), self, 1, &QDdetailVC::clickNextDay);
  FuncPublic::Func().UISwipeGestrue_Direction(view(), self, 0, &QDdetailVC::clickPreDay);
}

void QDdetailVC::showGrawView() {
  const double width = kit::Device::screenWidth();
  auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kDayBarHeight});
  bar->setBackgroundColor(kit::Color::whiteColor());
  view()->addSubview(bar);
  timelab_ = FuncPublic::createLabel(bar, FuncPublic::strToDate(mDate_, "yyyy年MM月dd日"), {0, 0, width, kDayBarHeight},
                                     15, false, kit::TextAlignment::center, 1, 0, kDayTitleColor);
  auto self = kit::sharedSelf(this);
  FuncPublic::createButton(bar, "", "btn_left", FuncPublic::ButtonKind::imageBesideTitle,
                           {width / 2 - 90, 0, 40, kDayBarHeight}, self, &QDdetailVC::clickPreDay, 0, std::nullopt, 0);
  FuncPublic::createButton(bar, "", "btn_right", FuncPublic::ButtonKind::imageBesideTitle,
                           {width / 2 + 47, 0, 40, kDayBarHeight}, self, &QDdetailVC::clickNextDay, 0, std::nullopt, 0);

  mScrollView_ = std::make_shared<kit::ScrollView>(
      kit::Rect{0, kDayBarHeight, width, kit::Device::screenHeight() - 64 - kDayBarHeight});
  mScrollView_->setBackgroundColor(kit::Color::rgb(243, 243, 243));
  mScrollView_->setShowsVerticalScrollIndicator(true);
  view()->addSubview(mScrollView_);
  // A pull-down re-requests the same day. The tag lets showSignInfo and clearCards spare the
  // header when they remove subviews.
  kit::RefreshHeader::install(*mScrollView_, kit::bindWeak(self, &QDdetailVC::getDataInfo))->setTag(refreshHeaderTag);
}

void QDdetailVC::getDataInfo() {
  // Each request takes the next number. For example, stepping twice quickly sends requests 5 and
  // 6. When reply 5 lands, currentRequest_ is already 6, so it is dropped.
  const std::uint64_t request = ++currentRequest_;
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(SchooldayApi::signDetail(mDate_), kit::sharedSelf(this),
                      [weak, request](const TrellHTTPResult& result) {
                        // The callback holds only a weak reference: a reply arriving after the
                        // screen is gone does nothing.
                        auto screen = weak.lock();
                        if (!screen || request != screen->currentRequest_) return;  // a day already left
                        screen->applyDetail(result);
                      });
}

void QDdetailVC::applyDetail(const TrellHTTPResult& result) {
  // The spinner is stopped for every reply that gets this far, failures included.
  if (auto header = kit::RefreshHeader::of(*mScrollView_)) header->endRefreshing();
  // On a failed refresh of the day already shown, its cards stay. Only cards of an earlier day are
  // removed.
  if (!PmrRequest::isOK(result, mScrollView_)) {
    // The cards of another day would show under this day's date.
    if (shownDate_ != mDate_) clearCards();
    return;
  }
  mdic_ = SchooldayApi::signDayRecord(result->body);
  // This is compared before shownDate_ is updated. The view jumps to the top only when a new day
  // is drawn, so refreshing the same day keeps the scroll position.
  const bool anotherDay = shownDate_ != mDate_;
  shownDate_ = mDate_;
  showSignInfo(mdic_);
  if (anotherDay) mScrollView_->showTop();
}

void QDdetailVC::clickPreDay() { moveDay(-1); }

void QDdetailVC::clickNextDay() { moveDay(1); }

void QDdetailVC::moveDay(int days) {
  const kit::DateFormatter format(kDayFormat);
  const auto day = format.dateFromString(mDate_);
  if (!day) return;  // a date that cannot be read has no neighbours
  // By calendar day: across a daylight-saving change a day is not 86,400 seconds.
  mDate_ = format.stringFromDate(kit::Calendar().addingDays(*day, days));
  // The label changes at once, but the old cards stay until the new day's reply arrives.
  // applyDetail then replaces them, or clears them on failure.
  timelab_->setText(FuncPublic::strToDate(mDate_, "yyyy年MM月dd日"));
  getDataInfo();
}

void QDdetailVC::clearCards() {
  mdic_ = {};
  shownDate_.clear();
  // The loop walks a copy, because removeFromSuperview changes the list it iterates.
  for (const auto& subview : std::vector(mScrollView_->subviews())) {
    if (subview->tag() != refreshHeaderTag && subview->tag() != PmrRequest::messageLabelTag) {
      subview->removeFromSuperview();
    }
  }
  mScrollView_->setContentSize({mScrollView_->bounds().width(), 0});
}

void QDdetailVC::showSignInfo(const SignDayRecord& record) {
  // On success, everything but the refresh header goes, including any failure message left by an
  // earlier reply.
  for (const auto& subview : std::vector(mScrollView_->subviews())) {
    if (subview->tag() != refreshHeaderTag) subview->removeFromSuperview();
  }
  auto weak = kit::weakSelf(this);
  const SignDayCards::PhotoTap gatePhotoTap = [weak](int tag) {
    if (auto screen = weak.lock()) screen->pressPhoto(tag);
  };
  // y is the running top. Each card adds its returned height plus kGap.
  double y = kGap;
  const auto addGate = [&](const SignDayCards::GateCard& card) {
    y += SignDayCards::addGateCard(mScrollView_, y, card) + kGap;
  };

  // If the first record is not a sign-in, a "未签到" placeholder goes before it. signedIn turns true
  // after the first record whatever its kind. For example, [sign_out] gives a placeholder and then
  // "已签出". [sign_in] gives "已签到" and then a "未签出" placeholder. An empty list gives both
  // placeholders.
  bool signedIn = false;
  bool signedOut = false;
  for (std::size_t index = 0; index < record.sign.size(); ++index) {
    const GateRecord& gate = record.sign[index];
    const std::string& categ = gate.categ;
    std::string status = "未签到";
    if (categ == "sign_in") {
      status = "已签到";
    } else if (categ == "sign_out") {
      status = "已签出";
    }
    if (!signedIn && categ != "sign_in") addGate({.status = "未签到"});
    signedIn = true;
    signedOut = signedOut || categ == "sign_out";
    addGate({.time = gate.sign_time,
             .status = status,
             .photo = gate.sign_pic,
             .photoTag = firstPhotoTag + static_cast<int>(index),
             .tap = gatePhotoTap});
  }
  if (!signedIn) addGate({.status = "未签到"});
  if (!signedOut) addGate({.status = "未签出"});

  // This box's photo tap ignores the tag and opens the report's confirmation photo.
  if (record.daijie) {
    y += SignDayCards::addBox(mScrollView_, y,
                              pickupBox(*record.daijie,
                                        [weak](int) {
                                          if (auto screen = weak.lock()) screen->djbbPhoto();
                                        })) +
         kGap;
  }
  if (record.qingjia) y += SignDayCards::addBox(mScrollView_, y, leaveBox(*record.qingjia)) + kGap;
  if (!record.teacher_remark.empty()) {
    y += SignDayCards::addBox(mScrollView_, y, {.title = "老师备注", .remark = record.teacher_remark}) + 20;
  }
  // The content height is the final y, so the last box's spacing stays scrollable.
  mScrollView_->setContentSize({mScrollView_->bounds().width(), y});
}

void QDdetailVC::pressPhoto(int tag) {
  // Tags below firstPhotoTag belong to no gate record.
  if (tag < firstPhotoTag) return;
  std::vector<std::string> urls;
  // One URL per record, in card order, so the tag's index lines up. An unresolved photo becomes ""
  // rather than being skipped, which keeps positions from shifting.
  for (const auto& gate : mdic_.sign) urls.push_back(FuncPublic::fileUrl(gate.sign_pic).value_or(""));
  showPhotos(std::move(urls), static_cast<std::size_t>(tag - firstPhotoTag));
}

void QDdetailVC::djbbPhoto() {
  // Without a report, an empty path is looked up.
  const std::string photo = mdic_.daijie ? mdic_.daijie->confirm_pic : std::string();
  showPhotos({FuncPublic::fileUrl(photo).value_or("")}, 0);
}

void QDdetailVC::showPhotos(std::vector<std::string> urls, std::size_t start) {
  // A start index past the list shows no browser.
  if (start >= urls.size()) return;
  std::vector<kit::BrowserPhoto> photos;
  for (auto& url : urls) photos.push_back(kit::BrowserPhoto::fromUrl(std::move(url)));
  presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), start), true);
}
