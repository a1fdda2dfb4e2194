/*
 * A table cell that shows one line of text with tappable names, plus an optional thin divider at
 * the top. `fullLabel` and `line` create their views on first use and add them to the content
 * view. `layoutSubviews` then stretches only the views that exist. `setSender` fills the label
 * from `attrStrWithSender` and routes a tap by the link's info.
 */
#include "feeds/comments/LikerCommentCell.h"

#include <utility>

#include "kit/gfx/Font.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/View.h"

namespace {

// The infos of the two name links, which setSender's tap handler uses to tell the sender from the
// receiver.
constexpr const char* senderLink = "sender";
constexpr const char* receiverLink = "receiver";

}  // namespace

LikerCommentCell::LikerCommentCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(reuseIdentifier)) {}

kit::AttributedText LikerCommentCell::attrStrWithSender(const std::string& sender, const std::string& reply,
                                                        const std::string& reciver, const std::string& content) {
  kit::AttributedText text;
  text.appendLink(sender, senderLink, nameColor);
  text.append(reply);
  text.appendLink(reciver, receiverLink, nameColor);
  // The separator is appended even when the content is empty, giving "A : ".
  text.append(" : " + content);
  return text;
}

void LikerCommentCell::setSender(const std::string& sender, const std::string& /*reply*/, const std::string& reciver,
                                 const std::string& content, std::function<void()> senderClick,
                                 std::function<void()> reciverClick) {
  // The reply argument is ignored: the reply word appears only when there is a receiver.
  const std::string word = reciver.empty() ? "" : replyWord;
  fullLabel()->setAttributedText(attrStrWithSender(sender, word, reciver, content));
  fullLabel()->setLinkTapped(
      [senderClick = std::move(senderClick), reciverClick = std::move(reciverClick)](const kit::TextLink& link) {
        // Any link whose info is not the sender's, the receiver's included, runs reciverClick.
        const auto& tapped = link.info == senderLink ? senderClick : reciverClick;
        if (tapped) tapped();
      });
}

const std::shared_ptr<kit::RichTextLabel>& LikerCommentCell::fullLabel() {
  if (!fullLabel_) {
    fullLabel_ = std::make_shared<kit::RichTextLabel>();
    fullLabel_->setFont(kit::Font::system(fontSize));
    fullLabel_->setLinkHighlightColor(touchedNameColor);
    contentView()->addSubview(fullLabel_);
  }
  return fullLabel_;
}

const std::shared_ptr<kit::View>& LikerCommentCell::line() {
  if (!line_) {
    line_ = std::make_shared<kit::View>();
    line_->setBackgroundColor(kit::Color::rgb(200, 220, 230));
    contentView()->addSubview(line_);
  }
  return line_;
}

void LikerCommentCell::layoutSubviews() {
  kit::TableViewCell::layoutSubviews();
  const kit::Rect bounds = contentView()->bounds();
  // Inset by 5 on each side, so a label on a cell 300 wide is 290 wide and fills the full height.
  if (fullLabel_) fullLabel_->setFrame({5, 0, bounds.size.width - 10, bounds.size.height});
  // A rule half a point high along the top edge, marking the first comment under the praise line.
  if (line_) line_->setFrame({0, 0, bounds.size.width, 0.5});
}
