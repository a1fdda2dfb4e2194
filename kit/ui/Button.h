#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Control.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace kit {

// custom: no look of its own (white titles); system: blue titles that dim while highlighted.
enum class ButtonType { custom, system };

// A control with a title, an image and a background image per state. A state without its own
// value shows the normal state's. The image sits left of the title, the pair placed by the
// content alignments inside the content edge insets, each moved by its own insets.
class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::custom);
  explicit Button(Rect frame, ButtonType type = ButtonType::custom);
  static std::shared_ptr<Button> buttonWithType(ButtonType type);

  ButtonType buttonType() const { return type_; }

  void setTitle(std::string title, ControlState state = ControlState::normal);
  std::string title(ControlState state = ControlState::normal) const;
  void setTitleColor(Color color, ControlState state = ControlState::normal);
  Color titleColor(ControlState state = ControlState::normal) const;
  void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::normal);
  std::shared_ptr<Image> image(ControlState state = ControlState::normal) const;
  void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::normal);
  std::shared_ptr<Image> backgroundImage(ControlState state = ControlState::normal) const;

  // What shows in the current state.
  std::string currentTitle() const { return title(state()); }
  std::shared_ptr<Image> currentImage() const { return image(state()); }

  const Font& font() const { return titleLabel_->font(); }
  void setFont(Font font);
  // The subviews that show the title and the image (style them, not their text or image).
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(EdgeInsets insets);
  const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(EdgeInsets insets);
  const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(EdgeInsets insets);

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void draw(Canvas& canvas) override;

 protected:
  void stateChanged() override;

 private:
  struct StateLook {
    std::optional<std::string> title;
    std::optional<Color> titleColor;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> backgroundImage;
  };
  const StateLook& look(ControlState state) const { return looks_[static_cast<unsigned>(state) & 7u]; }
  StateLook& look(ControlState state) { return looks_[static_cast<unsigned>(state) & 7u]; }
  // The first of the state's fallbacks that has a value for `field`.
  template <class Field>
  const Field& lookup(ControlState state, Field StateLook::*field) const;
  void refreshContent();
  Size titleSize() const;
  Size imageSize() const;

  ButtonType type_;
  std::array<StateLook, 8> looks_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentEdgeInsets_;
  EdgeInsets titleEdgeInsets_;
  EdgeInsets imageEdgeInsets_;
};

}  // namespace kit
