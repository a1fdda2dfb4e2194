#include "home/cards/CardCountObserver.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "home/profile/HomeNotifications.h"
#include "kit/foundation/NotificationCenter.h"

void observeCardCounts(const void* observer, std::string ownerId, std::function<void(const kit::Value& cards)> apply) {
  kit::NotificationCenter::defaultCenter().addObserver(
      observer, CardNumNotification,
      [ownerId = std::move(ownerId), apply = std::move(apply)](const kit::Value& cards, const kit::Value& userInfo) {
        if (FuncPublic::objTostr(userInfo.value(CardOwnerKey, "")) != ownerId) return;
        apply(cards);
      });
}
