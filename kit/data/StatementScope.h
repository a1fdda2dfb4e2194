#pragma once

#include "kit/data/Statement.h"

namespace kit {

// Resets a statement when leaving a scope, so that a cached statement never holds a read open.
class StatementScope {
 public:
  explicit StatementScope(Statement& statement) : statement_(statement) {}
  ~StatementScope() { statement_.reset(); }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  Statement& statement_;
};

}  // namespace kit
