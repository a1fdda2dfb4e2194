/*
 * One row of a group's detail screen, with parts built on first use. titleLabel, detailLaebl and
 * iconView each create and add their view on their first call and keep only a weak pointer, so the
 * content view owns them. setDataArray stores the members and, on its first call, builds a
 * four-column grid whose data source and delegate are this cell; the grid shows at most 39 members
 * and passes taps to selectedAction. The static grid helpers let the table size the row before any
 * cell exists.
 */
#include "chat/groups/GroupChatDetailCell.h"

#include <algorithm>
#include <utility>

#include "chat/groups/GroupChatDetailCollectionViewCell.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/CollectionViewFlowLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

constexpr kit::Color kDetailColor = kit::Color::rgb(115, 114, 114);
constexpr double kItemSpacing = 30;

// Screens wider than 320 points count as wide.
bool isWide(double screenWidth) { return screenWidth > 320; }

}  // namespace

GroupChatDetailCell::GroupChatDetailCell() : kit::TableViewCell(kit::TableViewCellStyle::standard, {}) {
  setFrame({0, 0, kit::Device::screenWidth(), cellHeight});
  setBackgroundColor(kit::Color::whiteColor());
}

int GroupChatDetailCell::gridRows(std::size_t memberCount) {
  const auto shown = static_cast<int>(std::min(memberCount, maxGridMembers));
  // This is ceiling division over the capped count. For example, 10 members give (10 + 3) / 4 = 3
  // rows, and 50 members are capped at 39 and give 10 rows.
  return (shown + gridColumns - 1) / gridColumns;
}

double GroupChatDetailCell::gridItemWidth(double screenWidth) {
  // There are three gaps of 30 between the four items and a 15-point margin on each side. A
  // 375-point screen gives (375 - 90 - 30) / 4 = 63.75.
  return (screenWidth - 3 * kItemSpacing - 2 * gridSpacing) / gridColumns;
}

double GroupChatDetailCell::gridHeight(std::size_t memberCount, double screenWidth) {
  const int rows = gridRows(memberCount);
  if (rows == 0) return 0;  // the row formula alone would give -15
  // Each row takes an item's avatar box plus 15 for the name, with 15 between rows. For example,
  // 10 members on a 375-point screen give 3 * 78.75 + 2 * 15 = 266.25.
  return rows * (gridItemWidth(screenWidth) + gridSpacing) + (rows - 1) * gridSpacing;
}

double GroupChatDetailCell::gridRowHeight(std::size_t memberCount, double screenWidth) {
  const int rows = gridRows(memberCount);
  // The result is always 30 more than gridHeight: (rows + 1) spacings instead of (rows - 1). For
  // 10 members on 375 points that is 296.25.
  return rows * (gridItemWidth(screenWidth) + gridSpacing) + (rows + 1) * gridSpacing;
}

std::size_t GroupChatDetailCell::displayNumber() const { return std::min(dataArray_.size(), maxGridMembers); }

void GroupChatDetailCell::setDataArray(std::vector<GroupChatUser> members) {
  dataArray_ = std::move(members);
  // The grid is built only once. Later calls only reload it, so its frame keeps the height
  // computed from the first member count.
  if (!collectionView()) makeCollectionView();
  collectionView()->reloadData();
}

void GroupChatDetailCell::makeCollectionView() {
  const double screenWidth = kit::Device::screenWidth();
  const double itemWidth = gridItemWidth(screenWidth);
  auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
  // Items are one avatar box wide and 15 points taller, and the line spacing is 15, which matches
  // the row formula in gridHeight.
  layout->setItemSize({itemWidth, itemWidth + gridSpacing});
  layout->setMinimumLineSpacing(gridSpacing);
  layout->setMinimumInteritemSpacing(kItemSpacing);
  layout->setScrollDirection(kit::CollectionViewScrollDirection::vertical);
  auto grid = std::make_shared<kit::CollectionView>(
      kit::Rect{gridSpacing, gridSpacing, screenWidth - 2 * gridSpacing, gridHeight(dataArray_.size(), screenWidth)},
      layout);
  grid->setPagingEnabled(true);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setAllowsSelection(true);
  grid->setBackgroundColor(kit::Color::whiteColor());
  grid->registerCellClass<GroupChatDetailCollectionViewCell>(GroupChatDetailCollectionViewCell::reuseIdentifier);
  const auto self = kit::sharedSelf(this);
  grid->setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(self));
  // The grid holds the cell only weakly as source and delegate, while the cell's content view owns
  // the grid.
  grid->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(self));
  contentView()->addSubview(grid);
  collectionView_ = grid;
}

std::shared_ptr<kit::Label> GroupChatDetailCell::titleLabel() {
  if (auto existing = titleLabel_.lock()) return existing;
  auto label = std::make_shared<kit::Label>(kit::Rect{15, 0, 100, cellHeight});
  label->setFont(kit::Font::system(14));
  label->setTextColor(kit::Color::blackColor());
  contentView()->addSubview(label);
  titleLabel_ = label;
  return label;
}

std::shared_ptr<kit::Label> GroupChatDetailCell::detailLaebl() {
  if (auto existing = detailLaebl_.lock()) return existing;
  // The value label spans from x 120 to 35 points short of the right edge and is right-aligned.
  auto label = std::make_shared<kit::Label>(kit::Rect{120, 0, kit::Device::screenWidth() - 155, cellHeight});
  label->setFont(kit::Font::system(14));
  label->setTextColor(kDetailColor);
  label->setTextAlignment(kit::TextAlignment::right);
  contentView()->addSubview(label);
  detailLaebl_ = label;
  return label;
}

std::shared_ptr<kit::ImageView> GroupChatDetailCell::iconView() {
  if (auto existing = iconView_.lock()) return existing;
  const double screenWidth = kit::Device::screenWidth();
  const kit::Rect frame =
      isWide(screenWidth) ? kit::Rect{screenWidth - 72, 5, 38, 38} : kit::Rect{screenWidth - 66, 5, 34, 34};
  auto icon = std::make_shared<kit::ImageView>(frame);
  icon->setContentMode(kit::ContentMode::scaleAspectFit);
  icon->setCornerRadius(5);
  icon->setClipsToBounds(true);
  contentView()->addSubview(icon);
  iconView_ = icon;
  return icon;
}

int GroupChatDetailCell::numberOfItemsInSection(kit::CollectionView&, int) { return static_cast<int>(displayNumber()); }

std::shared_ptr<kit::CollectionViewCell> GroupChatDetailCell::cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupChatDetailCollectionViewCell>(
      collectionView.dequeueReusableCell(GroupChatDetailCollectionViewCell::reuseIdentifier, indexPath));
  // The item index is below displayNumber, which never exceeds the member count, so at() stays in
  // range.
  cell->showMember(dataArray_.at(static_cast<std::size_t>(indexPath.item())));
  return cell;
}

void GroupChatDetailCell::didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath& indexPath) {
  // The index path is passed on unchanged, and its item counts into the first 39 members of
  // dataArray.
  if (selectedAction_) selectedAction_(indexPath);
}
