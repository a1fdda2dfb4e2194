/*
 * Reads "page" through pageNumberFrom, so an empty field, or a page outside firstPage to
 * kMostPages, is refused as a bad request.
 */
#include "server/routing/RequestedPage.h"

#include "server/routing/ApiCall.h"
#include "server/routing/RequestNumber.h"

namespace school {

kit::Result<long long, ApiRefusal> requestedPage(const ApiCall& call, long long firstPage) {
  const auto page = pageNumberFrom(call.field("page"), firstPage);
  if (!page) return refuse(ApiState::badRequest, "页码错误");
  return *page;
}

}  // namespace school
