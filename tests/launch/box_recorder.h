// Test support: answers every message box and remembers what it showed.
#pragma once

#include "win16/host.h"
#include "win16/user.h"

#include <string>
#include <vector>

struct ShownBox {
  std::string text;
  std::string caption;
  UINT type;
};

// Answers each box with `answer` while it lives; `boxes` lists them in order.
class BoxRecorder {
 public:
  explicit BoxRecorder(int answer = IDOK) : answer_(answer) {
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text ? text : "", caption ? caption : "", type});
      return answers_.empty() ? answer_ : Next();
    });
  }
  ~BoxRecorder() { HostSetMessageBoxHook({}); }
  // Answers the next boxes with these buttons in turn, then with the default.
  void Answer(std::vector<int> answers) { answers_ = std::move(answers); }

  std::vector<ShownBox> boxes;

 private:
  int Next() {
    int answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
  }
  int answer_;
  std::vector<int> answers_;
};
