/*
 * Maps a message model to one of five bubble content views and sizes each one from the model and
 * look without making the view. bodyKindOf picks the kind, and make and the static contentSize
 * both branch on it, so the measured size and the created view follow the same choice. A cell
 * calls show each time it is given a model, and each view lays out its subviews from its bounds.
 */
#include "services/chatkit/MessageBodyViews.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "kit/foundation/Timer.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace services {
namespace {

constexpr kit::Color placeholderColor = kit::Color::rgb(210, 210, 210);
constexpr kit::Color secondaryTextColor = kit::Color::rgb(120, 120, 120);

std::shared_ptr<kit::Label> makeLabel(kit::Font font, kit::Color color) {
  auto label = std::make_shared<kit::Label>();
  label->setFont(font);
  label->setTextColor(color);
  return label;
}

// A picture that is on this device shows at once; one only on the service shows a placeholder.
std::shared_ptr<kit::Image> pictureOf(const MessageModel& model) {
  if (model.bigEmotion) return kit::Image::named(model.bigEmotion->picture);
  const auto& path = model.message().content.localPath;
  std::error_code error;
  // The error_code form of is_regular_file does not throw, so a missing or unreadable file just
  // gives no picture. A video never gets an image here.
  if (model.bodyType() == MessageBodyType::image && !path.empty() && std::filesystem::is_regular_file(path, error)) {
    return kit::Image::fromFile(path);
  }
  return nullptr;
}

}  // namespace

MessageBodyKind bodyKindOf(const MessageModel& model) {
  // Checked before the body type, so a model with a big emotion draws as a picture whatever its
  // type.
  if (model.bigEmotion) return MessageBodyKind::picture;
  switch (model.bodyType()) {
    case MessageBodyType::image:
    case MessageBodyType::video: return MessageBodyKind::picture;
    case MessageBodyType::voice: return MessageBodyKind::voice;
    case MessageBodyType::location: return MessageBodyKind::location;
    case MessageBodyType::file: return MessageBodyKind::file;
    case MessageBodyType::text:
    case MessageBodyType::command: break;
  }
  return MessageBodyKind::text;
}

std::shared_ptr<MessageBodyView> MessageBodyView::make(MessageBodyKind kind) {
  switch (kind) {
    case MessageBodyKind::picture: return std::make_shared<PictureBodyView>();
    case MessageBodyKind::voice: return std::make_shared<VoiceBodyView>();
    case MessageBodyKind::location: return std::make_shared<LocationBodyView>();
    case MessageBodyKind::file: return std::make_shared<FileBodyView>();
    case MessageBodyKind::text: break;
  }
  // Any value outside the listed kinds also gets the text view.
  return std::make_shared<TextBodyView>();
}

kit::Size MessageBodyView::contentSize(const MessageModel& model, const ChatLook& look, double maxWidth) {
  switch (bodyKindOf(model)) {
    case MessageBodyKind::picture: return PictureBodyView::contentSize(model);
    case MessageBodyKind::voice: return VoiceBodyView::contentSize(model, maxWidth);
    case MessageBodyKind::location: return LocationBodyView::size;
    case MessageBodyKind::file: return FileBodyView::size;
    case MessageBodyKind::text: break;
  }
  return TextBodyView::contentSize(model, look, maxWidth);
}

// --- Text ---

TextBodyView::TextBodyView() : label_(std::make_shared<kit::Label>()) {
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(kit::LineBreakMode::wordWrap);
  addSubview(label_);
}

kit::Size TextBodyView::contentSize(const MessageModel& model, const ChatLook& look, double maxWidth) {
  kit::TextLayout layout(model.text, look.messageFont);
  layout.setNumberOfLines(0);
  layout.setLineBreakMode(kit::LineBreakMode::wordWrap);
  const auto measured = layout.measure({maxWidth, std::numeric_limits<double>::infinity()});
  // Measured with unbounded height, so only the width limits wrapping. A text measuring 13.2 by
  // 17.4 rounds up to 14 by 18 and then grows to 20 by 20; the width never exceeds maxWidth.
  return {std::clamp(std::ceil(measured.width), minimumSide, maxWidth),
          std::max(std::ceil(measured.height), minimumSide)};
}

void TextBodyView::show(const MessageModel& model, const ChatLook& look) {
  label_->setFont(look.messageFont);
  label_->setTextColor(look.messageTextColor);
  label_->setText(model.text);
}

void TextBodyView::layoutSubviews() { label_->setFrame(bounds()); }

// --- Picture, video, big emotion ---

PictureBodyView::PictureBodyView()
    : imageView_(std::make_shared<kit::ImageView>(kit::Rect{})),
      playMark_(makeLabel(kit::Font::system(30), kit::Color::whiteColor())) {
  imageView_->setContentMode(kit::ContentMode::scaleAspectFit);
  imageView_->setClipsToBounds(true);
  playMark_->setText("▶");
  playMark_->setTextAlignment(kit::TextAlignment::center);
  addSubview(imageView_);
  addSubview(playMark_);
}

kit::Size PictureBodyView::contentSize(const MessageModel& model) {
  // Fixed squares: 100 for a big emotion, 120 for a picture or a video.
  return model.bigEmotion ? kit::Size{emotionSide, emotionSide} : kit::Size{side, side};
}

void PictureBodyView::show(const MessageModel& model, const ChatLook&) {
  auto image = pictureOf(model);
  const bool isVideo = !model.bigEmotion && model.bodyType() == MessageBodyType::video;
  // Clear behind a loaded picture or big emotion, dark grey for a video (pictureOf never loads its
  // still), and the light placeholder for a picture not yet on the device.
  imageView_->setBackgroundColor(image || model.bigEmotion ? kit::Color::clearColor()
                                 : isVideo                 ? kit::Color::rgb(40, 40, 40)
                                                           : placeholderColor);
  imageView_->setImage(std::move(image));
  playMark_->setHidden(!isVideo);
}

void PictureBodyView::layoutSubviews() {
  imageView_->setFrame(bounds());
  playMark_->setFrame(bounds());
}

// --- Voice ---

VoiceBodyView::VoiceBodyView()
    : frameView_(std::make_shared<kit::ImageView>(kit::Rect{})),
      speakerLabel_(makeLabel(kit::Font::system(15), secondaryTextColor)),
      durationLabel_(makeLabel(kit::Font::system(13), secondaryTextColor)) {
  frameView_->setContentMode(kit::ContentMode::scaleAspectFit);
  speakerLabel_->setText("🔊");
  speakerLabel_->setTextAlignment(kit::TextAlignment::center);
  addSubview(frameView_);
  addSubview(speakerLabel_);
  addSubview(durationLabel_);
}

// Invalidates the repeating timer so it stops being scheduled once the view is destroyed.
VoiceBodyView::~VoiceBodyView() { stopAnimating(); }

kit::Size VoiceBodyView::contentSize(const MessageModel& model, double maxWidth) {
  // Width grows by 1.5 points per second of sound from a base of 60, with the length clamped to
  // 0..60. So 10 s gives 75 and a minute or more gives 150, always capped at maxWidth.
  const double seconds = std::clamp(model.message().content.durationSeconds, 0, 60);
  return {std::min(60 + seconds * 1.5, maxWidth), height};
}

void VoiceBodyView::show(const MessageModel& model, const ChatLook& look) {
  // Cells are reused, so any animation left from the previous model is stopped and its frame
  // counter reset first.
  stopAnimating();
  onRight_ = model.isSender();
  frames_ = onRight_ ? look.sendVoiceFrames : look.receiveVoiceFrames;
  durationLabel_->setText(std::to_string(model.message().content.durationSeconds) + "''");
  durationLabel_->setTextAlignment(onRight_ ? kit::TextAlignment::left : kit::TextAlignment::right);
  showFrame(0);
  speakerLabel_->setHidden(!frames_.empty());
  // A single frame has nothing to cycle, and the modulo below needs at least two. With four frames
  // the ticks show frames 1, 2, 3, 1, … every 0.3 s.
  if (model.isPlaying && frames_.size() > 1) {
    // The timer holds only a weak pointer, so it never keeps the view alive; a tick that finds the
    // view gone invalidates the timer.
    std::weak_ptr<VoiceBodyView> weak = std::static_pointer_cast<VoiceBodyView>(shared_from_this());
    timer_ = kit::Timer::scheduled(frameSeconds, true, [weak](kit::Timer& timer) {
      const auto self = weak.lock();
      if (!self) return timer.invalidate();
      // The still frame leads the list; the cycle runs over the rest.
      self->showFrame(1 + self->frameIndex_ % (self->frames_.size() - 1));
      ++self->frameIndex_;
    });
  }
  setNeedsLayout();
}

void VoiceBodyView::showFrame(std::size_t index) {
  // An index past the list clears the image, so frame 0 shows nothing when the look names no
  // frames.
  frameView_->setImage(index < frames_.size() ? kit::Image::named(frames_[index]) : nullptr);
}

void VoiceBodyView::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  frameIndex_ = 0;
}

void VoiceBodyView::layoutSubviews() {
  const auto area = bounds();
  // The 20-point square of frames sits on the sender's side (right for one's own messages). The
  // duration fills the remaining width after a 4-point gap.
  const kit::Rect frame{onRight_ ? area.width() - height : 0, 0, height, height};
  frameView_->setFrame(frame);
  speakerLabel_->setFrame(frame);
  durationLabel_->setFrame(onRight_ ? kit::Rect{0, 0, area.width() - height - 4, height}
                                    : kit::Rect{height + 4, 0, area.width() - height - 4, height});
}

// --- Location ---

LocationBodyView::LocationBodyView()
    : pinLabel_(makeLabel(kit::Font::system(26), kit::Color::rgb(236, 62, 62))),
      addressLabel_(makeLabel(kit::Font::system(13), kit::Color::rgb(62, 62, 62))) {
  pinLabel_->setText("📍");
  pinLabel_->setTextAlignment(kit::TextAlignment::center);
  addressLabel_->setNumberOfLines(3);
  addSubview(pinLabel_);
  addSubview(addressLabel_);
}

void LocationBodyView::show(const MessageModel& model, const ChatLook&) {
  addressLabel_->setText(model.message().content.address);
}

void LocationBodyView::layoutSubviews() {
  const auto area = bounds();
  // A 36-point pin column, then the address from 40 points to the right edge.
  pinLabel_->setFrame({0, 0, 36, area.height()});
  addressLabel_->setFrame({40, 0, area.width() - 40, area.height()});
}

// --- File ---

FileBodyView::FileBodyView()
    : iconLabel_(makeLabel(kit::Font::system(26), secondaryTextColor)),
      nameLabel_(makeLabel(kit::Font::system(14), kit::Color::rgb(62, 62, 62))) {
  iconLabel_->setText("📄");
  iconLabel_->setTextAlignment(kit::TextAlignment::center);
  nameLabel_->setNumberOfLines(2);
  addSubview(iconLabel_);
  addSubview(nameLabel_);
}

void FileBodyView::show(const MessageModel& model, const ChatLook&) {
  const auto& content = model.message().content;
  // The name is the last path component of the local file once downloaded, else of the remote url.
  const auto& source = content.localPath.empty() ? content.remoteUrl : content.localPath;
  nameLabel_->setText(std::filesystem::path(source).filename().string());
}

void FileBodyView::layoutSubviews() {
  const auto area = bounds();
  iconLabel_->setFrame({0, 0, 36, area.height()});
  nameLabel_->setFrame({40, 0, area.width() - 40, area.height()});
}

}  // namespace services
