#include "home/adverts/AdvertBanner.h"

#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "home/adverts/AdvertVC.h"
#include "kit/foundation/JsonParse.h"
#include "kit/ui/View.h"
#include "widgets/SXScrPageView.h"

kit::Value storedAdverts(std::string_view place) {
  const auto file = FuncPublic::readFile("mAdvertData");
  if (!file || FuncPublic::isEmpty(kit::Value(*file))) return kit::Value::array();
  return FuncPublic::objToArray(objectForKey(kit::parseJson(*file), place));
}

void addAdvertBanner(const std::shared_ptr<kit::View>& parent, kit::Rect frame, std::string_view place,
                     std::weak_ptr<kit::ViewController> asking) {
  const kit::Value adverts = storedAdverts(place);
  if (adverts.empty()) return;
  parent->addSubview(SXScrPageView::direcWithtFrame(frame, adverts, AdvertVC::bannerTaps(std::move(asking), adverts)));
}
