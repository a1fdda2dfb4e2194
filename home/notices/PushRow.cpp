/*
 * Measures one system message's bubble at a given width. The title, when the extension has one,
 * and the emoji-converted text are wrapped at the bubble's inner width and stacked, with a detail
 * strip added for codes that open a screen. revision hashes the same inputs the layout reads, so a
 * cached layout can be checked against the message.
 */
#include "home/notices/PushRow.h"

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "services/chatkit/EmojiConverter.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr double kPushTimeHeight = 26;
constexpr double kPushTextFontSize = 15;

}  // namespace

PushRow::Layout PushRow::layout(const PushMessage& push, double width) {
  Layout layout;
  layout.width = width;
  const std::string title = push.extension ? push.extension->title : "";
  if (!FuncPublic::isEmpty(title)) layout.title = title;
  layout.text = services::EmojiConverter::codesToEmoji(push.message.content.text);

  // Worked example at width 375 with no title, text 18 high and code 0: top 51, bubbleWidth 265, w
  // 235, h 33, bubble {65, 51, 265, 38}, height 89.
  const double top = kPushTimeHeight + 25;
  const double bubbleWidth = width - 110;
  const double w = bubbleWidth - 30;
  const kit::Font font = kit::Font::system(kPushTextFontSize);
  const double textHeight = wrappedTextHeight(layout.text, font, w);
  double h = 0;
  if (layout.title.empty()) {
    layout.textFrame = {20, 10, w, textHeight};
    h = textHeight + 15;
  } else {
    const double titleHeight = wrappedTextHeight(layout.title, font, w);
    layout.titleFrame = {20, 10, w, titleHeight};
    layout.titleLineY = titleHeight + 18;
    layout.textFrame = {20, layout.titleLineY + 8, w, textHeight};
    h = layout.titleLineY + 8 + textHeight + 5;
  }
  layout.opensScreen = push.code() > kLastPlainCode;
  if (layout.opensScreen) {
    layout.detailTop = h;
    h += 36;
  }
  layout.bubble = {65, top, bubbleWidth, h + 5};
  layout.height = top + h + 5;
  return layout;
}

std::size_t PushRow::revision(const PushMessage& push) {
  return RowRevision()
      .add(push.extension ? push.extension->title : "")
      .add(push.message.content.text)
      .add(static_cast<std::int64_t>(push.code()))
      .value();
}
