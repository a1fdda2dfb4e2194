/*
 * Shows the share sheet and the share editor as kit action sheets, and turns a tap into an append
 * to the outbox. Both entry points refuse until registerApp has seen a non-empty app key. Each
 * button handler captures its own copy of the outbox and the parameters, so a tap does not reach
 * back into the InProcessSharing object. Every state (refusal, cancel, begin, success or failure)
 * goes through report, so it reaches the handler later on the main run loop and never inside the
 * call.
 */
#include "services/sharing/InProcessSharing.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "services/SharingError.h"
#include "services/sharing/SharePlatformNames.h"

namespace services {
namespace {

constexpr const char* kCancelTitle = "取消";
constexpr const char* kSendTitle = "发送";

// States arrive on the main run loop after the call or tap that caused them, in order.
void report(const Sharing::StateHandler& handler, std::optional<SharePlatform> platform,
            kit::Result<ShareState> state) {
  // A missing handler only silences the states; the share itself still happens.
  if (!handler) return;
  kit::dispatchMain([handler, platform, state = std::move(state)] { handler(platform, state); });
}

void send(const ShareOutbox& outbox, SharePlatform platform, const ShareParameters& parameters,
          const Sharing::StateHandler& handler) {
  // Begin is queued before the append, so the handler sees begin first and then either success or
  // failure.
  report(handler, platform, ShareState::begin);
  if (const auto appended = outbox.append(platform, parameters.contentFor(platform)); !appended) {
    report(handler, platform,
           kit::failure(sharingError(SharingErrorCode::sendFailed,
                                     "The share could not be sent: " + appended.error().description + ".")));
    return;
  }
  report(handler, platform, ShareState::success);
}

// The platform title, then each non-empty line of title, text and url after a newline; with only
// text "Hi" and url "u" it is the platform title followed by "\nHi\nu".
std::string editorTitle(SharePlatform platform, const ShareContent& content) {
  std::string title = sharePlatformTitle(platform);
  for (const std::string* line : {&content.title, &content.text, &content.url}) {
    if (!line->empty()) title += "\n" + *line;
  }
  return title;
}

}  // namespace

InProcessSharing::InProcessSharing(std::filesystem::path outboxFolder) : outbox_(std::move(outboxFolder)) {}

void InProcessSharing::registerApp(const SharingRegistration& registration) {
  // A later call with an empty key unregisters again.
  registered_ = !registration.appKey.empty();
}

void InProcessSharing::showShareSheet(kit::View& view, const std::vector<SharePlatform>& platforms,
                                      const ShareParameters& parameters, StateHandler handler) {
  if (!registered_) {
    report(handler, std::nullopt,
           kit::failure(sharingError(SharingErrorCode::notRegistered, "The sharing service is not registered.")));
    return;
  }
  std::vector<std::string> titles;
  for (SharePlatform platform : platforms) titles.push_back(sharePlatformTitle(platform));
  auto sheet = std::make_shared<kit::ActionSheet>("", nullptr, kCancelTitle, std::nullopt, titles);
  sheet->setClickedButtonHandler([outbox = outbox_, platforms, parameters, handler](kit::ActionSheet&, int index) {
    // Any index outside the platform buttons, the cancel button among them, counts as cancel; with
    // three platforms, indexes 0 to 2 send and any other cancels.
    if (index < 0 || index >= static_cast<int>(platforms.size())) {
      report(handler, std::nullopt, ShareState::cancel);
      return;
    }
    send(outbox, platforms[static_cast<std::size_t>(index)], parameters, handler);
  });
  sheet->showInView(view);
}

void InProcessSharing::showShareEditor(SharePlatform platform, const ShareParameters& parameters,
                                       StateHandler handler) {
  if (!registered_) {
    report(handler, platform,
           kit::failure(sharingError(SharingErrorCode::notRegistered, "The sharing service is not registered.")));
    return;
  }
  // With no key window there is nothing to show the editor in, so the failure is reported instead.
  auto window = kit::Application::shared().keyWindow();
  if (!window) {
    report(handler, platform,
           kit::failure(sharingError(SharingErrorCode::noWindow, "There is no window to show the share editor in.")));
    return;
  }
  auto editor = std::make_shared<kit::ActionSheet>(editorTitle(platform, parameters.contentFor(platform)), nullptr,
                                                   kCancelTitle, std::nullopt, std::vector<std::string>{kSendTitle});
  editor->setClickedButtonHandler(
      [outbox = outbox_, platform, parameters, handler](kit::ActionSheet& sheet, int index) {
        // Only the cancel button cancels; any other index is the single send button.
        if (index == sheet.cancelButtonIndex()) {
          report(handler, platform, ShareState::cancel);
          return;
        }
        send(outbox, platform, parameters, handler);
      });
  editor->showInView(*window);
}

}  // namespace services
