/*
 * Ties one settings record and two history lists to files in a home directory and keeps running
 * instances in step through command codes. A save writes the file, warns if that fails, and hands
 * a reload code to g_broadcast; an instance given that code in OnCommand loads the file again. The
 * reload cases call Load and never a save, so a notice starts no further broadcast.
 */
#include "config/instance_settings.h"

#include "base/paths.h"
#include "win16/user.h"

#include <string>

namespace {

// "環境ﾌｧｲﾙ が保存できません"
const char kSettingsNotSaved[] =
    "\x8A\xC2\x8B\xAB\xCC\xA7\xB2\xD9\x20\x82\xAA\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
// "パス履歴が保存できません"
const char kPathHistoryNotSaved[] =
    "\x83\x70\x83\x58\x97\x9A\x97\xF0\x82\xAA\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
// "実行履歴が保存できません"
const char kExecHistoryNotSaved[] =
    "\x8E\xC0\x8D\x73\x97\x9A\x97\xF0\x82\xAA\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";

void NobodyElse(WORD) {}

InstanceBroadcast g_broadcast = NobodyElse;

// An empty string stands for a path that JoinPath could not build.
std::string FileIn(const char* homeDir, const char* name) {
  char path[DOS_PATH_SIZE];
  return JoinPath(path, homeDir, name) ? std::string(path) : std::string();
}

bool SaveHistory(const HistoryList& list, const char* failure, WORD reloadCode) {
  bool saved = list.Save();
  if (!saved) MessageBox(nullptr, failure, nullptr, MB_OK | MB_ICONEXCLAMATION);
  g_broadcast(reloadCode);
  return saved;
}

}  // namespace

// Null puts the do-nothing function back, so g_broadcast can be called without a test.
void SetInstanceBroadcast(InstanceBroadcast broadcast) { g_broadcast = broadcast ? broadcast : NobodyElse; }

// file_ keeps the address of record, so record has to be built first and the object must stay
// where it is. The settings file is not loaded here; Reload does that.
InstanceSettings::InstanceSettings(const char* homeDir, const DesktopRect& desktop)
    : record(CreateDefaultSettings(homeDir, desktop)),
      pathHistory(FileIn(homeDir, "KOVRA16.PHS").c_str()),
      execHistory(FileIn(homeDir, "KOVRA16.EHS").c_str()),
      file_(SettingsFile::Create(FileIn(homeDir, "KOVRA16.INI").c_str(), kMainSettingsTable, &record)) {}

void InstanceSettings::Reload() {
  file_->Load();
  pathHistory.Load();
  execHistory.Load();
}

bool InstanceSettings::Save() {
  bool saved = file_->Save();
  if (!saved) MessageBox(nullptr, kSettingsNotSaved, nullptr, MB_OK | MB_ICONEXCLAMATION);
  // The others reload whatever the file now holds, saved or not.
  g_broadcast(CMD_RELOAD_SETTINGS);
  return saved;
}

bool InstanceSettings::SavePathHistory() {
  return SaveHistory(pathHistory, kPathHistoryNotSaved, CMD_RELOAD_PATH_HISTORY);
}

bool InstanceSettings::SaveExecHistory() {
  return SaveHistory(execHistory, kExecHistoryNotSaved, CMD_RELOAD_EXEC_HISTORY);
}

// True means the code was known; a save that failed returns true as well.
bool InstanceSettings::OnCommand(WORD code) {
  switch (code) {
    case CMD_RELOAD_SETTINGS: Reload(); return true;
    case CMD_SAVE_SETTINGS: Save(); return true;
    case CMD_RELOAD_PATH_HISTORY: pathHistory.Load(); return true;
    case CMD_SAVE_PATH_HISTORY: SavePathHistory(); return true;
    case CMD_RELOAD_EXEC_HISTORY: execHistory.Load(); return true;
    case CMD_SAVE_EXEC_HISTORY: SaveExecHistory(); return true;
    default: return false;
  }
}
