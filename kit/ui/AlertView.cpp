#include "kit/ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertButton.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Hairline.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

constexpr double contentInset = 16;
constexpr double contentTop = 20;
constexpr double contentBottom = 20;
constexpr double titleMessageGap = 4;
constexpr double fieldGap = 14;
constexpr double fieldHeight = 28;
constexpr double screenMargin = 20;

std::shared_ptr<Label> makeTextLabel(Font font) {
  auto label = std::make_shared<Label>();
  label->setFont(font);
  label->setTextAlignment(TextAlignment::center);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::truncateTail);
  return label;
}

double textHeight(const Label& label, double width) {
  return label.text().empty() ? 0 : std::ceil(label.sizeThatFits({width, 0}).height);
}

}  // namespace

void AlertViewDelegate::alertViewClickedButtonAtIndex(AlertView&, int) {}
void AlertViewDelegate::alertViewDidDismissWithButtonIndex(AlertView&, int) {}

AlertView::AlertView(std::string title, std::string message, const std::shared_ptr<AlertViewDelegate>& delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : delegate_(delegate),
      panel_(std::make_shared<View>()),
      titleLabel_(makeTextLabel(Font::bold(17))),
      messageLabel_(makeTextLabel(Font::system(13))) {
  setBackgroundColor(Color::blackColor().withAlpha(dimmingOpacity));
  panel_->setBackgroundColor(Color::white(0.97));
  panel_->setCornerRadius(12);
  panel_->setClipsToBounds(true);
  addSubview(panel_);
  panel_->addSubview(titleLabel_);
  panel_->addSubview(messageLabel_);
  setTitle(std::move(title));
  setMessage(std::move(message));

  if (cancelButtonTitle) {
    cancelButtonIndex_ = 0;
    buttonTitles_.push_back(std::move(*cancelButtonTitle));
  }
  for (auto& other : otherButtonTitles) buttonTitles_.push_back(std::move(other));
}

AlertView::~AlertView() = default;

const std::string& AlertView::title() const { return titleLabel_->text(); }

void AlertView::setTitle(std::string title) {
  titleLabel_->setText(std::move(title));
  setNeedsLayout();
}

const std::string& AlertView::message() const { return messageLabel_->text(); }

void AlertView::setMessage(std::string message) {
  messageLabel_->setText(std::move(message));
  setNeedsLayout();
}

int AlertView::addButtonWithTitle(std::string title) {
  buttonTitles_.push_back(std::move(title));
  if (window()) rebuildButtons();
  return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int buttonIndex) const {
  if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) return {};
  return buttonTitles_[static_cast<std::size_t>(buttonIndex)];
}

int AlertView::firstOtherButtonIndex() const {
  const int first = cancelButtonIndex_ == 0 ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  if (style == AlertViewStyle::defaultStyle) {
    if (textField_) textField_->removeFromSuperview();
    textField_.reset();
  } else {
    if (!textField_) {
      textField_ = std::make_shared<TextField>();
      textField_->setFont(Font::system(13));
      textField_->setBorderStyle(TextBorderStyle::roundedRect);
      panel_->addSubview(textField_);
    }
    textField_->setSecureTextEntry(style == AlertViewStyle::secureTextInput);
  }
  setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const { return index == 0 ? textField_ : nullptr; }

void AlertView::show() {
  if (window()) return;
  auto keyWindow = Application::shared().keyWindow();
  if (!keyWindow) return;
  rebuildButtons();
  setFrame(keyWindow->bounds());
  setAlpha(0);
  keyWindow->addSubview(shared_from_this());
  animate(fadeSeconds, [this] { setAlpha(1); });
  if (textField_) textField_->becomeFirstResponder();
  setNeedsLayout();
}

bool AlertView::isVisible() const { return window() != nullptr && !dismissing_; }

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
  if (!window() || dismissing_) return;
  dismissing_ = true;
  endEditing(true);
  const auto weak = weakSelf(this);
  auto finish = [weak, buttonIndex] {
    auto self = weak.lock();
    if (!self || !self->dismissing_) return;
    self->removeFromSuperview();
    self->dismissing_ = false;
    if (auto delegate = self->delegate()) delegate->alertViewDidDismissWithButtonIndex(*self, buttonIndex);
  };
  if (!animated) {
    finish();
    return;
  }
  animate(
      fadeSeconds, [this] { setAlpha(0); }, [finish](bool) { finish(); });
}

void AlertView::clickButton(int buttonIndex) {
  if (dismissing_) return;
  auto self = shared_from_this();  // a handler may drop the last outside reference
  if (auto delegate = this->delegate()) delegate->alertViewClickedButtonAtIndex(*this, buttonIndex);
  if (clickHandler_) {
    auto handler = clickHandler_;  // it may replace itself
    handler(*this, buttonIndex);
  }
  dismissWithClickedButtonIndex(buttonIndex, true);
}

void AlertView::rebuildButtons() {
  for (auto& button : buttons_) button->removeFromSuperview();
  for (auto& line : separators_) line->removeFromSuperview();
  buttons_.clear();
  separators_.clear();

  const auto weak = weakSelf(this);
  for (int index = 0; index < numberOfButtons(); ++index) {
    const auto role = index == cancelButtonIndex_ ? AlertButtonRole::cancel : AlertButtonRole::normal;
    auto button = makeAlertButton(buttonTitles_[static_cast<std::size_t>(index)], role, 17, [weak, index] {
      if (auto self = weak.lock()) self->clickButton(index);
    });
    panel_->addSubview(button);
    buttons_.push_back(std::move(button));
  }
  const std::size_t lines = buttonsSideBySide() ? 2 : buttons_.size();
  for (std::size_t i = 0; i < lines; ++i) {
    separators_.push_back(makeAlertSeparator());
    panel_->addSubview(separators_.back());
  }
  setNeedsLayout();
}

std::vector<int> AlertView::placementOrder() const {
  std::vector<int> order;
  for (int index = 0; index < numberOfButtons(); ++index) {
    if (index != cancelButtonIndex_ || buttonsSideBySide()) order.push_back(index);
  }
  if (cancelButtonIndex_ >= 0 && !buttonsSideBySide()) order.push_back(cancelButtonIndex_);
  return order;
}

Rect AlertView::areaAboveKeyboard() const {
  Rect area = bounds();
  const Window* host = window();
  if (host && host->isKeyboardVisible()) {
    const Rect keyboard = convertRectFromView(host->keyboardFrame(), nullptr);
    area.size.height = std::clamp(keyboard.minY() - area.minY(), 0.0, area.height());
  }
  return area;
}

void AlertView::layoutSubviews() {
  const Rect area = areaAboveKeyboard();
  double buttonsHeight = 0;
  if (!buttons_.empty()) buttonsHeight = buttonsSideBySide() ? alertButtonHeight : alertButtonHeight * buttons_.size();
  const double textsHeight = layoutTexts(area.height() - 2 * screenMargin - buttonsHeight);
  const double height = textsHeight + buttonsHeight;
  // On whole pixels at scale 2.
  auto pixelAligned = [](double v) { return std::round(v * 2) / 2; };
  panel_->setFrame(
      {pixelAligned(area.midX() - panelWidth / 2), pixelAligned(area.midY() - height / 2), panelWidth, height});
  layoutButtons(textsHeight);
}

// Places the title, message and field from the top; a message too tall for `maxHeight` is cut.
double AlertView::layoutTexts(double maxHeight) {
  const double width = panelWidth - 2 * contentInset;
  const double titleHeight = textHeight(*titleLabel_, width);
  double messageHeight = textHeight(*messageLabel_, width);
  const double gap = titleHeight > 0 && messageHeight > 0 ? titleMessageGap : 0;
  const bool textAboveField = titleHeight > 0 || messageHeight > 0;
  const double fieldSpace = textField_ ? (textAboveField ? fieldGap : 0) + fieldHeight : 0;
  const double natural = contentTop + titleHeight + gap + messageHeight + fieldSpace + contentBottom;
  if (natural > maxHeight) messageHeight = std::max(0.0, messageHeight - (natural - maxHeight));

  double y = contentTop;
  titleLabel_->setHidden(titleHeight == 0);
  titleLabel_->setFrame({contentInset, y, width, titleHeight});
  y += titleHeight + gap;
  messageLabel_->setHidden(messageHeight == 0);
  messageLabel_->setFrame({contentInset, y, width, messageHeight});
  y += messageHeight;
  if (textField_) {
    if (textAboveField) y += fieldGap;
    textField_->setFrame({contentInset, y, width, fieldHeight});
    y += fieldHeight;
  }
  return y + contentBottom;
}

void AlertView::layoutButtons(double top) {
  if (buttons_.empty()) return;
  const auto order = placementOrder();
  if (buttonsSideBySide()) {
    const double half = panelWidth / 2;
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      buttons_[static_cast<std::size_t>(order[slot])]->setFrame({half * slot, top, half, alertButtonHeight});
    }
    separators_[0]->setFrame({0, top, panelWidth, kHairline});
    separators_[1]->setFrame({half, top, kHairline, alertButtonHeight});
    return;
  }
  for (std::size_t slot = 0; slot < order.size(); ++slot) {
    const double y = top + alertButtonHeight * slot;
    buttons_[static_cast<std::size_t>(order[slot])]->setFrame({0, y, panelWidth, alertButtonHeight});
    separators_[slot]->setFrame({0, y, panelWidth, kHairline});
  }
}

}  // namespace kit
