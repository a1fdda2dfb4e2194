/*
 * Tests Device's screen metrics, shared values that have defaults and can be set, and its system
 * values, which come from uname or are fixed strings.
 */
#include "kit/foundation/Device.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace kit {
namespace {

TEST(DeviceTest, ScreenDefaultsToA375By667PointScreenAtScale2AndIsSettable) {
  EXPECT_EQ(Device::screenScale(), 2.0);
  EXPECT_EQ(Device::screenWidth(), 375.0);
  EXPECT_EQ(Device::screenHeight(), 667.0);

  Device::setScreenScale(3.0);
  Device::setScreenSize(414, 736);
  EXPECT_EQ(Device::screenScale(), 3.0);
  EXPECT_EQ(Device::screenWidth(), 414.0);
  EXPECT_EQ(Device::screenHeight(), 736.0);
  // The defaults are put back because the screen values outlive the test and other tests expect
  // them.
  Device::setScreenScale(2.0);
  Device::setScreenSize(375, 667);
}

TEST(DeviceTest, SystemValuesComeFromTheKernel) {
  utsname info{};
  ASSERT_EQ(uname(&info), 0);
  EXPECT_EQ(Device::systemVersion(), info.release);
  EXPECT_EQ(Device::machine(), info.machine);
  EXPECT_EQ(Device::model(), "iPhone");
  EXPECT_EQ(Device::systemName(), "iOS");
}

}  // namespace
}  // namespace kit
