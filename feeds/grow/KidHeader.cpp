#include "feeds/grow/KidHeader.h"

#include <utility>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "services/ImageLoader.h"

void showKidHeader(kit::Button& avatar, kit::Label& name, const kit::Value& kid) {
  auto placeholder = kit::Image::named(FuncPublic::setUhead(objectForKey(kid, "sex")));
  const auto loader = AppContext::current().imageLoader;
  const auto url = FuncPublic::fileUrl(objectForKey(kid, "headerpic"));
  if (loader && url) {
    loader->setImage(avatar, kit::ControlState::normal, *url, std::move(placeholder));
  } else {
    avatar.setImage(std::move(placeholder));
  }
  name.setText(FuncPublic::objTostr(objectForKey(kid, "name")));
}
