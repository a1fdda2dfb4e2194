/*
 * Runs the recipient strip, a horizontal collection view whose items mirror images_ one to one,
 * beside a "全选" toggle and an optional search bar. Every change to images_ is followed by a
 * matching insert or delete on the strip, so the counts it asks for stay in step. The bar passes
 * text, toggles and removals to the screen through the blocks set by setLayoutBlock.
 */
#include "widgets/BroadcastHeaderView.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/CollectionViewFlowLayout.h"

namespace {

constexpr kit::Color kAllSelectGrey = kit::Color::rgb(230, 230, 230);
constexpr kit::Color kAllSelectTitle = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kBrand = kit::Color::rgb(78, 157, 254);
constexpr kit::Color kSearchButtonGrey = kit::Color::rgb(240, 240, 240);
constexpr double kStripHeight = 56;
constexpr double kStripRightRoom = 70;
constexpr const char* kSearchPlaceholder = "搜索";

double screenWidth() { return kit::Device::screenWidth(); }

kit::IndexPath itemAt(std::size_t index) { return kit::IndexPath::forItem(static_cast<int>(index), 0); }

}  // namespace

// buildStrip takes weakSelf(this) for the strip, so it runs only after make_shared has given the
// bar its owner, not in the constructor.
std::shared_ptr<BroadcastHeaderView> BroadcastHeaderView::initWithFrame(kit::Rect frame) {
  auto header = std::make_shared<BroadcastHeaderView>(frame);
  header->buildStrip();
  return header;
}

BroadcastHeaderView::BroadcastHeaderView(kit::Rect frame) : kit::View(frame), height_(frame.height()) {
  setBackgroundColor(kit::Color::whiteColor());
}

void BroadcastHeaderView::buildStrip() {
  auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
  layout->setScrollDirection(kit::CollectionViewScrollDirection::horizontal);
  layout->setItemSize(itemSize);
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // The strip is the screen width less 70 points wide. That leaves room for the 50-point button
  // placed at screen width minus 60.
  auto strip =
      std::make_shared<kit::CollectionView>(kit::Rect{5, 0, screenWidth() - kStripRightRoom, kStripHeight}, layout);
  strip->setBackgroundColor(kit::Color::whiteColor());
  strip->setDataSource(kit::weakSelf(this));
  strip->setDelegate(kit::weakSelf(this));
  addSubview(strip);
  // Only a weak pointer is kept, so collectionView() can return null. Every caller checks for that
  // before touching the strip.
  collectionView_ = strip;

  auto button = makeAllSelectButton({screenWidth() - 60, 12, 50, 32});
  button->setBackgroundColor(kAllSelectGrey);
  button->setCornerRadius(5);
  button->setTitleColor(kAllSelectTitle);
  addSubview(button);
}

std::shared_ptr<kit::Button> BroadcastHeaderView::makeAllSelectButton(kit::Rect frame) {
  auto button = kit::Button::buttonWithType(kit::ButtonType::system);
  button->setFrame(frame);
  button->setTitle(allSelectTitle);
  // Both buttons made here call the same allSelect toggle through a weak binding to the bar.
  button->addTarget(kit::bindWeak(this, &BroadcastHeaderView::allSelect), kit::ControlEvent::touchUpInside);
  return button;
}

void BroadcastHeaderView::setLayoutBlock(LayoutBlock layout, TextChanged textChangedBlock,
                                         AllSelectBlock allBtnClickBlock, CancelBlock cancelBtnBlock,
                                         DeleteObj deleteObjBlock) {
  layoutBlock = std::move(layout);
  textChanged = std::move(textChangedBlock);
  AllSelect = std::move(allBtnClickBlock);
  cancel = std::move(cancelBtnBlock);
  deleteObj = std::move(deleteObjBlock);
}

void BroadcastHeaderView::addImage(const std::string& image, const std::string& imageId) {
  // haveRes_ is set once and never cleared, even after removals empty the list.
  haveRes_ = true;
  // The vector changes before the strip is told, because insertItems asks numberOfItemsInSection
  // for the new count. Item 0 keeps the newest on the left.
  images_.insert(images_.begin(), {image, imageId});
  if (auto strip = collectionView()) strip->insertItems({itemAt(0)});
}

void BroadcastHeaderView::removeAt(std::size_t index) {
  // The index must be in range. Callers pass a found position, a checked tap index, or size−1 on a
  // non-empty list.
  images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
  if (auto strip = collectionView()) strip->deleteItems({itemAt(index)});
}

void BroadcastHeaderView::removeObjectWithId(const std::string& imageId) {
  const auto found = std::ranges::find(images_, imageId, &BroadcastHeaderViewModel::imageId);
  if (found != images_.end()) removeAt(static_cast<std::size_t>(found - images_.begin()));
}

// The entry goes first, so a block that removes the same id again finds nothing to take.
void BroadcastHeaderView::reportRemoved(const std::string& imageId) {
  if (deleteObj) deleteObj(imageId);
}

void BroadcastHeaderView::removeLastObject() {
  if (images_.empty()) return;
  // The id is copied before removeAt erases the entry that holds it.
  const std::string imageId = images_.back().imageId;
  removeAt(images_.size() - 1);
  reportRemoved(imageId);
}

void BroadcastHeaderView::allSelect() {
  // Both buttons flip the same flag on each tap and report it. The strip itself is left unchanged.
  isAllSelected_ = !isAllSelected_;
  if (AllSelect) AllSelect(isAllSelected_);
}

int BroadcastHeaderView::numberOfItemsInSection(kit::CollectionView& collectionView, int section) {
  (void)collectionView;
  (void)section;
  return static_cast<int>(images_.size());
}

std::shared_ptr<kit::CollectionViewCell> BroadcastHeaderView::cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
  // The class is registered before each dequeue, so the static cast below always receives a
  // BroadcastHeaderCell.
  collectionView.registerCellClass<BroadcastHeaderCell>(cellIdentifier);
  auto cell =
      std::static_pointer_cast<BroadcastHeaderCell>(collectionView.dequeueReusableCell(cellIdentifier, indexPath));
  cell->setBackgroundColor(kit::Color::whiteColor());
  const auto index = static_cast<std::size_t>(indexPath.item());
  // An out-of-range item gets an empty URL, which shows the placeholder.
  cell->showAvatar(index < images_.size() ? images_[index].image : std::string());
  return cell;
}

void BroadcastHeaderView::didSelectItemAtIndexPath(kit::CollectionView& collectionView,
                                                   const kit::IndexPath& indexPath) {
  (void)collectionView;
  const auto index = static_cast<std::size_t>(indexPath.item());
  // A tap past the list is ignored. Otherwise the tapped recipient is dropped and reported, just
  // as removeLastObject does.
  if (index >= images_.size()) return;
  const std::string imageId = images_[index].imageId;
  removeAt(index);
  reportRemoved(imageId);
}

void BroadcastHeaderView::scrollViewDidScroll(kit::ScrollView& scrollView) {
  (void)scrollView;
  // Scrolling the strip ends editing in the search bar, if one has been added.
  if (auto bar = textField()) bar->endEditing(true);
}

void BroadcastHeaderView::addSearchBar() {
  // The search bar spans the width less 56 points at the frame's height. Its button fills the gap
  // on the right, 14 points from the top and bottom.
  auto bar = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, bounds().width() - 56, height_});
  bar->setPlaceholder(kSearchPlaceholder);
  bar->setShowsCancelButton(true);
  bar->setBarTintColor(kBrand);
  bar->setDelegate(kit::weakSelf(this));
  addSubview(bar);
  textField_ = bar;

  auto button = makeAllSelectButton({bounds().width() - 51, 14, 46, height_ - 28});
  button->setTitleColor(kBrand);
  button->setBorderColor(kBrand);
  button->setBorderWidth(1);
  button->setBackgroundColor(kSearchButtonGrey);
  button->setCornerRadius(4);
  addSubview(button);
}

void BroadcastHeaderView::searchBar(kit::SearchBar& searchBar, const std::string& searchText) {
  (void)searchBar;
  if (textChanged) textChanged(searchText);
}

void BroadcastHeaderView::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  // The search button reports the bar's current text again, then dismisses the keyboard.
  if (textChanged) textChanged(searchBar.text());
  searchBar.endEditing(true);
}

void BroadcastHeaderView::searchBarCancelButtonClicked(kit::SearchBar& searchBar) {
  searchBar.endEditing(true);
  if (cancel) cancel();
}
