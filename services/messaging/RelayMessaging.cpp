/*
 * Builds a MessagingClient on a RelayTransport, with the transport's state folder set to the
 * client's own folder so both keep their files in the same place, and runs it on the main loop.
 */
#include "services/messaging/RelayMessaging.h"

#include <memory>
#include <utility>

#include "kit/foundation/RunLoop.h"

namespace services {
namespace {

RelayTransport::Options optionsFor(std::string relayUrl) {
  RelayTransport::Options options;
  options.relayUrl = std::move(relayUrl);
  return options;
}

std::shared_ptr<RelayTransport> transportFor(RelayTransport::Options options, const std::filesystem::path& folder) {
  // Set here in every case, so any stateFolder already in `options` is replaced.
  options.stateFolder = folder;
  return std::make_shared<RelayTransport>(std::move(options));
}

}  // namespace

RelayMessaging::RelayMessaging(std::string relayUrl, std::filesystem::path folder)
    : RelayMessaging(optionsFor(std::move(relayUrl)), std::move(folder)) {}

RelayMessaging::RelayMessaging(RelayTransport::Options options, std::filesystem::path folder)
    : MessagingClient(transportFor(std::move(options), folder), folder, kit::RunLoop::main()) {}

}  // namespace services
