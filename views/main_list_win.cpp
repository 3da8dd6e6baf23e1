/*
 * Ties temporary extraction folders to the life of the main list window: building it sweeps out
 * what earlier runs left, destroying it hands over the folders given to drops for removal. Both
 * ends take other running instances into account first.
 */
#include "views/main_list_win.h"

#include "archive/temp_dirs.h"
#include "views/instance_messages.h"
#include "win16/user.h"

namespace {

// "Kovra の kov_temp\ ディレクトリ内に不要なファイルが残っている可能性があります。\n
//  Windows を再起動しても同じメッセージが出るときは、ディスクのチェックを行ってください。\n"
constexpr char kLeftoversWarning[] =
    "Kovra \x82\xCC kov_temp\x5C \x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x93\xE0\x82\xC9\x95s\x97v\x82\xC8\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8E" "c\x82\xC1\x82\xC4\x82\xA2\x82\xE9\x89\xC2\x94\x5C\x90\xAB\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81" "B\x0AWindows \x82\xF0\x8D\xC4\x8BN\x93\xAE\x82\xB5\x82\xC4\x82\xE0\x93\xAF\x82\xB6\x83\x81\x83" "b\x83Z\x81[\x83W\x82\xAA\x8Fo\x82\xE9\x82\xC6\x82\xAB\x82\xCD\x81" "A\x83" "f\x83" "B\x83X\x83N\x82\xCC\x83`\x83" "F\x83" "b\x83N\x82\xF0\x8Ds\x82\xC1\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B\x0A";

}  // namespace

MainListWin::MainListWin(W_Win* parent, const ListEnvironment& environment)
    : FileListWin(parent, MAIN_LIST_ID, environment) {
  // The base constructor has run by now, so environment() can be used. The result is ignored: a
  // failed sweep warns but does not stop the window.
  CleanTempDirectory();
}

MainListWin::~MainListWin() {
  bool othersRunning = false;
  for (HWND main : InstanceMainWindows()) othersRunning = othersRunning || !IsOwnInstanceWindow(main);
  RemoveHandedOverTempDirs(othersRunning);
}

bool MainListWin::CleanTempDirectory() {
  // Only the first instance: the others' folders may be in use.
  if (ExtractionInstanceNumber() != 0) return true;
  const char* root = environment().tempDir;
  // Without a temporary directory there is nothing to sweep, which counts as success.
  if (!root || !root[0]) return true;
  CollectLeftoverTempDirs(root, tempList);
  RemoveTempDirs(tempList, root);
  // What could not be removed stays listed: say so once.
  const bool clean = tempList.empty();
  // The verdict is taken before this, since the list is emptied either way.
  tempList.clear();
  if (!clean) {
    HWND owner = create_.parent ? create_.parent->Handle() : nullptr;
    MessageBox(owner, kLeftoversWarning, nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
  return clean;
}
