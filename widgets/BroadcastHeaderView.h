#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/CollectionViewDataSource.h"
#include "kit/ui/CollectionViewDelegate.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/View.h"
#include "widgets/BroadcastHeaderCell.h"

// The bar above the recipient picker's friend list: the chosen recipients' avatars, newest on
// the left, and a "全选" button. The screen owns the choice; the bar shows the avatars, drops
// one when it is tapped, and reports through the blocks. The strip always shows `images`.
class BroadcastHeaderView : public kit::View,
                            public kit::CollectionViewDataSource,
                            public kit::CollectionViewDelegate,
                            public kit::SearchBarDelegate {
 public:
  using LayoutBlock = std::function<void()>;
  using TextChanged = std::function<void(const std::string& text)>;
  using AllSelectBlock = std::function<void(bool isAllSelected)>;
  using CancelBlock = std::function<void()>;
  using DeleteObj = std::function<void(const std::string& imageId)>;

  static constexpr const char* cellIdentifier = "brodadasdcellID";
  static constexpr const char* allSelectTitle = "全选";
  static constexpr kit::Size itemSize{46, 56};

  // The strip at (5, 0, screen width − 70, 56) and the "全选" button right of it.
  static std::shared_ptr<BroadcastHeaderView> initWithFrame(kit::Rect frame);
  // The bare bar, for make_shared; initWithFrame adds the strip, which holds the bar weakly.
  explicit BroadcastHeaderView(kit::Rect frame);

  void setLayoutBlock(LayoutBlock layout, TextChanged textChangedBlock, AllSelectBlock allBtnClickBlock,
                      CancelBlock cancelBtnBlock, DeleteObj deleteObjBlock);

  // Puts a recipient at the front of the strip.
  void addImage(const std::string& image, const std::string& imageId);
  // Takes the recipient out of the strip, if there; no block runs.
  void removeObjectWithId(const std::string& imageId);
  // Takes the oldest recipient out and reports it.
  void removeLastObject();
  // The "全选" button: flips the flag and reports it.
  void allSelect();
  // A search bar over the left part, with its own "全选" button.
  void addSearchBar();

  const std::vector<BroadcastHeaderViewModel>& images() const { return images_; }
  bool isAllSelected() const { return isAllSelected_; }
  bool haveRes() const { return haveRes_; }
  double height() const { return height_; }
  std::shared_ptr<kit::CollectionView> collectionView() const { return collectionView_.lock(); }
  std::shared_ptr<kit::SearchBar> textField() const { return textField_.lock(); }

  LayoutBlock layoutBlock;  // kept for the screen; the bar never runs it
  TextChanged textChanged;
  AllSelectBlock AllSelect;
  CancelBlock cancel;
  DeleteObj deleteObj;

  int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                  const kit::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;
  void scrollViewDidScroll(kit::ScrollView& scrollView) override;
  void searchBar(kit::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;
  void searchBarCancelButtonClicked(kit::SearchBar& searchBar) override;

 private:
  void buildStrip();
  std::shared_ptr<kit::Button> makeAllSelectButton(kit::Rect frame);
  void removeAt(std::size_t index);
  void reportRemoved(const std::string& imageId);

  std::vector<BroadcastHeaderViewModel> images_;
  std::weak_ptr<kit::CollectionView> collectionView_;
  std::weak_ptr<kit::SearchBar> textField_;
  bool isAllSelected_ = false;
  bool haveRes_ = false;
  double height_ = 0;
};
