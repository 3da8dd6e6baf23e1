// The settings an instance holds for its whole run: the record bound to
// KOVRA16.INI and the two histories, with the save and reload commands that
// keep every instance on the same files.
#pragma once

#include "base/command_codes.h"
#include "config/history_list.h"
#include "config/settings_record.h"

#include "win16/types.h"

#include <memory>

// How a saved change reaches the other instances: a function that posts
// `code` to every other instance's main window. Until the instances exist it
// reaches nobody; the main window installs the real one.
using InstanceBroadcast = void (*)(WORD code);
void SetInstanceBroadcast(InstanceBroadcast broadcast);

class InstanceSettings {
 public:
  // Binds KOVRA16.INI, KOVRA16.PHS and KOVRA16.EHS in `homeDir` (creating an
  // empty settings file when none exists) with the defaults for `desktop`.
  InstanceSettings(const char* homeDir, const DesktopRect& desktop);

  // Loads the settings file and both histories; missing or unreadable files
  // leave the defaults (and empty histories).
  void Reload();
  // Saves the settings; on failure shows "環境ﾌｧｲﾙ が保存できません". Either way
  // the other instances are then told to reload. Returns whether it saved.
  bool Save();
  // Saves one history and tells the other instances to reload it; on failure
  // shows "パス履歴が保存できません" or "実行履歴が保存できません".
  bool SavePathHistory();
  bool SaveExecHistory();

  // Carries out one of the commands above; false for any other code.
  bool OnCommand(WORD code);

  SettingsRecord record;
  HistoryList pathHistory;
  HistoryList execHistory;

 private:
  std::unique_ptr<SettingsFile> file_;
};
