// Resources belong to the module that holds them: a library loaded with
// LoadLibrary (rclib/KRCLIB.DLL) answers for its own, the program for its own.
#include "win16/kernel.h"
#include "win16/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string FirstItemText(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResource(module, name, RT_MENU);
  if (!found) return "(none)";
  HGLOBAL loaded = LoadResource(module, found);
  std::vector<MenuTemplateItem> items;
  bool read = ReadMenuTemplate(LockResource(loaded), SizeofResource(module, found), &items);
  UnlockResource(loaded);
  FreeResource(loaded);
  return read && !items.empty() ? items[0].text : "(unreadable)";
}

}  // namespace

TEST(LibraryResources, ALibraryAnswersForItsOwnResourcesOnly) {
  HINSTANCE library = LoadLibrary("KRCLIB.DLL");
  ASSERT_GE(HANDLE_VALUE(library), 32u);
  EXPECT_EQ(FirstItemText(library, "LibraryOnly"), "library");
  EXPECT_EQ(FirstItemText(library, "filemenu"), "the library's file menu");
  // This test program has no script of its own.
  EXPECT_EQ(FindResource(nullptr, "LibraryOnly", RT_MENU), nullptr);
  EXPECT_EQ(FindResource(nullptr, "FileMenu", RT_MENU), nullptr);
  char buffer[32];
  EXPECT_EQ(LoadString(library, 1, buffer, sizeof buffer), 14);
  EXPECT_STREQ(buffer, "library string");
  EXPECT_EQ(LoadString(nullptr, 1, buffer, sizeof buffer), 0);

  FreeLibrary(library);
  EXPECT_EQ(FindResource(library, "LibraryOnly", RT_MENU), nullptr);
}
