/*
 * Builds the day record's white, rounded, shadowed cards, each added at a given y on the parent.
 * The caller adds the returned height to stack the next card. A gate card's size depends only on
 * the screen width. A box starts with zero height and grows with its remark, its rows and an
 * optional photo, then gets its final height. A photo becomes tappable only when a PhotoTap is
 * given.
 */
#include "schoolday/attendance/SignDayCards.h"

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr double kBoxTitleHeight = 36;
constexpr double kRowHeight = 40;
constexpr const char* kThumbnailSuffix = "@300h_300w_1e_2o";

std::shared_ptr<kit::View> addCardView(const std::shared_ptr<kit::View>& parent, kit::Rect frame) {
  auto card = std::make_shared<kit::View>(frame);
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  card->setShadowColor(kit::Color::grayColor());
  card->setShadowOffset({2, 2});
  card->setShadowOpacity(0.2);
  parent->addSubview(card);
  return card;
}

// The tag is read when the tap is installed, so it must be set before this call, as addGateCard
// does.
void addPhotoTap(const std::shared_ptr<kit::ImageView>& photo, const SignDayCards::PhotoTap& tap) {
  if (!tap) return;
  photo->setUserInteractionEnabled(true);
  const int tag = photo->tag();
  photo->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>([tap, tag](kit::GestureRecognizer&) { tap(tag); }));
}

void addSeparator(const std::shared_ptr<kit::View>& box, double top) {
  FuncPublic::createImageView(box, "line", {5, top, kit::Device::screenWidth() - 40, 0.5});
}

}  // namespace

double SignDayCards::addGateCard(const std::shared_ptr<kit::View>& parent, double y, const GateCard& card) {
  const double width = kit::Device::screenWidth();
  const float cardWidth = static_cast<float>(width - 30);
  // The card's height scales with the screen width. For example, a width of 375 gives a card 345
  // wide and 243.75 high, with a photo 325 by 203.75.
  const float cardHeight = static_cast<float>(0.65 * width);
  auto view = addCardView(parent, {15, y, cardWidth, cardHeight});
  FuncPublic::createLabel(view, card.time, {10, 0, width, 30}, 13, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::grayColor());
  FuncPublic::createLabel(view, card.status, {0, 0, cardWidth - 10.0, 30}, 13, false, kit::TextAlignment::right, 1, 0,
                          kit::Color::grayColor());
  const bool hasPhoto = !card.photo.empty();
  // The thumbnail suffix is added only to a real path. An empty one shows the "no_img" image.
  auto photo = FuncPublic::createImagePath(view, hasPhoto ? card.photo + kThumbnailSuffix : std::string(),
                                           hasPhoto ? "_placeholder" : "no_img",
                                           {10, 30, cardWidth - 20.0, cardHeight - 40.0}, false);
  photo->setCornerRadius(3);
  photo->setTag(card.photoTag);
  addPhotoTap(photo, card.tap);
  return cardHeight;
}

double SignDayCards::addBox(const std::shared_ptr<kit::View>& parent, double y, const Box& box) {
  const double width = kit::Device::screenWidth();
  // The height starts at 0 and is set at the end, once the content below the title is known.
  auto view = addCardView(parent, {15, y, width - 30, 0});
  FuncPublic::createLabel(view, box.title, {10, 0, 200, kBoxTitleHeight}, 15, false, kit::TextAlignment::left, 1, 0,
                          kTitleColor);
  if (!box.status.empty()) {
    FuncPublic::createLabel(view, box.status, {10, 0, width - 50, kBoxTitleHeight}, 13, false,
                            kit::TextAlignment::right, 1, 0, box.statusColor);
  }

  double top = kBoxTitleHeight;
  addSeparator(view, top);
  auto remark = FuncPublic::createLabel(view, box.remark, {10, top, width - 50, 0}, 13, false, kit::TextAlignment::left,
                                        0, 0, kit::Color::grayColor());
  // The remark's height is measured against an almost unbounded height, then 20 is added for
  // padding. For example, a text measuring 32 high gets 52.
  const double remarkHeight = remark->sizeThatFits({width - 50, 1e6}).height + 20;
  remark->setFrame({10, top, width - 50, remarkHeight});
  top += remarkHeight;

  // Each row gets a separator above it and a fixed 40-point height.
  for (const auto& row : box.rows) {
    addSeparator(view, top);
    FuncPublic::createLabel(view, row.text, {10, top, width - 50, kRowHeight}, 13, false, kit::TextAlignment::left, 1,
                            0, row.color);
    top += kRowHeight;
  }
  if (!box.photo.empty()) {
    auto photo = FuncPublic::createImagePath(view, box.photo, "_placeholder", {10, top, width - 50, width / 2}, false);
    addPhotoTap(photo, box.photoTap);
    // The photo is half the screen width high, plus 10 below it.
    top += width / 2 + 10;
  }
  auto frame = view->frame();
  // The card's height equals the last top, which is also what the caller receives.
  frame.size.height = top;
  view->setFrame(frame);
  return top;
}
