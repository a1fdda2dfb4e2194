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
  std::string origin;  // the service's own "http://127.0.0.1:<port>" as it listens; empty outside a server

  const std::string& field(const std::string& name) const { return fieldOf(fields, name); }
  // The address the service listens at, for the addresses a reply hands out, or `configured`
  // outside a server. Never the Host a caller names: a reply must not link to where a caller says.
  const std::string& originOr(const std::string& configured) const { return origin.empty() ? configured : origin; }
  // A field of the URL's query, which no sign covers: read one only where the caller's login
  // bounds what it may name.
  const std::string& queryField(const std::string& name) const { return fieldOf(query, name); }
};

}  // namespace school
