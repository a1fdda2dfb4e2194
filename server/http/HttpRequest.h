#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace school {

// One request as the service's hosts see it, its body read whole.
struct HttpRequest {
  std::string method;
  std::string target;  // the path and the query as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string client;  // the client's address
  // The server's own address as it listens ("http://127.0.0.1:8020"), for the addresses a reply
  // hands out; never the Host the client names. Valid while the server runs.
  std::string_view origin;
  std::vector<std::string> matches;  // what the route's pattern captured, the whole path first

  // The target before its "?", as sent.
  std::string_view path() const;
  // What follows the "?", as sent; empty without one.
  std::string_view query() const;
  // The value of the header of that name (in any case); empty when there is none.
  std::string header(std::string_view name) const;
  // How many headers of that name (in any case) the request carries.
  std::size_t headerCount(std::string_view name) const;
};

}  // namespace school
