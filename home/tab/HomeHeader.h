#pragma once

#include <functional>
#include <memory>

#include "kit/gfx/Color.h"
#include "kit/ui/CollectionReusableView.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// The home grid's header over the photo: the child's avatar, name and age, and the kindergarten
// and class line. A tap on the avatar or on that line runs its action.
class HomeHeader : public kit::CollectionReusableView {
 public:
  static constexpr kit::Color firstLineColor = kit::Color::rgb(59, 124, 201);

  HomeHeader();

  std::shared_ptr<kit::ImageView> bgView();
  std::shared_ptr<kit::ImageView> iconView();
  std::shared_ptr<kit::Label> nameLabel();
  std::shared_ptr<kit::Label> infoLabel();
  std::shared_ptr<kit::View> line();

  // Frames for a screen `width` points wide.
  void layoutForWidth(double width);

  void setKidAction(std::function<void()> action) { kidAction_ = std::move(action); }
  void setSchoolInfoAction(std::function<void()> action) { schoolInfoAction_ = std::move(action); }

 private:
  std::shared_ptr<kit::Label> makeLabel(double fontSize);
  void addTap(kit::View& view, std::function<void()> HomeHeader::*action);

  std::weak_ptr<kit::ImageView> bgView_;
  std::weak_ptr<kit::ImageView> iconView_;
  std::weak_ptr<kit::Label> nameLabel_;
  std::weak_ptr<kit::Label> infoLabel_;
  std::weak_ptr<kit::View> line_;
  std::function<void()> kidAction_;
  std::function<void()> schoolInfoAction_;
};
