#pragma once

#include <memory>
#include <string_view>

#include "kit/foundation/Value.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class View;
class ViewController;
}  // namespace kit

// The stored advert list `place` ("grow", "food", ...) of the documents file "mAdvertData": empty
// when the file is missing, its JSON unreadable or the list no list.
kit::Value storedAdverts(std::string_view place);

// Lays the stored advert list `place` ("cousre", "food", ...) of the documents file "mAdvertData"
// over `parent` as a banner of `frame` whose taps open their adverts for `asking`. A missing file,
// unreadable JSON or an empty list adds nothing, so the picture beneath stays visible.
void addAdvertBanner(const std::shared_ptr<kit::View>& parent, kit::Rect frame, std::string_view place,
                     std::weak_ptr<kit::ViewController> asking);
