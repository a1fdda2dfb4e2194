#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class RichTextLabel;
class View;
}  // namespace kit

// One line of the praise-and-comment widget: the praise line or a comment line, its names
// tappable.
class LikerCommentCell : public kit::TableViewCell {
 public:
  static constexpr kit::Color nameColor = kit::Color::rgb(74, 123, 162);
  static constexpr kit::Color touchedNameColor = kit::Color::rgb(240, 240, 240);
  static constexpr double fontSize = 13;
  static constexpr const char* replyWord = "回复";

  explicit LikerCommentCell(std::string reuseIdentifier);

  // "A回复B : content", or "A : content" without a receiver; tapping A runs senderClick and
  // tapping B runs reciverClick. The word between the names is the cell's own choice.
  void setSender(const std::string& sender, const std::string& reply, const std::string& reciver,
                 const std::string& content, std::function<void()> senderClick, std::function<void()> reciverClick);
  // The same text with the given reply word; its links name the "sender" and the "receiver".
  static kit::AttributedText attrStrWithSender(const std::string& sender, const std::string& reply,
                                               const std::string& reciver, const std::string& content);

  const std::shared_ptr<kit::RichTextLabel>& fullLabel();
  const std::shared_ptr<kit::View>& line();

  void layoutSubviews() override;

 private:
  std::shared_ptr<kit::RichTextLabel> fullLabel_;
  std::shared_ptr<kit::View> line_;
};
