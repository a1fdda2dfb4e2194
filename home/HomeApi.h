#pragma once

#include <cstdint>
#include <string>

#include "core/api/PmrApi.h"

// The home tab's requests of the school API, for PmrRequest::postUrl.
class HomeApi {
 public:
  // "/notice/lists": one page of the school notices, `page` counted from 1.
  static PmrApi::Call noticeLists(int page);
  // "/notice/read": marks a notice read for the logged-in user.
  static PmrApi::Call noticeRead(std::int64_t noticeId);
  // "/advert/lists": the banner lists of the screens that show banners.
  static PmrApi::Call advertLists();
  // "/Kindergarten": the kindergarten's introduction page.
  static PmrApi::Call kindergarten(const std::string& kindergartenId);
  // "/ExternalLinks": the address of the outside children's page.
  static PmrApi::Call externalLinks();

 private:
  HomeApi() = delete;
};
