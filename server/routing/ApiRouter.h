#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/access/Access.h"
#include "server/routing/ApiAnswer.h"
#include "server/routing/ApiCall.h"

namespace kit {
class Clock;
}

namespace school {

class AccessGuard;

// The API's routes by path ("/Mobilev4/..." and "/EaseMob/..."), matched without regard to
// letter case as the application writes some paths both ways. A request runs through: form
// decoding, required fields, access, then the route's function, and always ends in an answer.
class ApiRouter {
 public:
  using Handler = std::function<ApiAnswer(const ApiCall&)>;

  ApiRouter(const AccessGuard& guard, const kit::Clock& clock);

  // required: the fields the route needs besides those a self-signed access already names.
  void add(std::string_view path, Access access, std::vector<std::string> required, Handler handler);
  void add(std::string_view path, Access access, Handler handler);

  bool serves(std::string_view path) const;
  // client: the caller's address, for the limits that count per client; origin: the service's own
  // address as it listens, for the absolute addresses a reply hands out.
  ApiAnswer dispatch(std::string_view path, std::string_view body, const FormFields& query,
                     std::string_view client = {}, std::string_view origin = {}) const;

 private:
  struct Route {
    Access access;
    std::vector<std::string> required;
    Handler handler;
  };
  static std::string keyOf(std::string_view path);
  ApiAnswer run(const Route& route, const FormFields& body, const FormFields& query, std::string_view client,
                std::string_view origin) const;

  const AccessGuard& guard_;
  const kit::Clock& clock_;
  std::unordered_map<std::string, Route> routes_;
};

}  // namespace school
