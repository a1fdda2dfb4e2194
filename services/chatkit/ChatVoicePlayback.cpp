#include "services/chatkit/ChatVoicePlayback.h"

#include "services/chatkit/ChatViewController.h"
#include "services/chatkit/MessageModel.h"

namespace services {
namespace {

// The player's callbacks arrive through the run loop, possibly after the screen has gone.
auto showPlaying(std::weak_ptr<ChatViewController> screen, std::weak_ptr<MessageModel> model, bool playing) {
  return [screen = std::move(screen), model = std::move(model), playing] {
    const auto shown = screen.lock();
    const auto voice = model.lock();
    if (!shown || !voice) return;
    voice->isPlaying = playing;
    shown->reloadMessage(voice->messageId());
  };
}

}  // namespace

ChatVoicePlayback::ChatVoicePlayback(AudioPlayer::Output output) : player_(output) {}

void ChatVoicePlayback::toggle(ChatViewController& screen, const std::shared_ptr<MessageModel>& model) {
  const bool wasPlaying = model->isPlaying && player_.isPlaying();
  player_.stop();  // the one playing ends through its own finish
  if (wasPlaying) return;
  const auto& path = model->message().content.localPath;
  if (path.empty()) return;  // not downloaded yet
  const std::weak_ptr<ChatViewController> weakScreen =
      std::static_pointer_cast<ChatViewController>(screen.shared_from_this());
  player_.play(path, showPlaying(weakScreen, model, true), showPlaying(weakScreen, model, false));
}

}  // namespace services
