/*
 * Draws one request card in a reusable table cell. The constructor builds the views every card
 * has; show then sets their text and frames from the card and a layout already measured by
 * RequestCard::layout, so positions here must match that function. Detail rows live in a pool that
 * only grows, and rows beyond the card's count are hidden.
 */
#include "schoolday/requests/RequestCell.h"

#include <cstddef>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/RowCell.h"

namespace {

constexpr const char* kNoPhoto = "no_img";

// Made with an empty frame; placeHairline sets it once a y is known.
std::shared_ptr<kit::ImageView> addHairline(const std::shared_ptr<kit::View>& card) {
  return FuncPublic::createImageView(card, "line", {});
}

// A 0.5-high rule from x 5, width - 40 wide, across the card.
void placeHairline(kit::ImageView& hairline, double y, double width) { hairline.setFrame({5, y, width - 40, 0.5}); }

}  // namespace

RequestCell::RequestCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)), card_(std::make_shared<kit::View>(kit::Rect{})) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  day_ = FuncPublic::createLabel(content, "", {}, 13, false, kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  card_->setBackgroundColor(kit::Color::whiteColor());
  card_->setCornerRadius(5);
  card_->setShadowColor(kit::Color::grayColor());
  card_->setShadowOffset({2, 2});
  card_->setShadowOpacity(0.2);
  content->addSubview(card_);
  title_ = FuncPublic::createLabel(card_, "", {}, 15, false, kit::TextAlignment::left, 1, 0, RequestCard::titleColor);
  state_ =
      FuncPublic::createLabel(card_, "", {}, 13, false, kit::TextAlignment::right, 1, 0, RequestCard::pendingColor);
  headerLine_ = addHairline(card_);
  remark_ = FuncPublic::createLabel(card_, "", {}, RequestCard::remarkFontSize, false, kit::TextAlignment::left, 0, 0,
                                    kit::Color::grayColor());
  // Starts on the no_img placeholder; show hides it when a card has no photo.
  photo_ = FuncPublic::createImagePath(card_, "", std::string(kNoPhoto), {}, false);
}

void RequestCell::show(const RequestCard& request, const RequestCard::Layout& layout) {
  const double width = layout.width;
  day_->setText(FuncPublic::objTostr(request.day));
  day_->setFrame({0, 10, width, 20});
  // The card sits 35 down, below the day label at 10 to 30, and is inset 15 on each side.
  card_->setFrame({15, 35, width - 30, layout.cardHeight});

  title_->setText(FuncPublic::objTostr(request.title));
  title_->setFont(kit::Font::system(request.titleFontSize));
  title_->setFrame({10, 0, 200, RequestCard::headerHeight});
  state_->setText(FuncPublic::objTostr(request.state));
  state_->setTextColor(request.stateColor);
  // The state label shares the header row with the title and is right-aligned to end 10 inside the
  // card's right edge.
  state_->setFrame({10, 0, width - 50, RequestCard::headerHeight});
  placeHairline(*headerLine_, RequestCard::headerHeight, width);
  remark_->setText(FuncPublic::objTostr(request.remark));
  remark_->setFrame({10, RequestCard::headerHeight, width - 50, layout.remarkHeight});

  // The pool never shrinks: a reused cell that once showed three rows keeps three, hiding the
  // extra ones.
  while (lines_.size() < request.lines.size()) {
    auto hairline = addHairline(card_);
    lines_.push_back({std::move(hairline), FuncPublic::createLabel(card_, "", {}, 13, false, kit::TextAlignment::left,
                                                                   1, 0, RequestCard::titleColor)});
  }
  // With a remark height of 40, rows start at 76 and 116, and a photo would follow at 156.
  double y = RequestCard::headerHeight + layout.remarkHeight;
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    const Line& line = lines_[index];
    const bool shown = index < request.lines.size();
    line.hairline->setHidden(!shown);
    line.label->setHidden(!shown);
    if (!shown) continue;
    placeHairline(*line.hairline, y, width);
    line.label->setText(FuncPublic::objTostr(request.lines[index].text));
    line.label->setTextColor(request.lines[index].color);
    line.label->setFrame({10, y, width - 50, RequestCard::lineHeight});
    y += RequestCard::lineHeight;
  }
  photo_->setHidden(request.photo.empty());
  if (request.photo.empty()) return;
  showImagePath(*photo_, request.photo, kNoPhoto);
  // width / 2 high, matching the width / 2 + 10 that RequestCard::layout adds for a photo.
  photo_->setFrame({10, y, width - 50, width / 2});
}
