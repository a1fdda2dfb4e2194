/*
 * Shows the recording square inside its host view while the hold-to-record button is held.
 * handle() turns each touch event into showing the square, switching between the recording and
 * cancelling looks, or removing it. setCancelling() keeps the icon, the hint text and the hint
 * background in step with the flag.
 */
#include "services/chatkit/ChatRecordOverlay.h"

#include "kit/gfx/Image.h"

namespace services {

using RecordEvent = ChatInputDelegate::RecordEvent;

ChatRecordOverlay::ChatRecordOverlay() : View(kit::Rect{0, 0, side, side}) {
  setBackgroundColor(kit::Color::rgb(0, 0, 0, 0.6));
  setCornerRadius(8);
  setUserInteractionEnabled(false);

  // The 64-point icon is centred across the 140 square: (140 - 64) / 2 = 38 from the left, 20 from
  // the top.
  icon_ = std::make_shared<kit::ImageView>(kit::Rect{(side - 64) / 2, 20, 64, 64});
  icon_->setContentMode(kit::ContentMode::scaleAspectFit);
  addSubview(icon_);

  hint_ = std::make_shared<kit::Label>(kit::Rect{8, side - 36, side - 16, 24});
  hint_->setFont(kit::Font::system(13));
  hint_->setTextColor(kit::Color::whiteColor());
  hint_->setTextAlignment(kit::TextAlignment::center);
  hint_->setCornerRadius(4);
  addSubview(hint_);
  // Sets the recording look from the start, so a newly built overlay already has its icon and
  // hint.
  setCancelling(false);
}

void ChatRecordOverlay::handle(RecordEvent event) {
  switch (event) {
    case RecordEvent::touchDown:
      setCancelling(false);
      // Without a live host the square is not shown, though the look is still reset to recording.
      if (auto host = host_.lock()) {
        host->addSubview(shared_from_this());
        setCenter({host->bounds().midX(), host->bounds().midY()});
      }
      return;
    case RecordEvent::dragInside: setCancelling(false); return;
    case RecordEvent::dragOutside: setCancelling(true); return;
    case RecordEvent::touchUpInside:
    case RecordEvent::touchUpOutside: removeFromSuperview(); return;
  }
}

void ChatRecordOverlay::setCancelling(bool cancelling) {
  cancelling_ = cancelling;
  icon_->setImage(kit::Image::named(cancelling ? cancelImage : microphoneImage));
  hint_->setText(cancelling ? cancellingText : recordingText);
  // The red background behind the hint appears only while cancelling.
  hint_->setBackgroundColor(cancelling ? kit::Color::rgb(200, 40, 40, 0.9) : kit::Color::clearColor());
}

}  // namespace services
