/*
 * Wires the circle and growth feeds into the server. registerTables names their tables, openTables
 * opens both books from the seed folder and builds the route sets over them, and registerRoutes
 * adds those routes to the API.
 */
#include "server/circles/CirclesSubsystem.h"

#include "kit/foundation/Clock.h"
#include "server/circles/CircleBook.h"
#include "server/circles/CircleRoutes.h"
#include "server/circles/CircleSeed.h"
#include "server/circles/GrowBook.h"
#include "server/circles/GrowRoutes.h"
#include "server/circles/GrowSeed.h"
#include "server/store/SchoolSchema.h"

namespace school {

CirclesSubsystem::CirclesSubsystem() = default;
CirclesSubsystem::~CirclesSubsystem() = default;

void CirclesSubsystem::registerTables(SchoolSchema& schema) const {
  schema.add({9, "circles.sqlite", &CircleBook::tables});
  schema.add({10, "grow.sqlite", &GrowBook::tables});
}

kit::Result<void> CirclesSubsystem::openTables(const SubsystemSetup& setup) {
  circles_ = KIT_TRY(CircleSeed::openBook(setup.database, setup.seedFolder / "circles.json", setup.clock.now()));
  grows_ = KIT_TRY(GrowSeed::openBook(setup.database, setup.seedFolder / "grow.json", setup.clock.now()));
  circleRoutes_ = std::make_unique<CircleRoutes>(setup.store, *circles_, setup.mediaLinks);
  growRoutes_ = std::make_unique<GrowRoutes>(setup.store, *grows_, *circles_, setup.media, setup.mediaLinks);
  return {};
}

void CirclesSubsystem::registerRoutes(SubsystemRoutes routes) {
  // This dereferences the route objects, so it relies on openTables having succeeded first.
  circleRoutes_->addTo(routes.api);
  growRoutes_->addTo(routes.api);
}

}  // namespace school
