/*
 * Builds a seed row's media list: type 1 with the video key, then type 0 for each photo, and empty
 * when neither is given.
 */
#include "server/circles/FeedSeed.h"

namespace school::feed_seed {

kit::Value mediaOf(const kit::Value& row) {
  kit::Value media = kit::Value::array();
  if (row.contains("video")) media.push_back({{"type", 1}, {"res", row.at("video").get<std::string>()}});
  for (const auto& photo : row.value("photos", kit::Value::array())) {
    media.push_back({{"type", 0}, {"res", photo.get<std::string>()}});
  }
  return media;
}

}  // namespace school::feed_seed
