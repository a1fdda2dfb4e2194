#include "tests/e2e/ScreenTwin.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/http/TrellHTTPRequest.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace e2e {
namespace {

constexpr double kRepliesWait = 5;

}  // namespace

ScreenTwin::ScreenTwin(std::shared_ptr<kit::ViewController> screen)
    : tester_(kit::Host::defaultSize, 1), screen_(std::move(screen)) {
  tester_.window().setRootContent(screen_);
  tester_.settle();
}

ScreenTwin::~ScreenTwin() {
  kit::RunLoop::main().runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; }, kRepliesWait);
}

kit::Point ScreenTwin::centreOfText(std::string_view text) {
  const auto view = tester_.viewWithText(text);
  if (!view) throw std::runtime_error("no view shows \"" + std::string(text) + "\"");
  return centreOfView(view.get());
}

kit::Point ScreenTwin::centreOfView(const kit::View* view) {
  if (!view) throw std::runtime_error("the screen has no such view");
  return view->convertPointToView(view->bounds().center(), nullptr);
}

}  // namespace e2e
