#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace services {

// What the chat input bar tells the screen it serves: the conversation screen answers these, and
// the feeds' comment bar answers the few it needs. Main thread only.
class ChatInputDelegate {
 public:
  // The touch events of the hold-to-record button, numbered as the record overlay takes them.
  enum class RecordEvent { touchDown = 0, touchUpInside = 1, touchUpOutside = 2, dragInside = 3, dragOutside = 4 };

  virtual ~ChatInputDelegate() = default;

  virtual void inputDidSendText(const std::string& text) = 0;
  // A big emotion from the emoji panel: its name as the text and the extension that marks it.
  virtual void inputDidSendEmotion(const std::string& name, const kit::Value& extension) {
    (void)name;
    (void)extension;
  }
  // A finished recording: an audio file the bar wrote and its length.
  virtual void inputDidFinishRecording(const std::string& audioPath, double seconds) {
    (void)audioPath;
    (void)seconds;
  }
  virtual void inputRecordEvent(RecordEvent event) { (void)event; }
  // The more panel's item at `index` (after removals) was chosen.
  virtual void inputDidChooseMoreItem(int index) { (void)index; }
  // "@" was typed in a group chat.
  virtual void inputDidAskForMention() {}
  // The bar grew or shrank; the screen moves its table above it.
  virtual void inputDidChangeHeight(float height) { (void)height; }
};

}  // namespace services
