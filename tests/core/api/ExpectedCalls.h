#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/api/PmrApi.h"

namespace core_test {

// One request an API class makes, beside the path and parameters it must carry.
struct ExpectedCall {
  const char* name;
  PmrApi::Call call;
  std::string path;
  kit::Value params;
};

inline void expectCalls(std::initializer_list<ExpectedCall> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call.path, c.path);
    EXPECT_EQ(c.call.params, c.params);
  }
}

}  // namespace core_test
