/*
 * Turns stored media keys into the addresses one reply carries, using MediaLinks at the reply's
 * fixed moment; ofList works on a copy and rewrites only string "res" fields.
 */
#include "server/media/MediaAddresses.h"

#include "server/media/MediaLinks.h"

namespace school {

std::string MediaAddresses::of(std::string_view key) const { return links_.address(key, now_); }

kit::Value MediaAddresses::ofList(const kit::Value& list) const {
  kit::Value addressed = list;
  for (auto& item : addressed) {
    const auto res = item.find("res");
    if (res != item.end() && res->is_string()) *res = of(res->get_ref<const std::string&>());
  }
  return addressed;
}

}  // namespace school
