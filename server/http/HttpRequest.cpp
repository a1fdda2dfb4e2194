/*
 * Answers questions about a request's raw target and headers without decoding anything. The path
 * and query are split at the first '?', and header names are compared ignoring case.
 */
#include "server/http/HttpRequest.h"

#include <algorithm>

#include "server/http/HeaderText.h"

namespace school {

std::string_view HttpRequest::path() const { return std::string_view(target).substr(0, target.find('?')); }

std::string_view HttpRequest::query() const {
  const auto mark = target.find('?');
  return mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
}

std::string HttpRequest::header(std::string_view name) const {
  const auto found = std::find_if(headers.begin(), headers.end(),
                                  [name](const auto& header) { return equalsIgnoringCase(header.first, name); });
  // With repeated headers the first one wins; headerCount lets callers notice such duplicates.
  return found == headers.end() ? std::string() : found->second;
}

std::size_t HttpRequest::headerCount(std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(
      headers.begin(), headers.end(), [name](const auto& header) { return equalsIgnoringCase(header.first, name); }));
}

}  // namespace school
