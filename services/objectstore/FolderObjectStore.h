#pragma once

#include <filesystem>
#include <memory>

#include "services/ObjectStore.h"

namespace kit {
class DispatchQueue;
}

namespace services {

// The object store kept in a folder of this machine: each bucket a subfolder, each key a file
// path inside it, written atomically. Asynchronous puts run on the global dispatch queue.
class FolderObjectStore final : public ObjectStore {
 public:
  explicit FolderObjectStore(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  kit::Result<void> putObject(const std::string& bucket, const std::string& key, const kit::Data& bytes) override;
  void putObject(const std::string& bucket, const std::string& key, kit::Data bytes, Completion completion) override;

 private:
  std::filesystem::path folder_;
  std::shared_ptr<kit::DispatchQueue> workers_;
};

}  // namespace services
