/*
 * Gives the twins their surroundings for as long as this object lives: the service's settings
 * loaded from `config` become the shared ones, and a store is set up at `store`, which the
 * destructor cleans up.
 */
#include "tests/e2e/TwinSurroundings.h"

#include <stdexcept>
#include <utility>

#include "core/context/Settings.h"
#include "kit/data/Store.h"

namespace e2e {

TwinSurroundings::TwinSurroundings(const std::filesystem::path& config, const std::filesystem::path& store) {
  auto settings = Settings::load(config.string());
  if (!settings) throw std::runtime_error("the service's settings do not load: " + settings.error().description);
  Settings::setShared(std::move(*settings));
  if (!kit::Store::setUp(store.string())) throw std::runtime_error("no store for the twins");
}

TwinSurroundings::~TwinSurroundings() { kit::Store::cleanUp(); }

}  // namespace e2e
