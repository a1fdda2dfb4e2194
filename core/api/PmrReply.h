#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Value.h"

// The envelope every reply of the school API carries, read without trusting its shape: a reply
// that is not a dictionary, or a field that is missing, null or malformed, reads as empty (0,
// "", null). Class operations only.
class PmrReply {
 public:
  static constexpr int successState = 200;
  // The login is over: the stored login is cleared and the login screen shown.
  static constexpr int loginEndedState = 403;
  // The token expired: the client logs in again silently.
  static constexpr int tokenExpiredState = 405;

  // "state" read as an integer (200 and "200" alike).
  static int state(const kit::Value& reply);
  static bool succeeded(const kit::Value& reply) { return state(reply) == successState; }
  // An exchange that did not fail and whose reply succeeded.
  static bool succeeded(const TrellHTTPResult& result) { return result && succeeded(result->body); }
  // "msg", the text for the user.
  static std::string msg(const kit::Value& reply);
  // "data" as it came, and as a dictionary or an array (empty when it is not one).
  static const kit::Value& data(const kit::Value& reply);
  static kit::Value dataDictionary(const kit::Value& reply);
  static kit::Value dataArray(const kit::Value& reply);
  // A page reader's records: `readRow` applied to each row of "data", in order.
  template <class ReadRow>
  static auto recordsOf(const kit::Value& reply, ReadRow&& readRow);
  // "total": the page count of a page-numbered list, or the next id cursor of an id-paged feed.
  static std::int64_t total(const kit::Value& reply);
  // A field of the reply ("kid", "token", "flag", "data_s", ...) or of one of its rows, as it came,
  // as text, and as an integer (a number, or the leading integer of a text; 0 otherwise).
  static const kit::Value& field(const kit::Value& dictionary, std::string_view key);
  static std::string text(const kit::Value& dictionary, std::string_view key);
  static std::int64_t integer(const kit::Value& dictionary, std::string_view key);
  // A value of a reply as an integer, read as above.
  static std::int64_t integer(const kit::Value& value);

 private:
  PmrReply() = delete;
};

template <class ReadRow>
auto PmrReply::recordsOf(const kit::Value& reply, ReadRow&& readRow) {
  using Record = std::decay_t<std::invoke_result_t<ReadRow&, const kit::Value&>>;
  const kit::Value rows = dataArray(reply);
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(std::invoke(readRow, row));
  return records;
}
