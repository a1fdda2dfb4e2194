#include "core/records/OSSFile.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Uuid.h"
#include "services/ObjectStore.h"
#include "services/ObjectStoreError.h"

namespace {

constexpr const char* kDefaultBucket = "pomaru-img";
constexpr std::size_t kRandomBytes = 6;

const char* extensionOf(int type) {
  switch (type) {
    case 1: return "mp4";
    case 2: return "wav";
    default: return "jpg";
  }
}

// Only letters and digits of the account id go into a key: it names no folder.
std::string accountPart() {
  std::string part;
  for (const char c : UserData::getUserID()) {
    if (std::isalnum(static_cast<unsigned char>(c))) part += c;
  }
  return part;
}

std::string randomPart() {
  const kit::Uuid random;
  std::string hex;
  char digits[3];
  for (std::size_t index = 0; index < kRandomBytes; ++index) {
    std::snprintf(digits, sizeof digits, "%02x", random.bytes()[index]);
    hex += digits;
  }
  return hex;
}

// The seconds since 1970, the account and a random part: unique per user and per upload.
std::string uniqueTime() {
  std::string time = FuncPublic::timestamp();
  if (const std::string account = accountPart(); !account.empty()) time += "-" + account;
  return time + "-" + randomPart();
}

std::string bucket() {
  const std::string& configured = Settings::shared().objectStore().bucket;
  return configured.empty() ? kDefaultBucket : configured;
}

}  // namespace

std::string OSSFile::getFilePath(const std::string& folder, int type, int index) {
  return folder + "/" + FuncPublic::today() + "/" + uniqueTime() + "i" + std::to_string(index) + "." +
         extensionOf(type);
}

void OSSFile::uploadFile(kit::Data data, bool async, const std::string& path, Block block) {
  std::make_shared<OSSFile>()->uploadDataInfo(std::move(data), async, path, std::move(block));
}

void OSSFile::uploadDataInfo(kit::Data data, bool async, const std::string& path, Block block) {
  uploadFileBlock = std::move(block);
  const std::string key = path.starts_with('/') ? path.substr(1) : path;
  const auto client = AppContext::current().objectStore;
  if (!client) {
    uploadFileBlock(kit::failure(
        services::objectStoreError(services::ObjectStoreErrorCode::storageFailed, "no object store is installed")));
    return;
  }
  if (async) {
    client->putObject(bucket(), key, std::move(data),
                      [self = shared_from_this()](const kit::Result<void>& stored) { self->uploadFileBlock(stored); });
  } else {
    uploadFileBlock(client->putObject(bucket(), key, data));
  }
}
