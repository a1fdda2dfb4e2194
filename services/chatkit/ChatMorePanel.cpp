/*
 * Builds the more panel as a grid of rounded item buttons, each with a title label under it, four
 * to a row. rebuild() removes the old views and lays every item out again whenever the list
 * changes. Positions and chosen indices therefore always follow the list as it is now.
 */
#include "services/chatkit/ChatMorePanel.h"

#include <utility>

#include "kit/gfx/Image.h"
#include "kit/ui/Label.h"

namespace services {

// The three base items always come first and the two call items are appended after them, so with
// calls the list holds five items and the calls start the second row.
std::vector<ChatMorePanel::Item> ChatMorePanel::chatItems(bool offersCalls) {
  std::vector<Item> items{{"照片", "chat_more_photo"}, {"位置", "chat_more_location"}, {"拍摄", "chat_more_camera"}};
  if (offersCalls) {
    items.push_back({"语音通话", "chat_more_audio_call"});
    items.push_back({"视频通话", "chat_more_video_call"});
  }
  return items;
}

ChatMorePanel::ChatMorePanel(kit::Rect frame, std::vector<Item> items) : View(frame), items_(std::move(items)) {
  setBackgroundColor(kit::Color::rgb(240, 240, 240));
  rebuild();
}

void ChatMorePanel::removeItemAtIndex(std::size_t index) {
  if (index >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  rebuild();
}

void ChatMorePanel::rebuild() {
  for (const auto& button : buttons_) button->removeFromSuperview();
  for (const auto& title : titles_) title->removeFromSuperview();
  buttons_.clear();
  titles_.clear();

  // Items share the width evenly, each centred in its column.
  const double columnWidth = bounds().width() / columns;
  const double rowHeight = itemSize + titleHeight + 10;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    const double column = static_cast<double>(index % columns);
    const double row = static_cast<double>(index / columns);
    const double x = column * columnWidth + (columnWidth - itemSize) / 2;
    const double y = 15 + row * rowHeight;

    auto button = std::make_shared<kit::Button>(kit::Rect{x, y, itemSize, itemSize});
    button->setImage(kit::Image::named(items_[index].image));
    button->setBackgroundColor(kit::Color::whiteColor());
    button->setCornerRadius(8);
    // The index is fixed when the button is made; any removal rebuilds every button, so it always
    // matches the item's place in the current list.
    const int chosen = static_cast<int>(index);
    button->addTarget(
        [this, chosen](kit::Control&) {
          if (onItemChosen) onItemChosen(chosen);
        },
        kit::ControlEvent::touchUpInside, this);
    addSubview(button);
    buttons_.push_back(std::move(button));

    // The title is 20 wider than its button and sits centred under it, 4 below.
    auto title = std::make_shared<kit::Label>(kit::Rect{x - 10, y + itemSize + 4, itemSize + 20, titleHeight - 4});
    title->setText(items_[index].title);
    title->setFont(kit::Font::system(12));
    title->setTextColor(kit::Color::rgb(88, 88, 88));
    title->setTextAlignment(kit::TextAlignment::center);
    addSubview(title);
    titles_.push_back(std::move(title));
  }
}

}  // namespace services
