#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"
#include "services/chatkit/Emotion.h"

namespace services {

// The emoji panel under the input bar: the chosen tab's emotions in screens of its rows and
// columns (plain emoji screens end with a delete key), a page control, and a bottom strip with
// one button per tab and the send button. It reports to the bar through the callbacks.
class ChatFacePanel : public kit::View {
 public:
  static constexpr double tabStripHeight = 37;
  static constexpr double tabButtonWidth = 60;
  static constexpr double pageControlHeight = 16;
  static constexpr const char* sendTitle = "发送";
  static constexpr const char* deleteImage = "chat_face_delete";

  explicit ChatFacePanel(kit::Rect frame);

  // Replaces the tabs and shows the first one.
  void setPages(std::vector<EmotionPage> pages);
  const std::vector<EmotionPage>& pages() const { return pages_; }
  void selectPage(std::size_t index);
  std::size_t selectedPage() const { return selected_; }
  // Screens the selected tab takes.
  int screenCount() const;

  const std::shared_ptr<kit::ScrollView>& screens() const { return screens_; }
  const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }
  const std::vector<std::shared_ptr<kit::Button>>& tabButtons() const { return tabButtons_; }
  const std::shared_ptr<kit::Button>& sendButton() const { return sendButton_; }

  std::function<void(const std::string& emoji)> onEmojiPicked;
  std::function<void()> onDeleteBackward;
  std::function<void(const Emotion& emotion)> onEmotionChosen;
  std::function<void()> onSend;

 private:
  class PageTracker;

  void buildTabStrip();
  void buildScreens();
  std::shared_ptr<kit::Button> makeEmotionButton(const Emotion& emotion, kit::Rect frame);
  std::shared_ptr<kit::Button> makeDeleteButton(kit::Rect frame);
  // Emotions one screen of the tab holds.
  static std::size_t perScreen(const EmotionPage& page);

  std::vector<EmotionPage> pages_;
  std::size_t selected_ = 0;
  std::shared_ptr<kit::ScrollView> screens_;
  std::shared_ptr<PageTracker> tracker_;
  std::shared_ptr<kit::PageControl> pageControl_;
  std::shared_ptr<kit::View> tabStrip_;
  std::vector<std::shared_ptr<kit::Button>> tabButtons_;
  std::shared_ptr<kit::Button> sendButton_;
};

}  // namespace services
