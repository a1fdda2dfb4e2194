/*
 * Each append records its runs, links and attachments at the byte offset where text_ ends before
 * the piece is added, so the ranges point into the finished string.
 */
#include "kit/ui/AttributedText.h"

namespace kit {

AttributedText::AttributedText(std::string_view text, std::optional<Color> color) { append(text, color); }

AttributedText& AttributedText::append(std::string_view text, std::optional<Color> color, std::optional<Font> font) {
  // Empty text adds neither text nor a run.
  if (text.empty()) return *this;
  // Pieces without a colour or font leave no run.
  if (color || font) runs_.push_back(TextRun{text_.size(), text.size(), color, font});
  text_ += text;
  return *this;
}

AttributedText& AttributedText::appendLink(std::string_view text, Value info, std::optional<Color> color) {
  // The link is recorded before append() checks for empty text, so an empty link text still leaves
  // a zero-length link.
  links_.push_back(TextLink{text_.size(), text.size(), std::move(info)});
  return append(text, color);
}

AttributedText& AttributedText::appendImage(std::shared_ptr<Image> image, Size size) {
  // The placeholder run spans the three UTF-8 bytes of the attachment character and carries the
  // image size.
  TextRun placeholder{text_.size(), attachmentCharacter.size()};
  placeholder.placeholder = size;
  runs_.push_back(placeholder);
  attachments_.push_back(TextAttachment{text_.size(), std::move(image), size});
  text_ += attachmentCharacter;
  return *this;
}

}  // namespace kit
