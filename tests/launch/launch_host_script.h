// A LaunchHost answered from a script: which folders can be entered, what
// the execution dialog does, what Windows knows and whether starts succeed;
// it notes every box, dialog and start instead of showing or starting them.
#pragma once

#include "config/settings_record.h"
#include "launch/launch_host.h"
#include "launch/list_files.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class ScriptedLaunchHost : public LaunchHost {
 public:
  ScriptedLaunchHost() : associations("C:\\KOVRA") {
    settings = CreateDefaultSettings("C:\\KOVRA", DesktopRect{0, 0, 1024, 768});
    std::strcpy(settings.ViewerFile, "C:\\BIN\\VIEW.EXE");
    std::strcpy(settings.EditorFile, "C:\\BIN\\EDIT.EXE");
    settings.ViewerOpti[0] = settings.EditorOpti[0] = '\0';
  }

  const SettingsRecord& Settings() const override { return settings; }
  const ExtList& Associations() const override { return associations; }
  const char* WindowPath() const override { return windowPath.c_str(); }

  bool EnterDirectory(const char* directory) override {
    if (missing.count(directory)) return false;
    current = directory;
    return true;
  }
  bool EditCommandLine(char* line, size_t size) override {
    dialogs.push_back(line);
    if (!dialogAnswer) return false;
    if (dialogText) {
      std::strncpy(line, dialogText->c_str(), size - 1);
      line[size - 1] = '\0';
    }
    return line[0] != '\0';
  }
  bool ConfirmRegistryUpdate() override {
    ++registryQuestions;
    return registryAnswer;
  }
  void Warn(const char* text, const char* caption) override {
    warnings.push_back(std::string(caption ? caption : "") + "|" + text);
  }
  UINT Start(const char* line) override {
    started.push_back(std::string(line) + " @" + current);
    return startsFail.count(line) || failEveryStart ? 2 : 33;
  }
  UINT FindProgram(const char* name, const char* directory, char* program) override {
    std::string key = std::string(directory) + "|" + name;
    auto found = windowsPrograms.find(key);
    if (found == windowsPrograms.end()) return 31;
    std::strcpy(program, found->second.c_str());
    return 33;
  }
  UINT OpenDocument(const char* path, const char* directory) override {
    documents.push_back(std::string(path) + " @" + directory);
    return documentsOpen ? 42 : 31;
  }

  SettingsRecord settings{};
  ExtList associations;
  std::string windowPath = "C:\\W";
  std::set<std::string> missing;                        // folders that cannot be entered
  bool dialogAnswer = true;                             // OK in the execution dialog
  const std::string* dialogText = nullptr;              // what the user typed there, if anything
  bool registryAnswer = false;
  std::set<std::string> startsFail;                     // lines whose start fails
  bool failEveryStart = false;
  std::map<std::string, std::string> windowsPrograms;   // "dir|name" -> program
  bool documentsOpen = true;

  std::string current;
  std::vector<std::string> warnings;  // "caption|text"
  std::vector<std::string> dialogs;   // the lines the execution dialog showed
  std::vector<std::string> started;   // "line @directory"
  std::vector<std::string> documents; // "path @directory"
  int registryQuestions = 0;
};
