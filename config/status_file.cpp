#include "config/status_file.h"

#include "base/paths.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>
#include <memory>

const SettingsEntry kStatusTable[] = {
    SETTINGS_HEADER("[Kovra - Multi Status File]"),
    SETTINGS_VALUE("DirName =", "%S", StatusRecord, dirName),
    SETTINGS_VALUE("WindowsPosL=", "%d", StatusRecord, left),
    SETTINGS_VALUE("WindowsPosR=", "%d", StatusRecord, right),
    SETTINGS_VALUE("WindowsPosT=", "%d", StatusRecord, top),
    SETTINGS_VALUE("WindowsPosB=", "%d", StatusRecord, bottom),
    SETTINGS_VALUE("WindowMaximize=", "c%hd", StatusRecord, maximized),
    SETTINGS_VALUE("WindowMinimize=", "c%hd", StatusRecord, minimized),
    SETTINGS_FOOTER("--  end of status file --"),
    SETTINGS_END(),
};

bool StatusFilePath(char* out, const char* tempDir, int instanceNumber) {
  char name[16];
  // The mask keeps the low twelve bits, so the name is 11 characters at most and instance 0x100A
  // shares kov_00a.pos with instance 10.
  std::snprintf(name, sizeof name, "kov_%03x.pos", static_cast<unsigned>(instanceNumber) & 0xFFF);
  return JoinPath(out, tempDir, name);
}

StatusRecord ReadStatusFile(const char* path) {
  StatusRecord status;
  std::memset(&status, 0, sizeof status);
  std::unique_ptr<SettingsFile> file(SettingsFile::Create(path, kStatusTable, &status));
  file->Load();
  return status;
}

bool WriteStatusRecord(const char* path, const StatusRecord& status) {
  return SettingsFile::WriteWhole(path, kStatusTable, &status);
}

bool WriteStatusFile(HWND mainWindow, const char* dirName, const char* tempDir, int instanceNumber) {
  char path[DOS_PATH_SIZE];
  if (!StatusFilePath(path, tempDir, instanceNumber)) return false;
  StatusRecord status;
  std::memset(&status, 0, sizeof status);
  // Both states are sampled before ShowWindow restores the window, which would clear them.
  status.maximized = IsZoomed(mainWindow) ? 1 : 0;
  status.minimized = IsIconic(mainWindow) ? 1 : 0;
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  status.left = static_cast<int16_t>(rect.left);
  status.right = static_cast<int16_t>(rect.right);
  status.top = static_cast<int16_t>(rect.top);
  status.bottom = static_cast<int16_t>(rect.bottom);
  Cp932CopyCut(status.dirName, dirName, sizeof status.dirName);
  return WriteStatusRecord(path, status);
}
