/*
 * Answers the home tab's requests. The adverts are fixed when the object is built. The
 * kindergarten introduction is given only for the caller's own kindergarten. The page addresses
 * are built from the caller's origin or the configured base, with pagePath supplying the path.
 */
#include "server/home/HomeRoutes.h"

#include <utility>

#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

constexpr const char* kChildrenLinkName = "beva";

}  // namespace

HomeRoutes::HomeRoutes(SchoolStore& store, std::string pageBaseUrl, kit::Value adverts)
    : store_(store), pageBaseUrl_(std::move(pageBaseUrl)), adverts_(std::move(adverts)) {}

// For example, "children" gives "/Html5/pages/children.html".
std::string HomeRoutes::pagePath(const std::string& name) { return "/Html5/pages/" + name + ".html"; }

std::string HomeRoutes::pageUrl(const ApiCall& call, const std::string& name) const {
  return call.originOr(pageBaseUrl_) + pagePath(name);
}

void HomeRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/advert/lists", Access::session(), {},
             [this](const ApiCall& call) { return advertLists(call); });
  router.add("/Mobilev4/Kindergarten", Access::session(), {"kindergarten_id"},
             [this](const ApiCall& call) { return kindergarten(call); });
  router.add("/Mobilev4/ExternalLinks", Access::session(), {"name"},
             [this](const ApiCall& call) { return externalLinks(call); });
}

// Every caller gets the same adverts, as given at construction.
ApiAnswer HomeRoutes::advertLists(const ApiCall&) { return ApiReply::success(adverts_); }

ApiAnswer HomeRoutes::kindergarten(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  // Only the caller's own kindergarten: the id the client names is checked, not trusted.
  if (call.field("kindergarten_id") != std::to_string(account.kindergartenId)) {
    return refuse(ApiState::badRequest, "只能查看本园的简介");
  }
  const auto found = store_.kindergarten(account.kindergartenId);
  if (!found) return refuse(ApiState::notFound, "幼儿园不存在");
  const std::string id = std::to_string(found->id);
  return ApiReply::success({{"id", id},
                            {"name", found->name},
                            {"url", pageUrl(call, "kindergarten-" + id)},
                            {"logo", "seed/kindergarten/logo" + id + ".jpg"}});
}

ApiAnswer HomeRoutes::externalLinks(const ApiCall& call) {
  // Only this one link name is known; any other name is answered as not found.
  if (call.field("name") != kChildrenLinkName) return refuse(ApiState::notFound, "链接不存在");
  return ApiReply::success(pageUrl(call, "children"));
}

}  // namespace school
