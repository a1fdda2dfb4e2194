/*
 * Lays out and fills one reusable table cell for each comment on a detail screen. `layout`
 * measures the comment's text at a width and derives the row height. `revision` hashes only that
 * text, so `Layouts::of` can reuse a cached layout per comment id until the text or the width
 * changes. The constructor builds the views once. `show` and `showGrow` differ only in the fields
 * that name the author and in the placeholder avatar, and both go through `showComment`.
 * `showComment` sets frames and content from a Layout that must come from `layout` at the same
 * width, because the text frame takes its height from it.
 */
#include "feeds/comments/GroupCommentCell.h"

#include <string>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "feeds/FeedCellParts.h"
#include "feeds/comments/LikerCommentCell.h"
#include "kit/data/Row.h"
#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/View.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr double kCommentFontSize = 13;

}  // namespace

// What a row shows of a comment's author, whichever cache the comment comes from.
struct GroupCommentCell::Author {
  std::string name;
  std::string easeName;
  std::string headpic;
  std::string placeholder;
};

GroupCommentCell::Layout GroupCommentCell::layout(const kit::Row& comment, double width) {
  // The text label is drawn (width - 50) - 35 = width - 85 wide in showComment, so measuring at
  // width - 85 matches it; a width of 375 measures at 290.
  const double textHeight = wrappedTextHeight(comment.text("content"), kit::Font::system(kCommentFontSize), width - 85);
  // The box is text + 46 high and sits 10 from the top, which leaves 10 below it: a text 40 high
  // gives a box of 86 and a row of 106.
  return {width, textHeight, textHeight + 66};
}

std::size_t GroupCommentCell::revision(const kit::Row& comment) {
  // Only the content is hashed because layout reads nothing else, so a change of names or time
  // keeps the cached layout.
  return RowRevision().add(comment.text("content")).value();
}

const GroupCommentCell::Layout& GroupCommentCell::Layouts::of(const kit::Row& comment, double width) {
  // The cache key is the comment id, the revision and the width, so the closure runs only when one
  // of them differs from the stored entry.
  return cache_.layout(comment.text("id"), revision(comment), width, [&] { return layout(comment, width); });
}

GroupCommentCell::GroupCommentCell(std::string identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(identifier)) {
  box_ = std::make_shared<kit::View>();
  box_->setBackgroundColor(kit::Color::rgb(255, 255, 255));
  box_->setCornerRadius(5);
  contentView()->addSubview(box_);

  // An x of -15 puts half of the 30-wide avatar left of the box's edge, and a radius of 15, half
  // its side, makes it round.
  avatar_ = std::make_shared<kit::ImageView>(kit::Rect{-15, 6, 30, 30});
  avatar_->setContentMode(kit::ContentMode::scaleAspectFill);
  avatar_->setClipsToBounds(true);
  avatar_->setCornerRadius(15);
  avatar_->setBorderWidth(1);
  avatar_->setBorderColor(kit::Color::rgb(255, 255, 255));

  names_ = std::make_shared<kit::RichTextLabel>(kit::Rect{});
  names_->setFont(kit::Font::system(kCommentFontSize));
  names_->setLinkHighlightColor(LikerCommentCell::touchedNameColor);
  box_->addSubview(avatar_);
  box_->addSubview(names_);

  time_ =
      FuncPublic::createLabel(box_, "", {}, 10, false, kit::TextAlignment::right, 1, 0, kit::Color::rgb(160, 160, 160));
  text_ = std::make_shared<kit::Label>(kit::Rect{});
  text_->setFont(kit::Font::system(kCommentFontSize));
  text_->setNumberOfLines(0);
  box_->addSubview(text_);
}

void GroupCommentCell::show(const kit::Row& comment, const Layout& layout, NameTapped nameTapped) {
  showComment({comment.text("replyer"), comment.text("easename"), comment.text("headpic"), "u_head"}, comment, layout,
              std::move(nameTapped));
}

void GroupCommentCell::showGrow(const kit::Row& comment, const Layout& layout, NameTapped nameTapped) {
  showComment({comment.text("nickname"), comment.text("easemob_username"), comment.text("headerpic"),
               FuncPublic::setUhead(comment.value("sex"))},
              comment, layout, std::move(nameTapped));
}

void GroupCommentCell::showComment(const Author& author, const kit::Row& comment, const Layout& layout,
                                   NameTapped nameTapped) {
  // The box's width leaves 30 on the left for the avatar's overhang and 20 on the right.
  const double inner = layout.width - 50;
  box_->setFrame({30, 10, inner, layout.textHeight + 46});
  feed_cell::loadImage(*avatar_, author.headpic, author.placeholder);

  const std::string receiver = comment.text("reply_to_account_name");
  kit::AttributedText line;
  line.appendLink(author.name, author.easeName, LikerCommentCell::nameColor);
  // Without a receiver the reply word is dropped, but the empty receiver name is still appended as
  // a link.
  line.append(receiver.empty() ? "" : LikerCommentCell::replyWord);
  line.appendLink(receiver, comment.text("reply_to_account_easename"), LikerCommentCell::nameColor);
  // The names stop at inner - 145, which leaves room before the time label that starts at inner -
  // 100.
  names_->setFrame({25, 11, inner - 145, 20});
  names_->setAttributedText(std::move(line));
  // The handler is replaced on every show, so a reused cell never reports the previous comment's
  // names; a link whose info is not a string reports an empty name.
  names_->setLinkTapped([tapped = std::move(nameTapped)](const kit::TextLink& link) {
    if (tapped) tapped(link.info.is_string() ? link.info.get<std::string>() : std::string());
  });

  time_->setFrame({inner - 100, 13, 90, 20});
  time_->setText(FuncPublic::prettyDate(comment.text("add_time")));
  // A top of 36 plus the text height plus 10 fills the box's textHeight + 46.
  text_->setFrame({25, 36, inner - 35, layout.textHeight});
  text_->setText(comment.text("content"));
}
