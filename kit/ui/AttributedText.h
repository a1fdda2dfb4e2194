#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/TextLayout.h"

namespace kit {

class Image;

// A tappable range of a text and what the tap hands over (a name, an id...). Offsets are UTF-8 bytes.
struct TextLink {
  std::size_t start = 0;
  std::size_t length = 0;
  Value info;
};

// An image in the flow of a text, standing on one placeholder character.
struct TextAttachment {
  std::size_t start = 0;
  std::shared_ptr<Image> image;
  Size size;
};

// A text built piece by piece, each piece with its own colour and font, some of them links and
// some inline images: what a rich-text label shows.
class AttributedText {
 public:
  static constexpr std::string_view attachmentCharacter = "\xEF\xBF\xBC";  // U+FFFC

  AttributedText() = default;
  explicit AttributedText(std::string_view text, std::optional<Color> color = std::nullopt);

  AttributedText& append(std::string_view text, std::optional<Color> color = std::nullopt,
                         std::optional<Font> font = std::nullopt);
  AttributedText& appendLink(std::string_view text, Value info, std::optional<Color> color = std::nullopt);
  AttributedText& appendImage(std::shared_ptr<Image> image, Size size);

  const std::string& text() const { return text_; }
  const std::vector<TextRun>& runs() const { return runs_; }
  const std::vector<TextLink>& links() const { return links_; }
  const std::vector<TextAttachment>& attachments() const { return attachments_; }

 private:
  std::string text_;
  std::vector<TextRun> runs_;
  std::vector<TextLink> links_;
  std::vector<TextAttachment> attachments_;
};

}  // namespace kit
