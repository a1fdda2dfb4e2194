#include "home/records/MailboxRow.h"

#include <string>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kReplyHeadingColor = kit::Color::rgb(78, 157, 254);

constexpr int kLetterFontSize = 15;
constexpr int kReplyFontSize = 13;

// A label of the text wrapping at `frame`'s width, as tall as the layout measured it.
void addWrappedLabel(const std::shared_ptr<kit::View>& parent, const std::string& text, kit::Rect frame, int fontSize,
                     kit::Color color) {
  FuncPublic::createLabel(parent, text, frame, fontSize, false, kit::TextAlignment::left, 0, 0, color);
}

double measuredLetterText(const std::string& text, int fontSize, double width) {
  return wrappedTextHeight(text, kit::Font::system(fontSize), width);
}

}  // namespace

MailboxRow::Layout MailboxRow::layout(const Letter& letter, double width, bool isLast) {
  const double textWidth = width - 60;
  const double contentHeight = measuredLetterText(letter.content, kLetterFontSize, textWidth);
  const double replyHeight = letter.reply ? measuredLetterText(*letter.reply, kReplyFontSize, textWidth) : 0;
  const double cardHeight = contentHeight + 43 + (letter.reply ? 30 + replyHeight + 10 : 0);
  return {width, contentHeight, replyHeight, cardHeight, cardHeight + (isLast ? 40 : 20)};
}

std::shared_ptr<kit::View> MailboxRow::build(const Letter& letter, const Layout& layout, int row,
                                             std::function<void(int row)> onDelete) {
  using kit::TextAlignment;
  const double d = layout.width - 40;
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, layout.width, layout.height});
  auto card = std::make_shared<kit::View>(kit::Rect{20, 20, d, layout.cardHeight});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  container->addSubview(card);

  const double c = layout.contentHeight;
  addWrappedLabel(card, letter.content, {10, 10, d - 20, c}, kLetterFontSize, kTextColor);
  FuncPublic::createLabel(card, FuncPublic::strToDate(letter.add_time, ""), {10, c + 15, d, 20}, 13, false,
                          TextAlignment::left, 1, 0, kit::Color::lightGrayColor());
  FuncPublic::createButton(
      card, "", "blue_del", FuncPublic::ButtonKind::imageBesideTitle, {d - 40, c + 15, 40, 20},
      [onDelete = std::move(onDelete), row](kit::Control&) {
        if (onDelete) onDelete(row);
      },
      row, std::nullopt, 13);

  if (letter.reply) {
    const double y = c + 43;
    FuncPublic::createImageView(card, "list_line", {10, y, d - 20, 0.5});
    FuncPublic::createLabel(card, "园长回复", {10, y + 5, d - 20, 20}, 13, false, TextAlignment::left, 1, 0,
                            kReplyHeadingColor);
    addWrappedLabel(card, *letter.reply, {10, y + 30, d - 20, layout.replyHeight}, kReplyFontSize,
                    kit::Color::grayColor());
  }
  return container;
}
