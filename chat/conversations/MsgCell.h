#pragma once

#include <memory>
#include <string>

#include "chat/conversations/ListedConversation.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// One conversation of the message tab: avatar, name, digest of the latest message, its time and
// the unread badge.
class MsgCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "MsgCell";
  static constexpr double rowHeight = 66;

  MsgCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // `ids` is the row index, which the row does not need.
  void loadDataInfo(const ListedConversation& listed, int ids);

  const std::shared_ptr<kit::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<kit::Label>& nickLab() const { return nickLab_; }
  const std::shared_ptr<kit::Label>& timeLab() const { return timeLab_; }
  const std::shared_ptr<kit::Label>& contentlab() const { return contentlab_; }
  const std::shared_ptr<kit::Label>& numlab() const { return numlab_; }

 private:
  void showGroup(const std::string& groupId);
  void showUser(const std::string& easeName);
  void showImage(const std::string& path, const std::string& placeholder);

  std::shared_ptr<kit::ImageView> headImage_;
  std::shared_ptr<kit::Label> nickLab_;
  std::shared_ptr<kit::Label> timeLab_;
  std::shared_ptr<kit::Label> contentlab_;
  std::shared_ptr<kit::Label> numlab_;
};
