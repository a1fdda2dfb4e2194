#pragma once

#include <memory>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/IndexPath.h"
#include "services/chatkit/Emotion.h"
#include "services/chatkit/MessageModel.h"
#include "services/messaging/Message.h"

namespace kit {
class TableView;
class TableViewCell;
}  // namespace kit

namespace services {

class ChatViewController;

// What the conversation screen asks of the application. Every answer has a default: the kit's own
// cells and models, no long press, no read receipts, no emotion pages. Main thread only.
class ChatViewControllerDataSource {
 public:
  virtual ~ChatViewControllerDataSource() = default;

  // nullptr: the kit's own cell for the model.
  virtual std::shared_ptr<kit::TableViewCell> cellForMessageModel(ChatViewController& screen, kit::TableView& tableView,
                                                                  const std::shared_ptr<MessageModel>& model) {
    (void)screen, (void)tableView, (void)model;
    return nullptr;
  }
  // nullptr: the kit's default model (ChatViewController::defaultModel).
  virtual std::shared_ptr<MessageModel> modelForMessage(ChatViewController& screen, const Message& message) {
    (void)screen, (void)message;
    return nullptr;
  }

  virtual bool canLongPressRow(ChatViewController& screen, const kit::IndexPath& indexPath) {
    (void)screen, (void)indexPath;
    return false;
  }
  // Answers whether the press was handled.
  virtual bool didLongPressRow(ChatViewController& screen, const kit::IndexPath& indexPath) {
    (void)screen, (void)indexPath;
    return false;
  }

  virtual bool shouldSendReadReceipt(ChatViewController& screen, const Message& message) {
    (void)screen, (void)message;
    return false;
  }

  // Asked once, when the data source is set.
  virtual std::vector<EmotionPage> emotionPages(ChatViewController& screen) {
    (void)screen;
    return {};
  }
  virtual bool isBigEmotionMessage(ChatViewController& screen, const Message& message) {
    (void)screen, (void)message;
    return false;
  }
  virtual Emotion emotionOfMessage(ChatViewController& screen, const Message& message) {
    (void)screen, (void)message;
    return {};
  }
  // The extension a chosen big emotion is sent with.
  virtual kit::Value extensionForEmotion(ChatViewController& screen, const Emotion& emotion) {
    (void)screen, (void)emotion;
    return {};
  }
};

}  // namespace services
