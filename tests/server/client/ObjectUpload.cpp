/*
 * Helpers for tests that need an object in the service's object store, a key in the signed-in
 * login's upload folder, or the key inside a photo link. uploadObject builds its own
 * HttpObjectStore from the service settings and runs the main loop until the put reports back.
 */
#include "tests/server/client/ObjectUpload.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "core/records/OSSCredentials.h"
#include "core/records/UserData.h"
#include "kit/foundation/RunLoop.h"
#include "services/objectstore/HttpObjectStore.h"
#include "tests/server/client/ClientService.h"

namespace client_test {

void uploadObject(ClientService& service, const std::string& key, kit::Data bytes) {
  const auto& store = service.settingsDocument()["object_store"];
  services::ObjectStoreConfiguration configuration;
  configuration.endpoint = store.value("endpoint", "");
  configuration.credentials = OSSCredentials::source();
  // The aliasing constructor with an empty owner gives a non-owning pointer to the service's
  // clock, so the store never frees it; the service must outlive the store.
  const std::shared_ptr<const kit::Clock> clock(std::shared_ptr<void>(), &service.clock());
  services::HttpObjectStore objectStore(configuration, clock);
  // The put needs the main run loop, so it runs while the put is under way.
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The flag and the outcome are shared with the callback, so both stay valid even if the callback
  // runs after this function returns.
  auto outcome = std::make_shared<kit::Result<void>>();
  objectStore.putObject(store.value("bucket", ""), key, std::move(bytes),
                        [done, outcome](const kit::Result<void>& stored) {
                          *outcome = stored;
                          done->store(true);
                        });
  // Waits, with a limit of 10, until the callback sets the flag.
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return done->load(); }, 10));
  EXPECT_TRUE(outcome->ok()) << (outcome->ok() ? "" : outcome->error().description);
}

std::string ownUploadKey(const std::string& folder, const std::string& name) {
  return folder + "/2026-12-14/1765680000-" + UserData::getUserID() + "-" + name;
}

std::optional<std::string> keyBehindLink(const std::string& address) {
  if (!address.starts_with("p/")) return std::nullopt;
  // Example: "p/123/abc/kid/x.jpg" has its second slash at 5 and its third at 9, giving
  // "kid/x.jpg"; the key may itself contain slashes, and fewer than three slashes gives nothing.
  const auto expiryEnd = address.find('/', 2);
  const auto signatureEnd = expiryEnd == std::string::npos ? expiryEnd : address.find('/', expiryEnd + 1);
  if (signatureEnd == std::string::npos) return std::nullopt;
  return address.substr(signatureEnd + 1);
}

}  // namespace client_test
