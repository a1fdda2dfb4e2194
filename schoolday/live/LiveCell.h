#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableViewCell.h"
#include "schoolday/live/ViewingPeriod.h"

namespace kit {
class ImageView;
class Label;
class View;
}  // namespace kit

class LiveCellDelegate;
class LiveModel;

// One camera of the live screen's list: its name, class and viewing periods; for a camera the
// cloud reported online, its play state and a play or pause icon that asks the delegate to
// toggle it; "不在线" for any other.
class LiveCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 90;
  static constexpr const char* offlineText = "不在线";

  LiveCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void configDataWithLiveModel(const LiveModel& model, std::int64_t index);
  void setDelegate(std::weak_ptr<LiveCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // "观看时段：" and the periods "HH:mm~HH:mm" joined by "、", or the camera's message when it has none.
  static std::string periodsText(const std::vector<ViewingPeriod>& periods, const std::string& noPeriodsMessage);

  std::int64_t index() const { return index_; }
  const std::shared_ptr<kit::ImageView>& playImgView() const { return playImgView_; }

 private:
  void removeStateViews();
  void showOnline(const LiveModel& model, double width);
  void showOffline(double width);
  void playAction();

  std::shared_ptr<kit::Label> classLabel_;   // the camera's name
  std::shared_ptr<kit::Label> cameraLabel_;  // its class
  std::shared_ptr<kit::Label> timeLabel_;
  std::shared_ptr<kit::Label> errorLabel_;
  std::shared_ptr<kit::Label> playLabel_;
  std::shared_ptr<kit::ImageView> playImgView_;
  std::shared_ptr<kit::View> playView_;
  std::int64_t index_ = 0;
  std::weak_ptr<LiveCellDelegate> delegate_;
};
