/*
 * Builds a camera row's name, class and period labels and its bottom line once, in the
 * constructor. Each configuration first tears down the state views of whatever the reused cell
 * showed before, then adds new ones for an online or an offline camera. An online row gets a play
 * or pause icon, and its tap reaches `playAction`, which hands the stored index to the delegate
 * while it exists. A play state other than empty or idle marks the row chosen: grey background, a
 * brand-coloured bar and label, and the name moved right.
 */
#include "schoolday/live/LiveCell.h"

#include <string>
#include <utility>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "schoolday/live/LiveApi.h"
#include "schoolday/live/LiveCellDelegate.h"
#include "schoolday/live/LiveModel.h"

namespace {

constexpr kit::Color kNameColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kDetailColor = kit::Color::rgb(160, 160, 160);
constexpr kit::Color kChosenBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kOfflineColor = kit::Color::rgb(180, 180, 180);
// The name sits 15 from the left, or 100 when chosen, so it clears the chosen row's label at x 25,
// 75 wide.
constexpr double kLeftInset = 15;
constexpr double kNameInsetWhenChosen = 100;

std::shared_ptr<kit::Label> makeLabel(kit::Rect frame, double fontSize, kit::Color color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(color);
  return label;
}

// The first five characters ("HH:mm") of a time of day.
std::string timeOfDay(const std::string& time) { return time.substr(0, 5); }

}  // namespace

LiveCell::LiveCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  // Frames follow the screen width, with labels leaving 65 on the right for the icon at width -
  // 45.
  const double width = kit::Device::screenWidth();
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  classLabel_ = makeLabel({kLeftInset, 15, width - 65, 20}, 15, kNameColor);
  cameraLabel_ = makeLabel({kLeftInset, 40, width - 65, 15}, 12, kDetailColor);
  timeLabel_ = makeLabel({kLeftInset, 60, width - 65, 15}, 12, kDetailColor);
  // A 1-point line at y 89, the bottom of the 90-tall row.
  auto separator = std::make_shared<kit::View>(kit::Rect{0, 89, width, 1});
  separator->setBackgroundColor(kChosenBackground);
  for (const auto& view : {std::shared_ptr<kit::View>(classLabel_), std::shared_ptr<kit::View>(cameraLabel_),
                           std::shared_ptr<kit::View>(timeLabel_), separator}) {
    contentView()->addSubview(view);
  }
  setBackgroundColor(kit::Color::whiteColor());
}

void LiveCell::configDataWithLiveModel(const LiveModel& model, std::int64_t index) {
  const double width = kit::Device::screenWidth();
  // Cells are reused, so the last camera's icon and labels must leave before new ones are added,
  // or they would stack.
  removeStateViews();
  index_ = index;
  // Only the exact text "1" counts as online; anything else, empty included, shows the offline
  // label.
  if (model.online() == "1") {
    showOnline(model, width);
  } else {
    showOffline(width);
  }
  classLabel_->setText(model.name());
  const std::string className = model.class_name();
  cameraLabel_->setText("所属班级：" + (className.empty() ? std::string("无") : className));
  // The periods come from the stored "times"; with none, the camera's "msg" follows the prefix.
  timeLabel_->setText(periodsText(LiveApi::viewingPeriods(model.times()), model.msg()));
}

std::string LiveCell::periodsText(const std::vector<ViewingPeriod>& periods, const std::string& noPeriodsMessage) {
  std::string text = "观看时段：";
  // Periods 08:00:00–09:00:00 and 14:00:00–15:30:00 give "观看时段：08:00~09:00、14:00~15:30".
  if (periods.empty()) return text + noPeriodsMessage;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    text += timeOfDay(periods[i].start_time) + "~" + timeOfDay(periods[i].end_time);
    if (i + 1 < periods.size()) text += "、";
  }
  return text;
}

void LiveCell::removeStateViews() {
  // Each view is detached before its pointer is dropped. A view this configuration did not create
  // is null and skipped.
  if (playImgView_) playImgView_->removeFromSuperview();
  if (errorLabel_) errorLabel_->removeFromSuperview();
  if (playLabel_) playLabel_->removeFromSuperview();
  if (playView_) playView_->removeFromSuperview();
  playImgView_.reset();
  errorLabel_.reset();
  playLabel_.reset();
  playView_.reset();
}

void LiveCell::showOnline(const LiveModel& model, double width) {
  const std::string state = model.play_state();
  playImgView_ = std::make_shared<kit::ImageView>(kit::Rect{width - 45, 30, 30, 30});
  playImgView_->setContentMode(kit::ContentMode::scaleAspectFit);
  playImgView_->setImage(kit::Image::named(state == LiveModel::playing ? "lv_pause" : "lv_play"));
  playImgView_->setUserInteractionEnabled(true);
  playImgView_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>(kit::bindWeak(this, &LiveCell::playAction)));
  contentView()->addSubview(playImgView_);

  // Paused and playing both count as chosen; empty and idle do not.
  const bool chosen = !state.empty() && state != LiveModel::idle;
  setBackgroundColor(chosen ? kChosenBackground : kit::Color::whiteColor());
  auto nameFrame = classLabel_->frame();
  nameFrame.origin.x = chosen ? kNameInsetWhenChosen : kLeftInset;
  classLabel_->setFrame(nameFrame);
  // An unchosen online row ends with only the icon and a white background.
  if (!chosen) return;
  playView_ = std::make_shared<kit::View>(kit::Rect{15, 17.5, 5, 15});
  playView_->setBackgroundColor(BaseViewController::brandColor);
  playLabel_ = makeLabel({25, 15, 75, 20}, 15, BaseViewController::brandColor);
  // Any chosen state other than paused reads as playing.
  playLabel_->setText(state == LiveModel::paused ? "暂停播放：" : "正在播放：");
  contentView()->addSubview(playView_);
  contentView()->addSubview(playLabel_);
}

void LiveCell::showOffline(double width) {
  // Undoes what an earlier online configuration may have set on this cell: the grey background and
  // the moved name.
  setBackgroundColor(kit::Color::whiteColor());
  auto nameFrame = classLabel_->frame();
  nameFrame.origin.x = kLeftInset;
  classLabel_->setFrame(nameFrame);
  errorLabel_ = makeLabel({width - 70, 35, 55, 20}, 13, kOfflineColor);
  errorLabel_->setTextAlignment(kit::TextAlignment::right);
  errorLabel_->setText(offlineText);
  contentView()->addSubview(errorLabel_);
}

void LiveCell::playAction() {
  // The delegate is held weakly; once it is gone the tap does nothing.
  if (auto delegate = delegate_.lock()) delegate->changePlayStateWithIndex(index_);
}
