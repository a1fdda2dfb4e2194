#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "chat/groups/GroupChatUser.h"
#include "kit/ui/CollectionViewDataSource.h"
#include "kit/ui/CollectionViewDelegate.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class CollectionView;
class ImageView;
class Label;
}  // namespace kit

// A row of the group's detail: a caption with a value or the group's avatar, or the grid of
// members. Its parts are made on first use, so a row holds only what it shows.
class GroupChatDetailCell : public kit::TableViewCell,
                            public kit::CollectionViewDataSource,
                            public kit::CollectionViewDelegate {
 public:
  // The grid shows no more members than this; the full list shows the rest.
  static constexpr std::size_t maxGridMembers = 39;
  static constexpr int gridColumns = 4;
  static constexpr double gridSpacing = 15;
  static constexpr double cellHeight = 44;

  using SelectedAction = std::function<void(const kit::IndexPath& indexPath)>;

  GroupChatDetailCell();

  // Grid rows for a member count: four members a row, at most maxGridMembers, none for none.
  static int gridRows(std::size_t memberCount);
  // The side of a grid item's avatar box, four to a row on a screen of that width.
  static double gridItemWidth(double screenWidth);
  // The grid's own height; never negative, also without members.
  static double gridHeight(std::size_t memberCount, double screenWidth);
  // The table row holding the grid: the grid with 15 points above and below.
  static double gridRowHeight(std::size_t memberCount, double screenWidth);

  // Shows the members in the grid, made on the first call to fit them.
  void setDataArray(std::vector<GroupChatUser> members);
  const std::vector<GroupChatUser>& dataArray() const { return dataArray_; }
  std::size_t displayNumber() const;
  void setSelectedAction(SelectedAction action) { selectedAction_ = std::move(action); }

  std::shared_ptr<kit::Label> titleLabel();
  std::shared_ptr<kit::Label> detailLaebl();
  std::shared_ptr<kit::ImageView> iconView();
  // Nullptr until the members are set.
  std::shared_ptr<kit::CollectionView> collectionView() const { return collectionView_.lock(); }

  int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                  const kit::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

 private:
  void makeCollectionView();

  std::vector<GroupChatUser> dataArray_;
  SelectedAction selectedAction_;
  std::weak_ptr<kit::Label> titleLabel_;
  std::weak_ptr<kit::Label> detailLaebl_;
  std::weak_ptr<kit::ImageView> iconView_;
  std::weak_ptr<kit::CollectionView> collectionView_;
};
