/*
 * Builds a table row from a content view and a bottom separator, and adds the labels, image view,
 * backgrounds and accessory only when callers ask for them. Each lazy getter and each setter marks
 * the cell for layout. layoutSubviews then stretches the backgrounds to the bounds, pins the
 * accessory at the right margin, narrows the content for the accessory and any delete button, and
 * hands the content area to placeLabels, which arranges the labels by style. Selection and
 * highlight both go through updateSelectionLook, which fades the selected background view in or
 * out. The subview order is backgrounds at the bottom, the accessory just above the content, and
 * the separator on top.
 */
#include "kit/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/Animation.h"

namespace kit {
namespace {

constexpr double separatorHairline = 0.5;
constexpr double accessoryGap = 10;  // between the content and the accessory
constexpr double selectionFadeDuration = 0.25;
constexpr Color selectedGrey = Color::rgb(217, 217, 217);
constexpr Color detailGrey = Color::rgb(142, 142, 147);

// Rounds the font's line height up so subtitle labels get whole-point heights.
double lineHeight(const Label& label) { return std::ceil(label.font().lineHeight()); }

}  // namespace

// The content view takes the initial 320 by 44 bounds because the base View is built before the
// members. The separator stays hidden until setSeparator is called, and it takes no touches.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, defaultHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(bounds())),
      separator_(std::make_shared<View>()) {
  setBackgroundColor(Color::whiteColor());
  addSubview(contentView_);
  separator_->setHidden(true);
  separator_->setUserInteractionEnabled(false);
  addSubview(separator_);
}

TableViewCell::~TableViewCell() = default;

// Created on the first call with a 17-point system font inside the content view. Later calls
// return the same member.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::system(17));
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  // Returns null on every call in the standard style and never creates a label, so callers must
  // check the result.
  if (style_ == TableViewCellStyle::standard) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    // value1 gets a grey, right-aligned, 17-point detail on the text's line; subtitle gets a
    // 12-point detail.
    if (style_ == TableViewCellStyle::value1) {
      detailTextLabel_->setFont(Font::system(17));
      detailTextLabel_->setTextColor(detailGrey);
      detailTextLabel_->setTextAlignment(TextAlignment::right);
    } else {
      detailTextLabel_->setFont(Font::system(12));
    }
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

// An image view with no image is laid out at zero size and takes no horizontal room.
const std::shared_ptr<ImageView>& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  // Returning early keeps an unchanged type from rebuilding the mark.
  if (type == accessoryType_) return;
  accessoryType_ = type;
  if (standardAccessory_) standardAccessory_->removeFromSuperview();
  standardAccessory_.reset();
  if (type != TableViewCellAccessoryType::none) {
    standardAccessory_ = std::make_shared<TableViewCellAccessoryView>(type);
    // While a custom accessory view is set, the new mark is kept but not added; setAccessoryView
    // adds it back when the custom view is cleared.
    if (!accessoryView_) insertSubviewAbove(standardAccessory_, contentView_.get());
  }
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (view == accessoryView_) return;
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  // A custom accessory replaces the standard one while it is set.
  if (standardAccessory_) {
    if (accessoryView_) {
      standardAccessory_->removeFromSuperview();
    } else {
      // Clearing the custom view puts the kept standard mark back just above the content.
      insertSubviewAbove(standardAccessory_, contentView_.get());
    }
  }
  if (accessoryView_) insertSubviewAbove(accessoryView_, contentView_.get());
  setNeedsLayout();
}

// A custom view wins over the standard mark. Null when neither is set, and layout then gives the
// content the full width.
View* TableViewCell::accessory() const {
  if (accessoryView_) return accessoryView_.get();
  return standardAccessory_.get();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  // Applied without animation, so choosing none hides a current highlight at once.
  updateSelectionLook(false);
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 places it beneath every other subview, including the content view.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

// The default grey view goes through the setter, so it gets the same insertion point and takes no
// touches.
const std::shared_ptr<View>& TableViewCell::selectedBackgroundView() {
  if (!selectedBackgroundView_) {
    auto view = std::make_shared<View>();
    view->setBackgroundColor(selectedGrey);
    setSelectedBackgroundView(std::move(view));
  }
  return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    selectedBackgroundView_->setUserInteractionEnabled(false);
    // Index 1 keeps it above a plain background view and below the content.
    insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
  }
  // A new view takes the current state right away: alpha 1 if the cell is selected or highlighted,
  // 0 otherwise.
  updateSelectionLook(false);
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated) {
  // Repeating the current value does nothing, so a running fade is not restarted.
  if (selected == selected_) return;
  selected_ = selected;
  updateSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  updateSelectionLook(animated);
}

void TableViewCell::updateSelectionLook(bool animated) {
  // Either selection or highlight shows the look. Style none suppresses it, and every other style
  // draws the same.
  bool shown = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::none;
  if (imageView_) imageView_->setHighlighted(shown);
  // Made only once a highlight is first wanted.
  if (!selectedBackgroundView_ && !shown) return;
  // On the first highlight the getter creates the default view. Its setter calls this method once
  // more with the view now present, which sets the alpha before the step below.
  View& background = *selectedBackgroundView();
  double alpha = shown ? 1 : 0;
  if (animated) {
    animate(selectionFadeDuration, [&] { background.setAlpha(alpha); });
  } else {
    background.setAlpha(alpha);
  }
}

// Brings a parked cell back unselected, unhighlighted and at full content width. Label texts and
// images are left as they are.
void TableViewCell::prepareForReuse() {
  highlighted_ = false;
  selected_ = false;
  deleteButtonWidth_ = 0;
  updateSelectionLook(false);
  setNeedsLayout();
}

// Visibility and colour are applied on every call. Layout is requested only when the inset
// changes, since only the frame depends on it.
void TableViewCell::setSeparator(bool visible, Color color, EdgeInsets inset) {
  separator_->setHidden(!visible);
  separator_->setBackgroundColor(color);
  if (inset != separatorInset_) {
    separatorInset_ = inset;
    setNeedsLayout();
  }
}

void TableViewCell::setDeleteButtonWidth(double width) {
  if (width == deleteButtonWidth_) return;
  deleteButtonWidth_ = width;
  setNeedsLayout();
}

// Right edge contentMargin in from the cell's edge, centred vertically. For a 320 by 44 cell and
// an 8 by 13 chevron, the frame is x 297, y 15.5.
Rect TableViewCell::accessoryFrame(Size size) const {
  const Rect& b = bounds();
  return {b.width() - contentMargin - size.width, (b.height() - size.height) / 2, size.width, size.height};
}

void TableViewCell::layoutSubviews() {
  const double width = bounds().width();
  const double height = bounds().height();
  const Rect whole{0, 0, width, height};
  if (backgroundView_) backgroundView_->setFrame(whole);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(whole);

  double contentWidth = width;
  // The content ends accessoryGap before the accessory: 297 - 10 = 287.
  if (View* mark = accessory()) {
    Rect frame = accessoryFrame(mark->bounds().size);
    contentWidth = std::max(0.0, frame.minX() - accessoryGap);
    mark->setFrame(frame);
  }
  // Slid aside, a row's left part would leave the screen: what a row shows at its left (a name,
  // a count) stays in place instead, and the content ends where the button begins.
  contentWidth = std::clamp(width - deleteButtonWidth_, 0.0, contentWidth);
  // For example, with an 80-point delete button on a 320-point row: clamp(240, 0, 287) = 240. A
  // button wider than the row gives 0.
  contentView_->setFrame({0, 0, contentWidth, height});
  // The same rectangle is used for the labels, since the content view sits at the origin.
  placeLabels({0, 0, contentWidth, height});

  // The separator is a half-point line along the bottom, spanning the width less both insets and
  // never negative.
  double left = separatorInset_.left;
  separator_->setFrame(
      {left, height - separatorHairline, std::max(0.0, width - left - separatorInset_.right), separatorHairline});
  // Keeps the separator above every other subview, including any inserted after it.
  bringSubviewToFront(separator_.get());
}

// The image view sits at the left margin, centred vertically at its image's size, or at zero size
// when it has no image.
void TableViewCell::placeLabels(Rect area) {
  const double height = area.height();
  double x = contentMargin;
  if (imageView_) {
    Size size = imageView_->image() ? imageView_->image()->size() : Size{};
    imageView_->setFrame({x, (height - size.height) / 2, size.width, size.height});
    // The text starts after the image plus a margin; a 29-point image gives x = 15 + 29 + 15 = 59.
    if (size.width > 0) x += size.width + contentMargin;
  }
  const double right = area.width() - contentMargin;
  const double available = std::max(0.0, right - x);
  // A detail label that exists but has empty text takes no room.
  const bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().empty();

  switch (style_) {
    case TableViewCellStyle::standard:
      if (textLabel_) textLabel_->setFrame({x, 0, available, height});
      break;
    case TableViewCellStyle::value1: {
      // The detail is sized to its text but no wider than available, and ends at the right edge;
      // the text gets the rest less a gap. For content 287 with no image: right 272, available
      // 257. A 50-point detail sits at x 222, and the text gets 257 - 50 - 10 = 197.
      double detailWidth = hasDetail ? std::min(available, detailTextLabel_->sizeThatFits({}).width) : 0;
      if (detailTextLabel_) detailTextLabel_->setFrame({right - detailWidth, 0, detailWidth, height});
      double textWidth = std::max(0.0, available - detailWidth - (hasDetail ? accessoryGap : 0));
      if (textLabel_) textLabel_->setFrame({x, 0, textWidth, height});
      break;
    }
    case TableViewCellStyle::subtitle: {
      // The two lines are centred as one block, with the top floored to a whole point. For heights
      // 21 and 15 in a 44-point row, top = 4 and the detail starts at 25.
      double textHeight = textLabel_ ? lineHeight(*textLabel_) : 0;
      double detailHeight = hasDetail ? lineHeight(*detailTextLabel_) : 0;
      double top = std::floor((height - textHeight - detailHeight) / 2);
      if (textLabel_) textLabel_->setFrame({x, top, available, textHeight});
      if (detailTextLabel_) detailTextLabel_->setFrame({x, top + textHeight, available, detailHeight});
      break;
    }
  }
}

}  // namespace kit
