/*
 * Fills a growth header's avatar button and name label from a kid card, with a placeholder image
 * chosen by the card's sex.
 */
#include "feeds/grow/KidHeader.h"

#include <utility>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "services/ImageLoader.h"

void showKidHeader(kit::Button& avatar, kit::Label& name, const KidCard& kid) {
  auto placeholder = kit::Image::named(FuncPublic::setUhead(kid.sex));
  const auto loader = AppContext::current().imageLoader;
  const auto url = FuncPublic::fileUrl(kid.headerpic);
  // Without an image loader or a usable URL for the picture, the placeholder itself becomes the
  // avatar.
  if (loader && url) {
    loader->setImage(avatar, kit::ControlState::normal, *url, std::move(placeholder));
  } else {
    avatar.setImage(std::move(placeholder));
  }
  name.setText(kid.name);
}
