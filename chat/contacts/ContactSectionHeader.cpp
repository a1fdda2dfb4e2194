#include "chat/contacts/ContactSectionHeader.h"

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kBackground = kit::Color::rgb(243, 243, 243);

}  // namespace

std::shared_ptr<kit::View> ContactSectionHeader::make(double width, const std::string& letter) {
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
  header->setBackgroundColor(kBackground);
  auto label = std::make_shared<kit::Label>(kit::Rect{15, 0, 100, height});
  label->setFont(kit::Font::system(15));
  label->setTextColor(kit::Color::grayColor());
  label->setText(letter);
  header->addSubview(label);
  return header;
}
