#pragma once

#include <filesystem>
#include <string>

#include "kit/foundation/Value.h"

namespace bench {

// A throwaway home for a benchmark: the application's folders, one store file and a logged-in
// user, all gone when it goes. Declare it before whatever holds the store's rows, so the rows go
// first.
class BenchHome {
 public:
  BenchHome(const std::string& name, const std::string& storeFile, const kit::Value& user);
  ~BenchHome();
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace bench
