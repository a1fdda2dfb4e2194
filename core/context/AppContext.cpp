/*
 * Holds one process-wide AppContext in a function-local static. An AppContextInstallation swaps
 * its context in and restores the replaced one on destruction, so nested installations must end in
 * reverse order.
 */
#include "core/context/AppContext.h"

#include <utility>

namespace {

AppContext& installed() {
  static AppContext context;
  return context;
}

}  // namespace

const AppContext& AppContext::current() { return installed(); }

AppContextInstallation::AppContextInstallation(AppContext context)
    : replaced_(std::exchange(installed(), std::move(context))) {}

AppContextInstallation::~AppContextInstallation() { installed() = std::move(replaced_); }

AppContext& AppContextInstallation::context() { return installed(); }
