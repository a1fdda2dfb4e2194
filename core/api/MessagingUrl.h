#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Full URLs of the messaging side of the school API: friends, requests, labels, group profiles,
// members and user lookups under "/EaseMob" on the API host. Calls go through PmrRequest, signed
// like every other call.
class MessagingUrl {
 public:
  // The full URL of a path: "/Friend/list", or a literal path ending in "?" such as
  // "/Chatgroups/getChatgroups?" whose parameters still travel in the body.
  static std::string of(std::string_view path);
  // The full URL of a path whose query carries values ("/Friend/search?p=%@&owner=%@"): each
  // "%@" in turn takes the next value, escaped, so a value can add or change no parameter.
  // A count of values that differs from the count of "%@" is a programming error.
  static std::string of(std::string_view format, std::initializer_list<std::string_view> queryValues);

 private:
  MessagingUrl() = delete;
};
