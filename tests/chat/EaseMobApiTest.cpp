/*
 * Checks how EaseMobApi builds URLs under the configured API base and how it tells a successful
 * reply from a failed one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "chat/EaseMobApi.h"
#include "tests/core/CoreTest.h"

namespace chat_test {
namespace {

using EaseMobApiTest = core_test::CoreTest;

TEST_F(EaseMobApiTest, BuildsFullUrlsUnderTheMessagingSide) {
  installSettings({{"api_base_url", "http://api.test"},
                   {"image_base_url", "http://img.test/"},
                   {"request_salt", "r"},
                   {"account_salt", "a"},
                   {"password_salt", "p"}});
  // "/EaseMob" goes between the base URL and the path, and a trailing "?" is kept as given.
  EXPECT_EQ(EaseMobApi::url("/Friend/list"), "http://api.test/EaseMob/Friend/list");
  EXPECT_EQ(EaseMobApi::url("/Chatgroups/getChatgroups?"), "http://api.test/EaseMob/Chatgroups/getChatgroups?");
  // Each "%@" takes the next value in order.
  EXPECT_EQ(EaseMobApi::url("/Friend/reqlist?owner=%@", {"pmr1"}), "http://api.test/EaseMob/Friend/reqlist?owner=pmr1");
  // A value cannot add a parameter or end the query.
  EXPECT_EQ(EaseMobApi::url("/Friend/search?p=%@&owner=%@", {"王 a&owner=x#", "pmr1"}),
            "http://api.test/EaseMob/Friend/search?p=%E7%8E%8B%20a%26owner%3Dx%23&owner=pmr1");
  // Fewer values than placeholders, or values for a path with none, throw invalid_argument.
  EXPECT_THROW(EaseMobApi::url("/Friend/delete?owner=%@&friend=%@", {"pmr1"}), std::invalid_argument);
  EXPECT_THROW(EaseMobApi::url("/Friend/list", {"pmr1"}), std::invalid_argument);
}

TEST_F(EaseMobApiTest, SucceedsOnlyOnState200) {
  EXPECT_TRUE(EaseMobApi::succeeded({{"state", 200}}));
  // State 200 counts whether it arrives as a number or as text; any other state, a missing state
  // or a null reply counts as failure.
  EXPECT_TRUE(EaseMobApi::succeeded({{"state", "200"}}));
  EXPECT_FALSE(EaseMobApi::succeeded({{"state", 1201}}));
  EXPECT_FALSE(EaseMobApi::succeeded({{"msg", "no state"}}));
  EXPECT_FALSE(EaseMobApi::succeeded(nullptr));
}

}  // namespace
}  // namespace chat_test
