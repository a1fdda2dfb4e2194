#pragma once

#include <optional>
#include <string>

#include "server/routing/FormFields.h"
#include "server/store/SchoolRecords.h"

namespace school {

// One admitted request as a route sees it: its fields, the caller's login when it has one, and
// the time it is handled at.
struct ApiCall {
  const FormFields& fields;
  const FormFields& query;
  std::optional<Session> session;
  double now = 0;
  std::string client;  // the caller's address
  std::string origin;  // "http://host:port" as the caller addressed the service; empty when unknown

  const std::string& field(const std::string& name) const { return fieldOf(fields, name); }
  // The address the caller reached the service at, or `configured` when that is unknown: the
  // configured one may name another port.
  const std::string& originOr(const std::string& configured) const { return origin.empty() ? configured : origin; }
  // A field of the URL's query, which no sign covers: read one only where the caller's login
  // bounds what it may name.
  const std::string& queryField(const std::string& name) const { return fieldOf(query, name); }
};

}  // namespace school
