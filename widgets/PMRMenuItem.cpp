/*
 * Makes menu items in three forms and describes them for debugging. The tag-and-user-info form
 * sets showSelected to true with no action. The action form leaves showSelected to follow whether
 * the action is set. The title form sets it to false. description prints the fields after the
 * item's address.
 */
#include "widgets/PMRMenuItem.h"

#include <cstdio>

std::shared_ptr<PMRMenuItem> PMRMenuItem::menuItem(std::string title, std::shared_ptr<kit::Image> image, long tag,
                                                   kit::Value userInfo) {
  auto item = std::make_shared<PMRMenuItem>(std::move(title), std::move(image), tag, std::move(userInfo), Action());
  // Forced true even though there is no action, overriding the constructor's default.
  item->showSelected = true;
  return item;
}

std::shared_ptr<PMRMenuItem> PMRMenuItem::menuItem(std::string title, std::shared_ptr<kit::Image> image,
                                                   Action action) {
  return std::make_shared<PMRMenuItem>(std::move(title), std::move(image), 0, kit::Value(), std::move(action));
}

std::shared_ptr<PMRMenuItem> PMRMenuItem::menuTitle(std::string title, std::shared_ptr<kit::Image> image) {
  auto item = std::make_shared<PMRMenuItem>(std::move(title), std::move(image), 0, kit::Value(), Action());
  item->showSelected = false;
  return item;
}

PMRMenuItem::PMRMenuItem(std::string title, std::shared_ptr<kit::Image> image, long tag, kit::Value userInfo,
                         Action action)
    : title(std::move(title)),
      image(std::move(image)),
      tag(tag),
      userInfo(std::move(userInfo)),
      action(std::move(action)),
      showSelected(static_cast<bool>(this->action)) {}

void PMRMenuItem::performAction() {
  // An empty action makes this do nothing.
  if (action) action(*this);
}

std::string PMRMenuItem::description() const {
  char address[32];
  // The item's address tells instances apart in the output.
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  const std::string imageText =
      image ? "<image " + std::to_string(image->size().width) + " x " + std::to_string(image->size().height) + ">"
            : "(null)";
  return "<PMRMenuItem :" + std::string(address) + "> \n {\n\ttitle: " + title + ",\n\timage: " + imageText +
         ",\n\ttag: " + std::to_string(tag) + ",\n\tuserInfo: " + (userInfo.is_null() ? "(null)" : userInfo.dump()) +
         "\n}\n";
}
