#pragma once

#include <string>

#include "kit/gfx/Color.h"
#include "kit/ui/TextView.h"

namespace services {

// The input bar's text input: while it holds no text it shows, in grey, what it asks for (a
// comment, or a reply to someone). The hint is drawn, never held as text, so reading the text
// never returns it.
class MessageTextView : public kit::TextView {
 public:
  using kit::TextView::TextView;

  static constexpr kit::Color placeholderColor = kit::Color::rgb(178, 178, 178);

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);

  void draw(kit::Canvas& canvas) override;

 private:
  std::string placeholder_;
};

}  // namespace services
