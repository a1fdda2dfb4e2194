#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/ui/ScrollView.h"

namespace kit {
class Image;
class Label;
class View;
}  // namespace kit

// The full-screen pager over the photos a form has picked, where photos can be deleted. On every
// departure it posts ShowTuImageNotification with itself as object and sender, so a form observes
// only the pager it opened and reads the photos left from picArray().
class PhotoShowVC : public BaseViewController, public kit::ScrollViewDelegate {
 public:
  using Photos = std::vector<std::shared_ptr<kit::Image>>;
  static constexpr int pageTagBase = 100;
  static constexpr int imageTagBase = 900;
  static constexpr const char* deleteQuestion = "要删除这张照片吗？";

  PhotoShowVC();

  void setPicArray(Photos photos) { picArray_ = std::move(photos); }
  const Photos& picArray() const { return picArray_; }
  // The photo on screen; set before the push, then kept by the pager.
  void setIds(std::size_t ids) { ids_ = ids; }
  std::size_t ids() const { return ids_; }
  const std::shared_ptr<kit::Label>& titlab() const { return titlab_; }
  const std::shared_ptr<kit::ScrollView>& mScrollView() const { return mScrollView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void funBack();
  void deleteImage();
  // Removes the photo on screen; the pager leaves when none is left.
  void deleteShownPhoto();

  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

 private:
  void setupView();
  void showPicList();
  void showTitle();

  Photos picArray_;
  std::size_t ids_ = 0;
  std::shared_ptr<kit::Label> titlab_;
  std::shared_ptr<kit::View> titView_;
  std::shared_ptr<kit::ScrollView> mScrollView_;
};
