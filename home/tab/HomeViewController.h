#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "home/tab/DragCollectionViewDataSource.h"
#include "kit/ui/CollectionViewDelegate.h"

class DragCollectionView;
class HomeHeader;
namespace kit {
class ActivityIndicator;
class ImageView;
}  // namespace kit

// Tab 0's root "幼儿园": the child's header over a photo that changes when the grid is pulled
// down, and the grid of features, reorderable, with red dots for unread system messages.
class HomeViewController : public BaseViewController,
                           public DragCollectionViewDataSource,
                           public kit::CollectionViewDelegate {
 public:
  static constexpr int headerPhotoCount = 7;
  // How far the grid is pulled down before letting go changes the photo.
  static constexpr double photoChangePull = 40;
  static constexpr double photoChangeDuration = 1.0;

  HomeViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The list in memory when it holds all items, else the stored order, else the bundle's.
  kit::Value items() const;
  // Keeps the list and stores it as the order that survives restarts.
  void setItems(const kit::Value& items);

  std::shared_ptr<DragCollectionView> collectionView();
  std::shared_ptr<kit::ImageView> headerBg() const { return headerBg_.lock(); }
  std::shared_ptr<HomeHeader> header() const { return header_.lock(); }
  std::shared_ptr<kit::View> shadowLine() const { return shadowLine_.lock(); }
  int count() const { return count_; }

  // Whole years from a "yyyy-MM-dd" birth date to today; 0 for an empty or unreadable text.
  static long ageWithDateOfBirth(const std::string& birthday);
  // The accent colour of header photo `photo` (1 to 7).
  static kit::Color lineColor(int photo);

  // The grid's data.
  int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                  const kit::IndexPath& indexPath) override;
  std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(
      kit::CollectionView& collectionView, kit::CollectionElementKind kind, const kit::IndexPath& indexPath) override;
  kit::Value dataSourceOfDragCollectionViewData(DragCollectionView& collectionView) override;
  void dataSourceOfDragCollectionView(DragCollectionView& collectionView, const kit::Value& newDataAfterMove) override;

  // The grid's events.
  void didSelectItemAtIndexPath(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;
  kit::Size referenceSizeForHeaderInSection(kit::CollectionView& collectionView,
                                            const kit::CollectionViewFlowLayout& layout, int section) override;
  void scrollViewDidScroll(kit::ScrollView& scrollView) override;
  void scrollViewWillEndDragging(kit::ScrollView& scrollView, kit::Point velocity,
                                 kit::Point& targetContentOffset) override;

 private:
  void refPushInfo();
  void getAdvertData();
  static bool profileComplete();
  void showHeaderText();
  void clickSchoolInfo();
  void clickKid();
  void changePhoto();

  kit::Value items_;
  std::weak_ptr<DragCollectionView> collectionView_;
  std::weak_ptr<kit::ImageView> headerBg_;
  std::weak_ptr<kit::ActivityIndicator> actView_;
  std::weak_ptr<HomeHeader> header_;
  std::weak_ptr<kit::View> shadowLine_;
  int count_ = 1;
  bool isRefresh_ = false;
};
