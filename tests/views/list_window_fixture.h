// A file list window on the headless display for the tests of its
// commands: sandbox drives T and U, the settings and the default key map,
// main windows side by side, and message boxes answered and recorded (a
// Yes/No question with Yes, any other with `answer_`).
#pragma once

#include "archive/temp_dirs.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "listing/classify.h"
#include "support/sandbox.h"
#include "views/file_list_win.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace list_test {

// A main window at screen x `x` that keeps the commands it receives, but
// for its list's notifications.
class ParentWin : public W_Win {
 public:
  explicit ParentWin(int x) : W_Win("ListTestMain") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.x = x;
    create_.y = 0;
    create_.right = x + 480;
    create_.bottom = 400;
  }
  BOOL OnCommand(UINT id, UINT, LRESULT*) override {
    if (id != LIST_NOTIFY_DIR_CHANGED && id != LIST_NOTIFY_CURSOR_CHANGED && id != LIST_NOTIFY_FILTER_CHANGED)
      commands.push_back(id);
    return 1;
  }
  std::vector<UINT> commands;
};

struct Box {
  std::string text, caption;
  UINT type;
};

class ListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = new W_App;
    t_ = std::make_unique<SandboxDrive>('T');
    u_ = std::make_unique<SandboxDrive>('U');
    t_->makeDir("home/kov_temp");
    t_->makeDir("dst");
    settings_ = std::make_unique<InstanceSettings>("T:\\home", DesktopRect{0, 0, 1024, 768});
    BindListingSettings(&settings_->record);
    SetDefaultKeyMap(&keyMap_);
    environment_.settings = settings_.get();
    environment_.keyMap = &keyMap_;
    environment_.lastDirByDrive = lastDirs_;
    environment_.homeDir = "T:\\home";
    environment_.tempDir = "T:\\home\\kov_temp";
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes_.push_back(Box{text ? text : "", caption ? caption : "", type});
      // The move's question whether to delete its sources is answered Yes.
      if ((type & 0x0F) == MB_YESNO) return IDYES;
      return answer_;
    });
  }

  void TearDown() override {
    for (FileListWin* list : lists_) {
      list->Destroy();
      delete list;
    }
    for (ParentWin* parent : parents_) {
      parent->Destroy();
      delete parent;
    }
    for (char*& slot : lastDirs_) {
      FreeMemory(slot);
      slot = nullptr;
    }
    BindListingSettings(nullptr);
    settings_.reset();
    HostSetMessageBoxHook({});
    ConfigureExtractionDirs("", 0);
    t_.reset();
    u_.reset();
    delete app_;
    HostResetWindowSystem();
  }

  // Writes a file, making its folders first.
  static void Put(SandboxDrive& drive, const std::string& relative, const std::string& content) {
    size_t slash = relative.rfind('/');
    if (slash != std::string::npos) drive.makeDir(relative.substr(0, slash));
    drive.writeFile(relative, content);
  }

  // A list on `path` filling a new main window at screen x `x`.
  FileListWin* Open(const char* path, int x = 0) {
    parents_.push_back(new ParentWin(x));
    EXPECT_TRUE(parents_.back()->Create());
    auto* list = new FileListWin(parents_.back(), 516, environment_);
    EXPECT_TRUE(list->CreateAt(path));
    MoveWindow(list->Handle(), 0, 0, 460, 360, TRUE);
    lists_.push_back(list);
    Pump();
    return list;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  W_App* app_ = nullptr;
  std::unique_ptr<SandboxDrive> t_, u_;
  std::unique_ptr<InstanceSettings> settings_;
  KeyMap keyMap_{};
  char* lastDirs_[26] = {};
  ListEnvironment environment_;
  std::vector<ParentWin*> parents_;
  std::vector<FileListWin*> lists_;
  std::vector<Box> boxes_;
  int answer_ = IDOK;
};

}  // namespace list_test
