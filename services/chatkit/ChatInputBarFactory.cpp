#include "services/chatkit/ChatInputBarFactory.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Uuid.h"
#include "services/chatkit/audio/AudioRecorder.h"

namespace services {
namespace {

// The recording the held voice button makes: a sound file among the caches, where the sent
// message points at it until the relay has it.
struct CachesRecording {
  AudioRecorder recorder{kit::RunLoop::main()};
  std::filesystem::path file;
};

ChatVoiceRecorder recorderIntoCaches() {
  auto recording = std::make_shared<CachesRecording>();
  return {[recording] {
            recording->file = kit::AppPaths::caches() / (kit::Uuid().uuidString() + ".wav");
            recording->recorder.start(recording->file);
          },
          [recording]() -> std::optional<VoiceRecording> {
            const auto seconds = recording->recorder.stop();
            if (!seconds) return std::nullopt;
            return VoiceRecording{recording->file.string(), *seconds};
          },
          [recording] { recording->recorder.cancel(); }};
}

}  // namespace

std::shared_ptr<ChatInputToolbar> makeChatInputBar(std::weak_ptr<ChatInputDelegate> delegate, double width) {
  auto toolbar = ChatInputToolbar::make({0, 0, width, 0}, ChatInputToolbar::optionsForWidth(width));
  toolbar->setDelegate(std::move(delegate));
  toolbar->setVoiceRecorder(recorderIntoCaches());
  return toolbar;
}

}  // namespace services
