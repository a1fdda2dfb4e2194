/*
 * Holds the shared password-form helpers. The row height follows the narrow-screen test, so every
 * table that takes its row height from here switches together at 320 points wide.
 */
#include "account/PasswordForm.h"

#include "account/FormField.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"

namespace {

constexpr double kNarrowScreenWidth = 320;
constexpr double kRowImageCap = 5;
constexpr double kFieldFontSize = 15;

}  // namespace

bool PasswordForm::isNarrowScreen() { return kit::Device::screenWidth() <= kNarrowScreenWidth; }

double PasswordForm::rowHeight() { return isNarrowScreen() ? 44 : 48; }

void PasswordForm::addRowImage(const std::shared_ptr<kit::View>& parent, kit::Rect frame) {
  auto row = std::make_shared<kit::ImageView>(frame);
  // A missing image still adds the empty image view, so the frame stays in the layout.
  if (const auto image = kit::Image::named("tx_white_btn"))
    row->setImage(image->stretchable(kRowImageCap, kRowImageCap));
  parent->addSubview(row);
}

std::shared_ptr<kit::TextField> PasswordForm::addField(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                                       const std::string& placeholder) {
  return FormField::add(parent, frame, placeholder, kFieldFontSize);
}
