/*
 * Builds a throwaway home under the temporary folder, named with the process id so that two
 * processes with the same name never share it, and points the app paths, the store and the user at
 * it; the destructor closes the store before unsetting the home and deleting the folder.
 */
#include "bench/support/BenchHome.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"

namespace bench {

BenchHome::BenchHome(const std::string& name, const std::string& storeFile, const kit::Value& user)
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
  kit::AppPaths::setHome(folder_);
  if (!kit::AppPaths::createFolders()) throw std::runtime_error("cannot make the home folders");
  kit::Store::setUp((kit::AppPaths::documents() / storeFile).string());
  UserData::setUserData(user, 1);
}

BenchHome::~BenchHome() {
  kit::Store::cleanUp();
  kit::AppPaths::setHome({});
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bench
