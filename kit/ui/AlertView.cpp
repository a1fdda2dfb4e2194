/*
 * Lays out the centred alert panel on top of the shared overlay cycle, with the overlay's own
 * background as the dimming layer. The panel holds the title and message labels, an optional text
 * field, the buttons and their separators. layoutSubviews finds the area above any keyboard, lets
 * layoutTexts fit the texts into what the button rows leave, centres the panel and has
 * layoutButtons place the rows under the texts. installButtons, placementOrder and layoutButtons
 * all branch on buttonsSideBySide, so the separators made in one must match those used in the
 * other.
 */
#include "kit/ui/AlertView.h"

#include <algorithm>
#include <cmath>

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
constexpr double alertButtonFontSize = 17;
constexpr double alertPanelCornerRadius = 12;

std::shared_ptr<Label> makeTextLabel(Font font) {
  auto label = std::make_shared<Label>();
  label->setFont(font);
  label->setTextAlignment(TextAlignment::center);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::truncateTail);
  return label;
}

// Empty text takes no height, which lets layoutTexts drop the gaps around it.
double textHeight(const Label& label, double width) {
  return label.text().empty() ? 0 : std::ceil(label.sizeThatFits({width, 0}).height);
}

}  // namespace

void AlertViewDelegate::alertViewClickedButtonAtIndex(AlertView&, int) {}
void AlertViewDelegate::alertViewDidDismissWithButtonIndex(AlertView&, int) {}

AlertView::AlertView(std::string title, std::string message, const std::shared_ptr<AlertViewDelegate>& delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : AlertOverlay(alertButtonFontSize, WhileLeaving::takesTouches),
      delegate_(delegate),
      panel_(std::make_shared<View>()),
      titleLabel_(makeTextLabel(Font::bold(17))),
      messageLabel_(makeTextLabel(Font::system(13))) {
  setBackgroundColor(Color::blackColor().withAlpha(dimmingOpacity));
  stylePanel(*panel_, alertPanelCornerRadius);
  addSubview(panel_);
  panel_->addSubview(titleLabel_);
  panel_->addSubview(messageLabel_);
  setTitle(std::move(title));
  setMessage(std::move(message));

  // Adding the cancel title first makes it index 0, with the others at 1, 2 and so on.
  if (cancelButtonTitle) setCancelButtonIndex(addButtonTitle(std::move(*cancelButtonTitle)));
  for (auto& other : otherButtonTitles) addButtonTitle(std::move(other));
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
  const int index = addButtonTitle(std::move(title));
  // While the alert shows, its buttons are made again at once; otherwise presentOver makes them
  // when it is shown.
  if (window()) rebuildButtons();
  return index;
}

int AlertView::firstOtherButtonIndex() const {
  // E.g. with only a cancel button, first is 1 and the count is 1, so the answer is -1.
  const int first = cancelButtonIndex() == 0 ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  // Plain and secure styles share one field, created when first needed and afterwards only
  // switched between secure and plain entry.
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
  if (auto keyWindow = Application::shared().keyWindow()) presentOver(*keyWindow);
}

void AlertView::animateIn() {
  setAlpha(0);
  animate(fadeSeconds, [this] { setAlpha(1); });
  // Taking the typing may bring up the keyboard, so a new layout is asked for to fit the panel
  // above it.
  if (textField_) textField_->becomeFirstResponder();
  setNeedsLayout();
}

void AlertView::animateOut(std::function<void()> done) {
  animate(
      fadeSeconds, [this] { setAlpha(0); }, [done = std::move(done)](bool) { done(); });
}

void AlertView::didDismiss(int buttonIndex) {
  if (auto delegate = this->delegate()) delegate->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

void AlertView::reportTap(int buttonIndex) {
  if (auto delegate = this->delegate()) delegate->alertViewClickedButtonAtIndex(*this, buttonIndex);
  if (clickHandler_) {
    auto handler = clickHandler_;  // it may replace itself
    handler(*this, buttonIndex);
  }
}

void AlertView::installButtons() {
  for (auto& line : separators_) line->removeFromSuperview();
  separators_.clear();
  for (const auto& button : buttons()) panel_->addSubview(button);
  // Two side-by-side buttons need one line across their top and one between them; stacked rows
  // each get a line across their top.
  const std::size_t lines = buttonsSideBySide() ? 2 : buttons().size();
  for (std::size_t i = 0; i < lines; ++i) {
    separators_.push_back(makeAlertSeparator());
    panel_->addSubview(separators_.back());
  }
}

std::vector<int> AlertView::placementOrder() const {
  std::vector<int> order;
  for (int index = 0; index < numberOfButtons(); ++index) {
    // Side by side keeps index order, so cancel 0 sits on the left; stacked moves cancel to the
    // end, e.g. cancel 0 with others 1 and 2 gives 1, 2, 0.
    if (index != cancelButtonIndex() || buttonsSideBySide()) order.push_back(index);
  }
  if (cancelButtonIndex() >= 0 && !buttonsSideBySide()) order.push_back(cancelButtonIndex());
  return order;
}

Rect AlertView::areaAboveKeyboard() const {
  Rect area = bounds();
  const Window* host = window();
  if (host && host->isKeyboardVisible()) {
    // The keyboard frame is converted into the overlay's coordinates; e.g. an overlay from 0 to
    // 480 with the keyboard's top at 264 keeps 264 points, and a keyboard above the overlay's top
    // leaves 0.
    const Rect keyboard = convertRectFromView(host->keyboardFrame(), nullptr);
    area.size.height = std::clamp(keyboard.minY() - area.minY(), 0.0, area.height());
  }
  return area;
}

void AlertView::layoutSubviews() {
  const Rect area = areaAboveKeyboard();
  double buttonsHeight = 0;
  if (!buttons().empty())
    buttonsHeight = buttonsSideBySide() ? alertButtonHeight : alertButtonHeight * buttons().size();
  // The texts get what remains after a 20-point margin at top and bottom and the button rows.
  const double textsHeight = layoutTexts(area.height() - 2 * screenMargin - buttonsHeight);
  const double height = textsHeight + buttonsHeight;
  // On whole pixels at scale 2.
  auto pixelAligned = [](double v) { return std::round(v * 2) / 2; };
  // E.g. an area with midX 160 gives the panel x = 160 - 135 = 25; a y of 164.3 rounds to 164.5.
  panel_->setFrame(
      {pixelAligned(area.midX() - panelWidth / 2), pixelAligned(area.midY() - height / 2), panelWidth, height});
  layoutButtons(textsHeight);
}

// Places the title, message and field from the top; a message too tall for `maxHeight` is cut.
double AlertView::layoutTexts(double maxHeight) {
  // 270 - 2 * 16 = 238 points of text width.
  const double width = panelWidth - 2 * contentInset;
  const double titleHeight = textHeight(*titleLabel_, width);
  double messageHeight = textHeight(*messageLabel_, width);
  // The title-message gap appears only between two non-empty texts, and the field gap only when
  // some text sits above the field.
  const double gap = titleHeight > 0 && messageHeight > 0 ? titleMessageGap : 0;
  const bool textAboveField = titleHeight > 0 || messageHeight > 0;
  const double fieldSpace = textField_ ? (textAboveField ? fieldGap : 0) + fieldHeight : 0;
  const double natural = contentTop + titleHeight + gap + messageHeight + fieldSpace + contentBottom;
  // Only the message gives way: e.g. natural 300 against maxHeight 260 takes 40 points from it.
  // The title and field keep their heights, so the result can still exceed maxHeight when the
  // message is too short to absorb the excess.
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
  if (buttons().empty()) return;
  const auto order = placementOrder();
  if (buttonsSideBySide()) {
    // Slot 0 takes the left half and slot 1 the right; separator 0 runs across the top of the row
    // and separator 1 down the middle at x = 135.
    const double half = panelWidth / 2;
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      buttons()[static_cast<std::size_t>(order[slot])]->setFrame({half * slot, top, half, alertButtonHeight});
    }
    separators_[0]->setFrame({0, top, panelWidth, kHairline});
    separators_[1]->setFrame({half, top, kHairline, alertButtonHeight});
    return;
  }
  for (std::size_t slot = 0; slot < order.size(); ++slot) {
    // Each row carries its hairline along its top edge, so the first one divides the buttons from
    // the texts.
    const double y = top + alertButtonHeight * slot;
    buttons()[static_cast<std::size_t>(order[slot])]->setFrame({0, y, panelWidth, alertButtonHeight});
    separators_[slot]->setFrame({0, y, panelWidth, kHairline});
  }
}

}  // namespace kit
