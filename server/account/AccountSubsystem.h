#pragma once

#include <memory>

#include "server/SchoolSubsystem.h"

namespace school {

class LoginRoutes;
class SmsCodeBook;
class UserRoutes;

// Logging in and out, the password reset by SMS code, and the user's own account.
class AccountSubsystem final : public SchoolSubsystem {
 public:
  AccountSubsystem();
  ~AccountSubsystem() override;

  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;

 private:
  std::unique_ptr<SmsCodeBook> codes_;
  std::unique_ptr<LoginRoutes> loginRoutes_;
  std::unique_ptr<UserRoutes> userRoutes_;
};

}  // namespace school
