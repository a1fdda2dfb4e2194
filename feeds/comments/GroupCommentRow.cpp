/*
 * Builds a fresh view tree for each comment instead of reusing a cell, with the same geometry as
 * GroupCommentCell. `layout` and `revision` measure and hash exactly as the cell does. `build`
 * takes a layout the caller computed, while `buildGrow` computes one from the width on every call.
 * Both collect their cache's author fields into RowFields and hand them to `buildRow`, which
 * creates the row, the white box, the avatar, the names line, the time and the text.
 */
#include "feeds/comments/GroupCommentRow.h"

#include <string>

#include "core/helpers/FuncPublic.h"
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

constexpr double kTextFontSize = 13;

// What a row shows of a comment, whichever cache it comes from.
struct RowFields {
  std::string author;
  std::string authorEaseName;
  std::string headpic;
  std::string placeholder;
  // A reference to the comment: a RowFields is only used inside the call that built it from that
  // row.
  const kit::Row& comment;
};

std::shared_ptr<kit::View> buildRow(const RowFields& fields, const GroupCommentRow::Layout& layout,
                                    const GroupCommentRow::NameTapped& nameTapped) {
  const kit::Row& comment = fields.comment;
  const double inner = layout.width - 50;
  // The width inner - 35 is width - 85, the same width layout measured the text at.
  auto text = std::make_shared<kit::Label>(kit::Rect{25, 36, inner - 35, layout.textHeight});
  text->setFont(kit::Font::system(kTextFontSize));
  text->setNumberOfLines(0);
  text->setText(comment.text("content"));

  // The row is layout.height tall, which leaves 10 under the box, whose height is textHeight + 46
  // from a top of 10.
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, layout.width, layout.height});
  auto box = std::make_shared<kit::View>(kit::Rect{30, 10, inner, layout.textHeight + 46});
  box->setBackgroundColor(kit::Color::rgb(255, 255, 255));
  box->setCornerRadius(5);
  row->addSubview(box);

  // An x of -15 puts half of the 30-wide avatar outside the box's left edge; the radius of 15
  // below makes it round.
  auto avatar = FuncPublic::createImagePath(box, fields.headpic, fields.placeholder, {-15, 6, 30, 30}, false);
  avatar->setCornerRadius(15);
  avatar->setBorderWidth(1);
  avatar->setBorderColor(kit::Color::rgb(255, 255, 255));

  const std::string receiver = comment.text("reply_to_account_name");
  auto names = std::make_shared<kit::RichTextLabel>(kit::Rect{25, 11, inner - 145, 20});
  names->setFont(kit::Font::system(kTextFontSize));
  names->setLinkHighlightColor(LikerCommentCell::touchedNameColor);
  kit::AttributedText line;
  line.appendLink(fields.author, fields.authorEaseName, LikerCommentCell::nameColor);
  // Without a receiver the reply word is dropped, and the empty receiver link adds no text.
  line.append(receiver.empty() ? "" : LikerCommentCell::replyWord);
  line.appendLink(receiver, comment.text("reply_to_account_easename"), LikerCommentCell::nameColor);
  names->setAttributedText(std::move(line));
  // The handler is copied into the lambda because the caller only lends its reference; each built
  // row keeps its own copy.
  names->setLinkTapped([nameTapped](const kit::TextLink& link) {
    if (nameTapped) nameTapped(link.info.is_string() ? link.info.get<std::string>() : std::string());
  });
  box->addSubview(names);

  FuncPublic::createLabel(box, FuncPublic::prettyDate(comment.text("add_time")), {inner - 100, 13, 90, 20}, 10, false,
                          kit::TextAlignment::right, 1, 0, kit::Color::rgb(160, 160, 160));
  box->addSubview(text);
  return row;
}

}  // namespace

GroupCommentRow::Layout GroupCommentRow::layout(const kit::Row& comment, double width) {
  // The text label is drawn at inner - 35, which is width - 85, so both are measured alike.
  const double textHeight = wrappedTextHeight(comment.text("content"), kit::Font::system(kTextFontSize), width - 85);
  return {width, textHeight, textHeight + 66};
}

std::size_t GroupCommentRow::revision(const kit::Row& comment) {
  return RowRevision().add(comment.text("content")).value();
}

std::shared_ptr<kit::View> GroupCommentRow::build(const kit::Row& comment, const Layout& layout,
                                                  const NameTapped& nameTapped) {
  // Circle comments always use the fixed placeholder avatar.
  return buildRow({comment.text("replyer"), comment.text("easename"), comment.text("headpic"), "u_head", comment},
                  layout, nameTapped);
}

std::shared_ptr<kit::View> GroupCommentRow::buildGrow(const kit::Row& comment, double width,
                                                      const NameTapped& nameTapped) {
  // The layout is computed anew on each call, with no cache; growth comments pick a placeholder
  // from the author's sex.
  return buildRow({comment.text("nickname"), comment.text("easemob_username"), comment.text("headerpic"),
                   FuncPublic::setUhead(comment.value("sex")), comment},
                  layout(comment, width), nameTapped);
}
