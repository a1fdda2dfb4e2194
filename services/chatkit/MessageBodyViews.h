#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/View.h"
#include "services/chatkit/ChatLook.h"
#include "services/chatkit/MessageModel.h"

namespace kit {
class ImageView;
class Label;
class Timer;
}  // namespace kit

namespace services {

// What a bubble holds: cells of one kind reuse the same content view.
enum class MessageBodyKind { text, picture, voice, location, file };

MessageBodyKind bodyKindOf(const MessageModel& model);

// The content inside a message bubble. Sizes come from the model alone, so that a row is
// measured without making its cell.
class MessageBodyView : public kit::View {
 public:
  static std::shared_ptr<MessageBodyView> make(MessageBodyKind kind);
  static kit::Size contentSize(const MessageModel& model, const ChatLook& look, double maxWidth);

  virtual void show(const MessageModel& model, const ChatLook& look) = 0;
};

class TextBodyView final : public MessageBodyView {
 public:
  static constexpr double minimumSide = 20;

  TextBodyView();
  static kit::Size contentSize(const MessageModel& model, const ChatLook& look, double maxWidth);
  void show(const MessageModel& model, const ChatLook& look) override;
  void layoutSubviews() override;
  const std::shared_ptr<kit::Label>& label() const { return label_; }

 private:
  std::shared_ptr<kit::Label> label_;
};

// A picture, a video's still with a play mark, or a big emotion.
class PictureBodyView final : public MessageBodyView {
 public:
  static constexpr double side = 120;
  static constexpr double emotionSide = 100;

  PictureBodyView();
  static kit::Size contentSize(const MessageModel& model);
  void show(const MessageModel& model, const ChatLook& look) override;
  void layoutSubviews() override;
  const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<kit::Label>& playMark() const { return playMark_; }

 private:
  std::shared_ptr<kit::ImageView> imageView_;
  std::shared_ptr<kit::Label> playMark_;
};

// The voice frames and the length; the frames cycle while the message plays.
class VoiceBodyView final : public MessageBodyView {
 public:
  static constexpr double height = 20;
  static constexpr double frameSeconds = 0.3;

  VoiceBodyView();
  ~VoiceBodyView() override;
  static kit::Size contentSize(const MessageModel& model, double maxWidth);
  void show(const MessageModel& model, const ChatLook& look) override;
  void layoutSubviews() override;
  const std::shared_ptr<kit::Label>& durationLabel() const { return durationLabel_; }
  bool isAnimating() const { return timer_ != nullptr; }

 private:
  void stopAnimating();
  void showFrame(std::size_t index);

  std::shared_ptr<kit::ImageView> frameView_;
  // Stands in for the frames when the look names none.
  std::shared_ptr<kit::Label> speakerLabel_;
  std::shared_ptr<kit::Label> durationLabel_;
  std::vector<std::string> frames_;
  std::shared_ptr<kit::Timer> timer_;
  std::size_t frameIndex_ = 0;
  bool onRight_ = false;
};

class LocationBodyView final : public MessageBodyView {
 public:
  static constexpr kit::Size size{180, 60};

  LocationBodyView();
  void show(const MessageModel& model, const ChatLook& look) override;
  void layoutSubviews() override;
  const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }

 private:
  std::shared_ptr<kit::Label> pinLabel_;
  std::shared_ptr<kit::Label> addressLabel_;
};

class FileBodyView final : public MessageBodyView {
 public:
  static constexpr kit::Size size{180, 44};

  FileBodyView();
  void show(const MessageModel& model, const ChatLook& look) override;
  void layoutSubviews() override;
  const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

 private:
  std::shared_ptr<kit::Label> iconLabel_;
  std::shared_ptr<kit::Label> nameLabel_;
};

}  // namespace services
