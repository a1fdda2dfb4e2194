#pragma once

#include <utility>

#include "kit/foundation/Value.h"

namespace test_support {

// One page of a paged list as the school API answers it: the page's rows and the count of all rows.
inline kit::Value pageReply(kit::Value rows, int total) {
  return {{"state", 200}, {"msg", "成功"}, {"data", std::move(rows)}, {"total", total}};
}

// The `row` of each case of a table, in order: the rows of a page whose reader the table checks.
template <typename Cases>
kit::Value rowsOf(const Cases& cases) {
  kit::Value rows = kit::Value::array();
  for (const auto& each : cases) rows.push_back(each.row);
  return rows;
}

// The school API's answer when it cannot serve a request.
inline const kit::Value kRefused = {{"state", 500}, {"msg", "服务器忙"}};

}  // namespace test_support
