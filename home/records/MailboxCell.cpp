/*
 * Lays out one mailbox letter on a white rounded card. The constructor creates every subview once
 * with empty frames. show then sets the texts and the frames from the MailboxRow::Layout it is
 * given, and shows the reply views only when the letter has a reply.
 */
#include "home/records/MailboxCell.h"

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

using kit::TextAlignment;

constexpr kit::Color kLetterTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kLetterReplyHeadingColor = kit::Color::rgb(78, 157, 254);

}  // namespace

// The card starts with an empty frame; show gives it its size for each letter.
MailboxCell::MailboxCell() : card_(std::make_shared<kit::View>(kit::Rect{})) {
  card_->setBackgroundColor(kit::Color::whiteColor());
  card_->setCornerRadius(5);
  contentView()->addSubview(card_);
  content_ = FuncPublic::createLabel(card_, "", {}, MailboxRow::letterFontSize, false, TextAlignment::left, 0, 0,
                                     kLetterTextColor);
  date_ = FuncPublic::createLabel(card_, "", {}, 13, false, TextAlignment::left, 1, 0, kit::Color::lightGrayColor());
  delete_ = addDeleteButton(card_, "", std::nullopt);
  replyLine_ = FuncPublic::createImageView(card_, "list_line", {});
  replyHeading_ =
      FuncPublic::createLabel(card_, "园长回复", {}, 13, false, TextAlignment::left, 1, 0, kLetterReplyHeadingColor);
  reply_ = FuncPublic::createLabel(card_, "", {}, MailboxRow::replyFontSize, false, TextAlignment::left, 0, 0,
                                   kit::Color::grayColor());
}

void MailboxCell::show(const Letter& letter, const MailboxRow::Layout& layout) {
  // The card is inset 20 points on each side: a width of 375 gives a card 335 wide and content 315
  // wide.
  const double d = layout.width - 40;
  card_->setFrame({20, 20, d, layout.cardHeight});
  const double c = layout.contentHeight;
  content_->setText(FuncPublic::objTostr(letter.content));
  content_->setFrame({10, 10, d - 20, c});
  date_->setText(FuncPublic::objTostr(FuncPublic::strToDate(letter.add_time, "")));
  // The date and the delete button share one row 5 points below the content.
  date_->setFrame({10, c + 15, d, 20});
  delete_->setFrame({d - 40, c + 15, 40, 20});

  const bool replied = letter.reply.has_value();
  // Hidden is set both ways on every call because a reused cell may still carry the previous
  // letter's reply.
  for (const auto& view : {std::shared_ptr<kit::View>(replyLine_), std::shared_ptr<kit::View>(replyHeading_),
                           std::shared_ptr<kit::View>(reply_)}) {
    view->setHidden(!replied);
  }
  if (!replied) return;
  // The reply starts 8 points under the date row, which ends at c + 35: for c = 60 the line is at
  // 103, the heading at 108 and the reply text at 133.
  const double y = c + 43;
  replyLine_->setFrame({10, y, d - 20, 0.5});
  replyHeading_->setFrame({10, y + 5, d - 20, 20});
  reply_->setText(FuncPublic::objTostr(*letter.reply));
  reply_->setFrame({10, y + 30, d - 20, layout.replyHeight});
}
