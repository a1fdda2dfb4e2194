#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "schoolday/attendance/SignDayRecord.h"

namespace kit {
class Label;
class ScrollView;
}  // namespace kit

// "接送记录": one day's gate cards with their photos, the proxy pick-up report, the leave and the
// teacher's remark. The arrows and swipes step one calendar day.
class QDdetailVC : public BaseViewController {
 public:
  // The pull-down header's tag, kept when the cards are laid out anew.
  static constexpr int refreshHeaderTag = 10;
  static constexpr int firstPhotoTag = 100;

  QDdetailVC();

  void viewDidLoad() override;

  // "yyyy-MM-dd", before the screen shows.
  void setMDate(std::string date) { mDate_ = std::move(date); }
  const std::string& mDate() const { return mDate_; }
  const SignDayRecord& mdic() const { return mdic_; }
  const std::shared_ptr<kit::ScrollView>& mScrollView() const { return mScrollView_; }
  const std::shared_ptr<kit::Label>& timelab() const { return timelab_; }

  void getDataInfo();
  void clickPreDay();
  void clickNextDay();
  void pressPhoto(int tag);
  void djbbPhoto();

 private:
  void showGrawView();
  void moveDay(int days);
  void applyDetail(const TrellHTTPResult& result);
  void showSignInfo(const SignDayRecord& record);
  // Removes the cards and boxes; the refresh header and the failure message stay.
  void clearCards();
  void showPhotos(std::vector<std::string> urls, std::size_t start);

  std::string mDate_;
  // The day whose cards show now; empty while none do.
  std::string shownDate_;
  SignDayRecord mdic_;
  std::shared_ptr<kit::ScrollView> mScrollView_;
  std::shared_ptr<kit::Label> timelab_;
  // Only the newest day's reply is laid out: a reply for a day already left is dropped.
  std::uint64_t currentRequest_ = 0;
};
