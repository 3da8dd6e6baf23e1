// The 3D-controls binding on a system without the library: loading fails
// quietly and leaves everything as it was.
#include "framework/w_ctrl3d.h"
#include "probe.h"

namespace {

class Ctl3D : public probe::Fixture {};

TEST_F(Ctl3D, LoadingWithoutEitherLibraryLeavesTheObjectUnloadedAndQuiet) {
  // The system has neither library (the program ships none).
  ASSERT_LT(HANDLE_VALUE(LoadLibrary("CTL3DV2.DLL")), 32u);
  ASSERT_LT(HANDLE_VALUE(LoadLibrary("CTL3D.DLL")), 32u);
  probe::Boxes().clear();
  UINT mode = SEM_FAILCRITICALERRORS;
  UINT before = SetErrorMode(mode);
  {
    W_Ctl3D ctl3d(app->instance);
    EXPECT_FALSE(ctl3d.Load());
    EXPECT_FALSE(ctl3d.Loaded());
    // Asking again tries again and fails the same way.
    EXPECT_FALSE(ctl3d.Load());
    ctl3d.ColorChange();
    EXPECT_FALSE(ctl3d.Loaded());
    // The error mode the program had is back.
    EXPECT_EQ(SetErrorMode(mode), mode);
  }
  SetErrorMode(before);
  // No file-error box and nothing else was shown.
  EXPECT_TRUE(probe::Boxes().empty());
}

}  // namespace
