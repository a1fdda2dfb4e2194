#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/AccountRowCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class UserData;

// The logged-in user's row at the top of "更多": avatar, nickname and account; a tap on the
// avatar runs `avatarTapped`.
class MoreUserCell : public AccountRowCell {
 public:
  static constexpr const char* reuseIdentifier = "MoreUser";
  static constexpr double rowHeight = 66;

  MoreUserCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const UserData& user, std::function<void()> avatarTapped);

  const std::shared_ptr<kit::ImageView>& avatar() const { return avatar_; }
  const std::shared_ptr<kit::Label>& nickname() const { return nickname_; }

 private:
  std::shared_ptr<std::function<void()>> avatarTapped_ = std::make_shared<std::function<void()>>();
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> nickname_;
  std::shared_ptr<kit::Label> account_;
};

// One entry of "更多": its icon and name, lines above and, closing its group, below.
class MoreItemCell : public AccountRowCell {
 public:
  static constexpr const char* reuseIdentifier = "MoreItem";

  MoreItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const std::string& icon, const std::string& name, bool lastOfGroup);

 private:
  std::shared_ptr<kit::ImageView> icon_;
  std::shared_ptr<kit::Label> name_;
  std::shared_ptr<kit::ImageView> bottomLine_;
};
