// The headless screen size from the environment: this executable sets
// KOVRA_SCREEN before the display is first used.
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs before main, so before anything asks the display for its size.
const bool screenSet = setenv("KOVRA_SCREEN", "800x600", 1) == 0;

}  // namespace

TEST(HeadlessScreen, TheEnvironmentSetsTheScreenSize) {
  ASSERT_TRUE(screenSet);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  HostSetScreenSize(640, 480);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  HostSetScreenSize(0, 480);  // refused
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}
