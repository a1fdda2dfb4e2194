#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Notification.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/TextView.h"
#include "kit/ui/View.h"
#include "services/chatkit/ChatFacePanel.h"
#include "services/chatkit/ChatInputDelegate.h"
#include "services/chatkit/ChatMorePanel.h"
#include "services/chatkit/ChatRecordOverlay.h"
#include "services/chatkit/ChatVoiceRecorder.h"
#include "services/chatkit/Emotion.h"
#include "services/chatkit/MessageTextView.h"

namespace services {

// The chat's input bar: a text input that grows with its text between two heights, a voice
// button that swaps the input for a hold-to-record button, and the face and more buttons that
// open their panels under the bar. The bar keeps its bottom edge where it was built and rises
// with the keyboard or an open panel; its frame covers the bar and the open panel. The feeds'
// comment bar is the same bar without the voice and more buttons.
class ChatInputToolbar : public kit::View, public kit::TextViewDelegate {
 public:
  struct Options {
    double minTextHeight = 34;
    double maxTextHeight = 132;
    double panelHeight = 176;
    bool voiceButton = true;
    bool moreButton = true;
    // The more panel offers the two calls (a one-to-one chat).
    bool offersCalls = true;
  };
  static constexpr double horizontalMargin = 10;
  static constexpr double verticalMargin = 5;
  static constexpr double itemSpacing = 5;
  static constexpr const char* holdToTalkTitle = "按住 说话";
  static constexpr const char* releaseToSendTitle = "松开 结束";

  // The sizes for a screen of this width: the larger ones above 320 points.
  static Options optionsForWidth(double screenWidth);
  // The bar's bottom edge is `frame`'s; its height is its own.
  static std::shared_ptr<ChatInputToolbar> make(kit::Rect frame, Options options);

 private:
  // Only make() builds a bar, since the bar wires itself to its parts once it is shared.
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  ChatInputToolbar(Passkey, kit::Rect frame, Options options);
  ~ChatInputToolbar() override;

  void setDelegate(std::weak_ptr<ChatInputDelegate> delegate) { delegate_ = std::move(delegate); }
  void setVoiceRecorder(ChatVoiceRecorder recorder) { recorder_ = std::move(recorder); }
  void setEmotionPages(std::vector<EmotionPage> pages) { facePanel_->setPages(std::move(pages)); }
  // The extension a chosen big emotion is sent with; none by default.
  void setEmotionExtension(std::function<kit::Value(const Emotion&)> extension) {
    emotionExtension_ = std::move(extension);
  }
  // Group chats: typing "@" closes the keyboard and asks the delegate for someone to mention.
  void setAsksForMention(bool asks) { asksForMention_ = asks; }
  // A disabled bar takes no touches and gives up the keyboard.
  void setEnabled(bool enabled);
  bool isEnabled() const { return isUserInteractionEnabled(); }

  const std::shared_ptr<MessageTextView>& textView() const { return textView_; }
  const std::shared_ptr<kit::Button>& voiceButton() const { return voiceButton_; }
  const std::shared_ptr<kit::Button>& recordButton() const { return recordButton_; }
  const std::shared_ptr<kit::Button>& faceButton() const { return faceButton_; }
  const std::shared_ptr<kit::Button>& moreButton() const { return moreButton_; }
  const std::shared_ptr<ChatFacePanel>& facePanel() const { return facePanel_; }
  const std::shared_ptr<ChatMorePanel>& morePanel() const { return morePanel_; }
  const std::shared_ptr<ChatRecordOverlay>& recordOverlay() const { return recordOverlay_; }
  const Options& options() const { return options_; }
  // The bar alone, without an open panel or the keyboard's room.
  double barHeight() const { return textHeight_ + 2 * verticalMargin; }

  // Moves the bar, with any open panel or keyboard room under it, to end at `bottomEdge`, as when
  // the screen it sits at the bottom of changes size.
  void setBottomEdge(double bottomEdge);

  // Closes the keyboard and any open panel.
  void endInput();

  // The face button's own action: the emoji panel in place of the keyboard, or back.
  void faceButtonAction(kit::Button& button);
  // The comment bar's face action: the own action, then the text input back in view.
  void replacedFaceButtonAction(kit::Button& button);
  // Toggles which of the two face actions every bar of the process runs, as the comment
  // screens do when they come into view and when they leave it.
  static void toChange();
  static bool isFaceActionReplaced() { return faceActionReplaced_; }
  // Refits the bar to its current text.
  void toSetHeightBySelf();

  // kit::TextViewDelegate
  bool textView(kit::TextView& textView, kit::TextRange range, const std::string& text) override;
  void textViewDidChange(kit::TextView& textView) override;
  void textViewDidBeginEditing(kit::TextView& textView) override;

  void didMoveToSuperview() override;

 private:
  enum class Panel { none, face, more };

  void buildBar();
  void wireActions();
  void layoutBar();
  void showPanel(Panel panel);
  // Moves the bar so its bottom edge stays put with `room` below the bar (a panel or the keyboard).
  void placeBar(double room);
  void keyboardWillChangeFrame(const kit::Notification& notification);
  void voiceButtonAction(kit::Button& button);
  void moreButtonAction(kit::Button& button);
  void recordTouch(ChatInputDelegate::RecordEvent event);
  void insertEmoji(const std::string& emoji);
  void deleteBackward();
  void sendText();
  void sendEmotion(const Emotion& emotion);

  // The exchange of the face-button action is process-wide, as the comment screens expect.
  static inline bool faceActionReplaced_ = false;

  Options options_;
  double bottomEdge_;
  double textHeight_;
  double keyboardRoom_ = 0;
  Panel panel_ = Panel::none;
  bool asksForMention_ = false;
  std::weak_ptr<ChatInputDelegate> delegate_;
  ChatVoiceRecorder recorder_;
  std::function<kit::Value(const Emotion&)> emotionExtension_;
  std::shared_ptr<kit::View> bar_;
  std::shared_ptr<MessageTextView> textView_;
  std::shared_ptr<kit::Button> voiceButton_;
  std::shared_ptr<kit::Button> recordButton_;
  std::shared_ptr<kit::Button> faceButton_;
  std::shared_ptr<kit::Button> moreButton_;
  std::shared_ptr<ChatFacePanel> facePanel_;
  std::shared_ptr<ChatMorePanel> morePanel_;
  std::shared_ptr<ChatRecordOverlay> recordOverlay_;
};

}  // namespace services
