// The questions of copy, move and delete: the overwrite question with its
// methods, the delete confirmation of the command, and the question before
// a directory or a read-only, hidden or system file is deleted. Each runs
// modally inside one call and paints the main window again once it has gone.
#pragma once

#include "framework/w_dlg.h"

#include <cstdint>

// Control identifiers of the overwrite question.
constexpr int kOverwriteSourceId = 5201;
constexpr int kOverwriteSourceStampId = 5202;
constexpr int kOverwriteTargetId = 5203;
constexpr int kOverwriteTargetStampId = 5204;
constexpr int kOverwriteNumberedId = 5205;
constexpr int kOverwriteNumberedLabelId = 5206;
constexpr int kOverwriteMethodGroupId = 5010;
constexpr int kOverwriteFollowUpGroupId = 5020;
constexpr int kFollowUpEachId = 5021;  // "ﾌｧｲﾙ毎指定 (&F)": 0
constexpr int kFollowUpAllId = 5022;   // "以降同設定 (&A)": 1

// The radio button of overwrite method `method` (OW_*), 0 for none.
int OverwriteButtonOf(int16_t method);

// Asks how to settle a name conflict between `source` and the existing
// `target`, each shown with its date, time and size looked up afresh.
// `numberedName` is the file-name part of the free numbered name ("" when
// none is free: both numbering methods are then disabled, and a preselected
// one becomes "上書きしない"). `showFollowUp` shows the "以降設定" group.
// `method` and `followUp` are in and out; false on Cancel.
bool DialogCheckOverWrite(W_Win* owner, const char* source, const char* target, const char* numberedName,
                          bool showFollowUp, int16_t* method, int16_t* followUp);

// The line under a name: "%4u/%2u/%2u  %2u:%02u:%02u  %9lu byte" of the
// file's date, time and size, or "属性不明" when it is not found. `out` holds
// 64 bytes.
void StampLine(char* out, const char* path);

// The delete confirmation's buttons and result.
constexpr int kConfirmTextId = 5201;
constexpr int kConfirmRecycleId = 5181;
constexpr int kConfirmDeleteId = 5182;
constexpr int kConfirmDeleteResult = 242;

// "ﾌｧｲﾙ削除確認" with `text`: 242 for "削除(&Y)", 2 for cancel. The default
// button is "削除(&Y)" when `defaultKey` (DelDefKey) is 2, else cancel; the
// recycle bin is never offered. Beeps with the exclamation sound.
int DialogConfirmDetele(W_Win* owner, const char* text, int16_t defaultKey);

// Control identifiers of the delete question.
constexpr int kCheckDeleteTitleId = 5201;
constexpr int kCheckDeleteLabelId = 5202;
constexpr int kCheckDeletePathId = 5203;
constexpr int kCheckDeleteKeepId = 5011;
constexpr int kCheckDeleteDeleteId = 5012;

// Asks before deleting the directory (`directory`) or special file `path`;
// `answer` (0 keep, 1 delete) and `followUp` are in and out. False on Cancel.
bool DialogCheckDelete(W_Win* owner, int16_t* answer, int16_t* followUp, const char* path, bool directory);
