/*
 * Shared set-up for the account screen tests. It keeps the fake context's route and messaging
 * client in fixture fields, makes a screen the window's root, and writes a stored login into
 * UserData and the school fake's session.
 */
#include "tests/account/AccountTest.h"

#include "core/records/UserData.h"
#include "kit/ui/ViewController.h"

namespace account_test {

void AccountTest::SetUp() {
  ScreenTest::SetUp();
  route = fakeContext->route;
  messaging = fakeContext->messaging;
}

void AccountTest::showRoot(const std::shared_ptr<kit::ViewController>& screen) {
  // settle runs after the root changes so the screen is in place before the test inspects it.
  tester->window().setRootContent(screen);
  tester->settle();
}

void AccountTest::logIn(const std::string& account, const std::string& token) {
  UserData::setUserData({{"id", "42"},
                         {"account", account},
                         {"token", token},
                         {"easemob_username", "pmr42"},
                         {"easemob_password", "im-pw"}},
                        1);
  // The same token goes to the school fake's session together with the fixture's deviceId.
  school->setSession(token, deviceId);
}

}  // namespace account_test
