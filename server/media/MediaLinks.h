#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace school {

// Expiring, unguessable addresses of the children's photos: gate photos, growth records' media and
// task answers. The service's replies carry such keys only as links "p/<expiry>/<signature>/<key>",
// made for whoever the route already let see them; the image host serves a link until it expires
// and refuses the bare key. The kindergarten's own pictures (logos, adverts, avatars, the demo
// stock) stay public. Only the media fields of records are addressed (MediaAddresses): a reply's
// other texts are never searched for keys, since a user may write anything.
//
// A link expires at the end of the day after the one it is made on, so an address stays the same
// all day and the application's image cache keeps serving it. The signature (HMAC-SHA256 under the
// service's own key, 128 bits) covers the key without its extension, because the still of a video
// sits beside it under the same name ("….jpg" beside "….mp4") and the application asks for it so.
class MediaLinks {
 public:
  // What its key is derived for from the service's own (ServiceKey).
  static constexpr const char* kKeyPurpose = "media links";

  explicit MediaLinks(std::string key) : key_(std::move(key)) {}

  static bool isPrivate(std::string_view key);

  // The address of a key in a reply made at `now`: a link for a private key, the key otherwise.
  std::string address(std::string_view key, double now) const;
  // The key an image path names (without any "@" style) when it may be served at `now`: a public
  // key as it stands, a private one only through its valid link.
  std::optional<std::string> keyOf(std::string_view path, double now) const;

 private:
  std::string signature(std::string_view key, std::string_view expiry) const;

  std::string key_;
};

}  // namespace school
