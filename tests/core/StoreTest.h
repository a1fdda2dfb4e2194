#pragma once

#include "kit/data/Store.h"
#include "tests/core/CoreTest.h"

namespace core_test {

// A CoreTest with the default store open in the home folder, for code that stores what it reads.
class StoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(kit::Store::setUp((home / "mr_pomaru412.sqlite").string()));
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
};

}  // namespace core_test
