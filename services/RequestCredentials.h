#pragma once

namespace kit {
struct UrlRequest;
}

namespace services {

// What a service lends to requests for the addresses it keeps: a login's token for its files, so
// that whoever fetches one of them (the image loader for the photo browser, say) is let in as the
// service's own client is.
class RequestCredentials {
 public:
  virtual ~RequestCredentials() = default;

  // Adds the credentials `request` needs when its address is one this service keeps and a login
  // holds them; any other request is left as it is, so that no credential goes to another host.
  virtual void authorize(kit::UrlRequest& request) const = 0;
};

}  // namespace services
