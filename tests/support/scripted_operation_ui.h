// Test support: an OperationUi answered from a script instead of dialogs.
// It records every progress call and every question, answers message boxes,
// conflicts, delete questions and names through replaceable functions, and
// raises the stop request at a chosen moment.
#pragma once

#include "fileops/operation_ui.h"
#include "win16/user.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ScriptedOperationUi : public OperationUi {
 public:
  // One message box the operation showed.
  struct Box {
    std::string text;     // cp932
    std::string caption;  // "" for none
    UINT style = 0;
    int answer = 0;
  };

  // ---- the script: each defaults to the answer a careful user gives

  // Answers a message box; the default says Yes to a question and OK to a report.
  std::function<int(const Box&)> onAsk = [](const Box& box) {
    UINT buttons = box.style & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : buttons == MB_OK ? IDOK : IDCANCEL;
  };
  // Answers a name conflict; the default cancels.
  std::function<bool(ConflictQuestion&)> onConflict = [](ConflictQuestion&) { return false; };
  // Answers a delete question; the default cancels.
  std::function<bool(DeleteQuestion&)> onDelete = [](DeleteQuestion&) { return false; };
  // Edits a name; the default cancels.
  std::function<bool(char* text, const char* caption, const char* label)> onName =
      [](char*, const char*, const char*) { return false; };
  // Called at every StopRequested; returning true raises the stop request
  // (as the stop button would). The default never does.
  std::function<bool()> onPoll = [] { return false; };
  // Raises the stop request at the Nth ShowFileProgress call (1 = the first),
  // 0 for never: a stop pressed in the middle of a file.
  int stopAtFileProgress = 0;
  // Raises the stop request at the Nth CountItem call: a stop between items.
  int stopAtItem = 0;

  // ---- what happened

  std::vector<Box> boxes;
  std::vector<ConflictQuestion> conflicts;  // as asked (the paths stay valid only during the call)
  std::vector<std::string> conflictTargets; // the target of each conflict
  std::vector<DeleteQuestion> deletes;
  std::vector<std::string> deletePaths;
  std::vector<std::pair<std::string, std::string>> names;  // ShowNames, "" for a null target
  int opened = 0, closed = 0;
  ProgressKind kind = ProgressKind::Transfer;
  std::string verb;
  int itemTotal = 0;
  int itemsCounted = 0;
  int fileProgressCalls = 0;
  uint64_t lastFileTotal = 0, lastFileDone = 0;
  uint64_t lastTotal = 0, lastTotalDone = 0;
  bool totalShown = false;
  double lastFreeSpace = -1;
  bool stopRequest = false;
  int polls = 0;

  // The texts of the boxes shown, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Box& box : boxes) out.push_back(box.text);
    return out;
  }

  // ---- OperationUi

  void OpenProgress(ProgressKind k, const char* v, int total) override {
    ++opened;
    kind = k;
    verb = v ? v : "";
    itemTotal = total;
  }
  void CloseProgress() override { ++closed; }
  void ShowNames(const char* source, const char* target) override {
    names.emplace_back(source ? source : "", target ? target : "");
  }
  void ShowFileProgress(uint64_t total, uint64_t done) override {
    ++fileProgressCalls;
    lastFileTotal = total;
    lastFileDone = done;
    if (stopAtFileProgress && fileProgressCalls == stopAtFileProgress) stopRequest = true;
  }
  void ShowTotalProgress(uint64_t total, uint64_t done) override {
    totalShown = true;
    lastTotal = total;
    lastTotalDone = done;
  }
  void CountItem() override {
    ++itemsCounted;
    if (stopAtItem && itemsCounted == stopAtItem) stopRequest = true;
  }
  void ShowFreeSpace(double bytes) override { lastFreeSpace = bytes; }
  bool StopRequested() override {
    ++polls;
    if (onPoll()) stopRequest = true;
    return stopRequest;
  }
  void ClearStopRequest() override { stopRequest = false; }
  int Ask(const char* text, const char* caption, UINT style) override {
    Box box{text ? text : "", caption ? caption : "", style, 0};
    box.answer = onAsk(box);
    boxes.push_back(box);
    return box.answer;
  }
  bool AskConflict(ConflictQuestion& question) override {
    conflicts.push_back(question);
    conflictTargets.emplace_back(question.target);
    return onConflict(question);
  }
  bool AskDelete(DeleteQuestion& question) override {
    deletes.push_back(question);
    deletePaths.emplace_back(question.path);
    return onDelete(question);
  }
  bool AskName(char* text, const char* caption, const char* label) override { return onName(text, caption, label); }
};
