#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "services/ObjectStore.h"

namespace test_support {

// Holds every upload until the test finishes it, in any order, with or without an error.
class HeldObjectStore : public services::ObjectStore {
 public:
  struct Put {
    std::string key;
    std::size_t size = 0;
    Completion completion;
  };

  kit::Result<void> putObject(const std::string&, const std::string&, const kit::Data&) override { return {}; }
  void putObject(const std::string&, const std::string& key, kit::Data data, Completion completion) override {
    puts.push_back({key, data.size(), std::move(completion)});
  }
  void finish(std::size_t put, bool succeeded) {
    puts.at(put).completion(succeeded ? kit::Result<void>() : kit::failure(kit::Error::described("test", "offline")));
  }

  std::vector<Put> puts;
};

}  // namespace test_support
