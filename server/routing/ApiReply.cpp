/*
 * Builds route replies. with works only on a temporary reply, so calls chain, and a later with of
 * the same field replaces the earlier one.
 */
#include "server/routing/ApiReply.h"

namespace school {

ApiReply ApiReply::success(kit::Value data, std::string msg) { return {std::move(msg), std::move(data), std::nullopt}; }

ApiReply ApiReply::page(kit::Value rows, long long total) { return {"成功", std::move(rows), total}; }

ApiReply ApiReply::with(const std::string& field, kit::Value value) && {
  extras[field] = std::move(value);
  return std::move(*this);
}

}  // namespace school
