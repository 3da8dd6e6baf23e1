/*
 * Builds the open-with menu and turns the item picked from it back into a program request.
 * ChooseApplication looks up the association group and the Windows program once, then hands the
 * same pair to ApplicationItems and RequestForItem. An entry's identifier is just its position in
 * the group added to a base, so both must see the same group for the choice to mean the program
 * shown.
 */
#include "launch/application_popup.h"

#include "config/settings_record.h"
#include "framework/w_lib.h"
#include "launch/launch_host.h"
#include "launch/launch_texts.h"
#include "launch/list_fields.h"
#include "launch/list_files.h"
#include "launch/open_file.h"
#include "win16/menu.h"
#include "win16/text.h"

#include <cstring>

using namespace launch_text;

namespace {

const char* FileNameOf(const char* path) {
  const char* slash = Cp932FindLastByte(path, '\\');
  return slash ? slash + 1 : path;
}

}  // namespace

std::vector<AppItem> ApplicationItems(const ExtGroup* group, const char* windowsProgram) {
  std::vector<AppItem> items;
  if (group) {
    for (size_t p = 1; p <= group->Count(); ++p) {
      std::string prefix = " \t";
      if (p == group->ViewPosition()) prefix = "\x1EV\t";
      // The position tested last wins, so an entry that is both the view and the edit entry shows
      // as E. The literal is split because E is a hex digit and would otherwise be read as part of
      // the escape before it.
      if (p == group->EditPosition()) prefix = "\x1E" "E\t";
      items.push_back({kAppEntryBase + static_cast<UINT>(p), prefix + group->At(p).title});
    }
  }
  items.push_back({kAppDefaultViewerId, kDefaultViewerItem});
  items.push_back({kAppDefaultEditorId, kDefaultEditorItem});
  if (windowsProgram && windowsProgram[0])
    items.push_back({kAppWindowsProgramId, std::string(kWindowsProgramItem) + FileNameOf(windowsProgram)});
  return items;
}

bool RequestForItem(UINT id, const ExtGroup* group, const char* windowsProgram, const LaunchHost& host,
                    ProgramRequest* out) {
  *out = ProgramRequest{};
  const SettingsRecord& s = host.Settings();
  switch (id) {
    case kAppDefaultViewerId:
      CopyField(out->program, sizeof out->program, s.ViewerFile);
      CopyField(out->options, sizeof out->options, s.ViewerOpti);
      out->flags = 1;
      return true;
    case kAppDefaultEditorId:
      CopyField(out->program, sizeof out->program, s.EditorFile);
      CopyField(out->options, sizeof out->options, s.EditorOpti);
      out->flags = 1;
      return true;
    case kAppWindowsProgramId:
      if (!windowsProgram || !windowsProgram[0]) return false;
      CopyField(out->program, sizeof out->program, windowsProgram);
      out->flags = 1;
      return true;
    default: break;
  }
  // Identifiers up to the base are refused first, so the subtraction cannot wrap round. With two
  // entries, 41199 and 41200 pass while 41198 and 41201 do not.
  if (!group || id <= kAppEntryBase || id - kAppEntryBase > group->Count()) return false;
  const ExtEntry& entry = group->At(id - kAppEntryBase);
  CopyField(out->program, sizeof out->program, entry.program);
  CopyField(out->options, sizeof out->options, entry.options);
  CopyField(out->directory, sizeof out->directory, entry.directory);
  out->flags = entry.flags;
  return true;
}

bool ChooseApplication(LaunchHost& host, W_Win* owner, const char* name, const char* directory, POINT point,
                       ProgramRequest* out) {
  const ExtGroup* group = host.Associations().Find(ExtensionOf(name));
  char windowsProgram[304] = {};
  // FindExecutable reports failure with 32 or less; emptying the buffer then keeps the Windows
  // item out of the menu.
  if (host.FindProgram(name, directory, windowsProgram) <= 32) windowsProgram[0] = '\0';
  HMENU menu = CreatePopupMenu();
  for (const AppItem& item : ApplicationItems(group, windowsProgram))
    AppendMenu(menu, MF_STRING, item.id, item.text.c_str());
  UINT chosen = TrackPopupAt(menu, owner, point);
  DestroyMenu(menu);
  // A zero choice stops before RequestForItem, which would clear the request, so a cancelled menu
  // leaves the caller's data as it was.
  return chosen != 0 && RequestForItem(chosen, group, windowsProgram, host, out);
}
