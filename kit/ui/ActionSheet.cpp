/*
 * Lays out and slides the action sheet on top of the shared overlay cycle. The constructor builds
 * a dimming view and a sheet holding a scrolling list, for the title and the non-cancel buttons,
 * above a separate cancel group. Once buttons exist, installButtons sorts them into those two
 * containers, layoutSubviews stacks the list's rows, and placeSheet sizes the sheet and puts it
 * where raised_, which the animations flip, says it belongs.
 */
#include "kit/ui/ActionSheet.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/AlertButton.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Hairline.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

constexpr double sheetButtonFontSize = 20;
constexpr double titleInset = 16;
constexpr double titlePadding = 14;
constexpr double statusBarHeight = 20;
constexpr double groupCornerRadius = 4;

}  // namespace

void ActionSheetDelegate::actionSheet(ActionSheet&, int) {}

ActionSheet::ActionSheet(std::string title, const std::shared_ptr<ActionSheetDelegate>& delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    // The sheet takes no touch on its way out.
    : AlertOverlay(sheetButtonFontSize, WhileLeaving::letsTouchesThrough),
      delegate_(delegate),
      dimmingView_(std::make_shared<View>()),
      sheet_(std::make_shared<View>()),
      list_(std::make_shared<ScrollView>()),
      cancelGroup_(std::make_shared<View>()),
      titleLabel_(std::make_shared<Label>()) {
  stylePanel(*list_, groupCornerRadius);
  stylePanel(*cancelGroup_, groupCornerRadius);
  list_->setBounces(false);
  list_->setShowsHorizontalScrollIndicator(false);
  dimmingView_->setBackgroundColor(Color::blackColor().withAlpha(dimmingOpacity));
  addSubview(dimmingView_);
  addSubview(sheet_);
  sheet_->addSubview(list_);
  sheet_->addSubview(cancelGroup_);

  titleLabel_->setFont(Font::system(13));
  titleLabel_->setTextColor(Color::rgb(143, 142, 148));
  titleLabel_->setTextAlignment(TextAlignment::center);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(LineBreakMode::wordWrap);
  titleLabel_->setText(std::move(title));
  list_->addSubview(titleLabel_);

  // The order of adding fixes the indexes: destructive 0, the others next, cancel last, so with
  // two other buttons the cancel button is 3.
  if (destructiveButtonTitle) setDestructiveButtonIndex(addButtonTitle(std::move(*destructiveButtonTitle)));
  for (auto& other : otherButtonTitles) addButtonTitle(std::move(other));
  if (cancelButtonTitle) setCancelButtonIndex(addButtonTitle(std::move(*cancelButtonTitle)));
}

ActionSheet::~ActionSheet() = default;

const std::string& ActionSheet::title() const { return titleLabel_->text(); }

int ActionSheet::firstOtherButtonIndex() const {
  // E.g. with only a destructive and a cancel button, first is 1, which is the cancel index, so
  // the answer is -1.
  const int first = destructiveButtonIndex() == 0 ? 1 : 0;
  return first < numberOfButtons() && first != cancelButtonIndex() ? first : -1;
}

void ActionSheet::showInView(View& view) {
  std::shared_ptr<View> host;
  // A view outside any window falls back to the key window; with neither, nothing shows.
  if (Window* own = view.window()) host = own->weak_from_this().lock();
  if (!host) host = Application::shared().keyWindow();
  if (host) presentOver(*host);
}

void ActionSheet::animateIn() {
  // Lays out at once so placeSheet puts the sheet just below the window before the animation block
  // raises it; otherwise the slide would start from a stale frame.
  raised_ = false;
  dimmingView_->setAlpha(0);
  layoutIfNeeded();
  animate(slideSeconds, [this] {
    raised_ = true;
    dimmingView_->setAlpha(1);
    placeSheet();
  });
}

void ActionSheet::animateOut(std::function<void()> done) {
  animate(
      slideSeconds,
      [this] {
        raised_ = false;
        dimmingView_->setAlpha(0);
        placeSheet();
      },
      [done = std::move(done)](bool) { done(); });
}

void ActionSheet::reportTap(int buttonIndex) {
  if (auto delegate = this->delegate()) delegate->actionSheet(*this, buttonIndex);
  if (clickHandler_) {
    auto handler = clickHandler_;  // it may replace itself
    handler(*this, buttonIndex);
  }
}

// One separator is made for each non-cancel button, the same rows that layoutSubviews walks
// through separators_.
void ActionSheet::installButtons() {
  for (auto& line : separators_) line->removeFromSuperview();
  separators_.clear();
  for (int index = 0; index < numberOfButtons(); ++index) {
    const auto& button = buttons()[static_cast<std::size_t>(index)];
    if (index == cancelButtonIndex()) {
      cancelGroup_->addSubview(button);
    } else {
      list_->addSubview(button);
      separators_.push_back(makeAlertSeparator());
      list_->addSubview(separators_.back());
    }
  }
}

// Zero for no title, which hides the label. E.g. a 320-point overlay wraps the text at 320 - 16 -
// 32 = 272; 17 points of text give 17 + 28 = 45, and the result is never less than 44.
double ActionSheet::titleHeight() const {
  if (title().empty()) return 0;
  const double width = bounds().width() - 2 * margin - 2 * titleInset;
  const double text = std::ceil(titleLabel_->sizeThatFits({width, 0}).height);
  return std::max(alertButtonHeight, text + 2 * titlePadding);
}

void ActionSheet::layoutSubviews() {
  dimmingView_->setFrame(bounds());
  const double width = bounds().width() - 2 * margin;
  const double top = titleHeight();
  titleLabel_->setHidden(top == 0);
  titleLabel_->setFrame({titleInset, 0, width - 2 * titleInset, top});

  // Frames are in the list's coordinates; the cancel button instead fills its own group at the
  // origin.
  double y = top;
  std::size_t line = 0;
  for (int index = 0; index < static_cast<int>(buttons().size()); ++index) {
    const auto& button = buttons()[static_cast<std::size_t>(index)];
    if (index == cancelButtonIndex()) {
      button->setFrame({0, 0, width, alertButtonHeight});
      continue;
    }
    button->setFrame({0, y, width, alertButtonHeight});
    // A line above each row but the very first.
    separators_[line++]->setFrame({0, y, width, y > 0 ? kHairline : 0});
    y += alertButtonHeight;
  }
  list_->setContentSize({width, y});
  placeSheet();
}

// E.g. a 320x480 overlay with 177 points of list content and a cancel button: room is 480 - 20 - 8
// - 8 - 44 = 400, so the list is 177 high and does not scroll; the sheet is 237 high and rests at
// y = 243 when raised, 480 when lowered.
void ActionSheet::placeSheet() {
  const double width = bounds().width() - 2 * margin;
  const double contentHeight = list_->contentSize().height;
  const double cancelHeight = cancelButtonIndex() >= 0 ? alertButtonHeight : 0;
  const double gap = cancelHeight > 0 && contentHeight > 0 ? margin : 0;
  const double room = bounds().height() - statusBarHeight - margin - gap - cancelHeight;
  // The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
  const double listHeight = std::clamp(contentHeight, 0.0, std::max(0.0, room));
  list_->setScrollEnabled(contentHeight > listHeight);
  list_->setFrame({0, 0, width, listHeight});
  cancelGroup_->setFrame({0, listHeight + gap, width, cancelHeight});

  const double height = listHeight + gap + cancelHeight + margin;
  const double y = raised_ ? bounds().height() - height : bounds().height();
  sheet_->setFrame({margin, y, width, height});
}

}  // namespace kit
