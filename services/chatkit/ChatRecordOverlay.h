#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "services/chatkit/ChatInputDelegate.h"

namespace services {

// The square shown over the screen while the voice button is held: a microphone and "slide up
// to cancel", or a cancel sign on red once the finger is outside the button.
class ChatRecordOverlay : public kit::View {
 public:
  static constexpr double side = 140;
  static constexpr const char* recordingText = "手指上滑，取消发送";
  static constexpr const char* cancellingText = "松开手指，取消发送";
  static constexpr const char* microphoneImage = "chat_record_microphone";
  static constexpr const char* cancelImage = "chat_record_cancel";

  ChatRecordOverlay();

  // Where the overlay shows itself, centred, when a recording starts.
  void setHost(std::weak_ptr<kit::View> host) { host_ = std::move(host); }
  // A touch of the hold-to-record button: down shows the overlay, the drags switch between
  // recording and cancelling, either lift removes it.
  void handle(ChatInputDelegate::RecordEvent event);
  bool isCancelling() const { return cancelling_; }
  const std::shared_ptr<kit::Label>& hintLabel() const { return hint_; }

 private:
  void setCancelling(bool cancelling);

  std::weak_ptr<kit::View> host_;
  std::shared_ptr<kit::ImageView> icon_;
  std::shared_ptr<kit::Label> hint_;
  bool cancelling_ = false;
};

}  // namespace services
