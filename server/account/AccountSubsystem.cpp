/*
 * Builds the account routes and their shared code book when the tables open, then hands the routes
 * to the API router.
 */
#include "server/account/AccountSubsystem.h"

#include "server/SchoolSettings.h"
#include "server/account/LoginRoutes.h"
#include "server/account/SmsCodeBook.h"
#include "server/account/UserRoutes.h"

namespace school {

AccountSubsystem::AccountSubsystem() = default;
AccountSubsystem::~AccountSubsystem() = default;

kit::Result<void> AccountSubsystem::openTables(const SubsystemSetup& setup) {
  // The code book comes first because LoginRoutes keeps a reference to it; registerRoutes needs
  // openTables to have run.
  codes_ = std::make_unique<SmsCodeBook>(setup.settings.smsCodeLifetimeSeconds);
  loginRoutes_ = std::make_unique<LoginRoutes>(setup.store, setup.sessions, *codes_, setup.sms, setup.settings.limits);
  userRoutes_ = std::make_unique<UserRoutes>(setup.store);
  return {};
}

void AccountSubsystem::registerRoutes(SubsystemRoutes routes) {
  loginRoutes_->addTo(routes.api);
  userRoutes_->addTo(routes.api);
}

}  // namespace school
