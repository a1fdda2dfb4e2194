#include "account/FormField.h"

#include "kit/ui/TextField.h"

std::shared_ptr<kit::TextField> FormField::add(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                               const std::string& placeholder, double fontSize) {
  auto field = std::make_shared<kit::TextField>(frame);
  field->setFont(kit::Font::system(fontSize));
  field->setPlaceholder(placeholder);
  parent->addSubview(field);
  return field;
}
