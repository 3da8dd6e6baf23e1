// The archive dialogs on the program's templates: the packed overwrite
// question, the kind of self-extracting file, the warning before editing a
// member, the question on opening a self-extracting file, and the archive
// questions answered by them.
#pragma once

#include "archive/archive_window.h"
#include "fileops/dialog_operation_ui.h"
#include "framework/w_dlg.h"

#include <string>

// "ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）": the conflicting names and the three modes.
class DialogCheckOverWritePacked : public W_Dlg {
 public:
  DialogCheckOverWritePacked(W_Win* owner, const char* names, int mode);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  int mode;  // in: preselected (4, 5, 6); out: chosen

 private:
  const char* names_;
};

// "自己解凍ﾌｧｲﾙの作成": DOS (1), Windows (2, preselected), Windows with its
// settings (3).
class DialogPackToExeType : public W_Dlg {
 public:
  DialogPackToExeType(W_Win* owner, const char* path);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  int type = 2;

 private:
  const char* path_;
};

// "圧縮ﾌｧｲﾙ編集確認": the archive viewed, and the box that stops the warning.
class DialogConfirmEditPackedBox : public W_Dlg {
 public:
  DialogConfirmEditPackedBox(W_Win* owner, const char* archive);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  bool noMore = false;  // out: "次回以降このメッセージを表示しない" ticked

 private:
  const char* archive_;
};

// "圧縮ﾌｧｲﾙ 操作確認": look inside (46597), run (46192) or convert (46133).
class DialogConfirmViewPackedBox : public W_Dlg {
 public:
  DialogConfirmViewPackedBox(W_Win* owner, const char* fileName);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  UINT command = 0;

 private:
  const char* fileName_;
};

// "ｱｰｶｲﾊﾞDLL ｺﾏﾝﾄﾞ実行": the library (UNLHA 1, UNZIP 2, UNARJ 4, UNRAR 7
// shown disabled, ISH 15) and a command line of at most 607 bytes.
class DialogGetArchiveCmd : public W_Dlg {
 public:
  DialogGetArchiveCmd(W_Win* owner, int kind, const char* command);
  void SetupControls() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  int kind;              // in: preselected; out: chosen
  std::string command;   // in: the text offered; out: the text typed
};

// The longest archiver command line.
constexpr size_t kArchiverCommandLimit = 607;

// The packed overwrite dialog over `owner`: the mode chosen, or 0.
int DialogCheckOverWritePackedRun(W_Win* owner, const char* names, int mode);
// The self-extracting kind over `owner`: 1-3, or 0.
int DialogPackToExeTypeRun(W_Win* owner, const char* path);
// The edit warning: true to go on. With `*msgEditPacked` 0 it is not shown
// (true at once); ticking its box sets it to 0 and posts 45329 to
// `mainWindow` so the settings are saved.
bool DialogConfirmEditPacked(W_Win* owner, const char* archive, int16_t* msgEditPacked, HWND mainWindow);
// The self-extracting file question: the command chosen, or 0.
UINT DialogConfirmViewPacked(W_Win* owner, const char* fileName);

// The archive questions answered by these dialogs over `owner`.
class DialogArchiveQuestions : public ArchiveQuestions {
 public:
  explicit DialogArchiveQuestions(W_Win* owner) : owner_(owner), operations_(owner) {}
  int PackedOverwrite(const char* names, int mode) override;
  int SelfExtractingType(const char* path) override;
  // DialogGetArchiveCmd, offering the library and the command chosen last
  // in this run.
  bool ArchiverCommand(int& kind, std::string& command) override;
  // The output in the text viewer.
  void ShowOutput(const char* text) override;
  OperationUi* Operations() override { return &operations_; }

 private:
  W_Win* owner_;
  DialogOperationUi operations_;
};
