#pragma once

#include <memory>

#include "services/chatkit/audio/AudioPlayer.h"

namespace services {

class ChatViewController;
class MessageModel;

// The conversation screen's own voice player: a tap plays a voice message and animates its
// bubble for the sound's length; a tap on the one playing stops it; one plays at a time.
// Main thread only.
class ChatVoicePlayback {
 public:
  explicit ChatVoicePlayback(AudioPlayer::Output output = AudioPlayer::Output::device);

  void toggle(ChatViewController& screen, const std::shared_ptr<MessageModel>& model);

 private:
  AudioPlayer player_;
};

}  // namespace services
