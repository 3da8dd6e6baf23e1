// The text viewer's edit control on a 50,000-line text: setting the text,
// moving to its end and painting the last page, against splitting the same
// text into lines with std::string_view in the same run (the least any
// viewer does). Prints the median times and their ratio.
#include "bench/bench_support.h"
#include "win16/edit.h"
#include "win16/host.h"
#include "win16/scrollbar.h"
#include "win16/user.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using bench::Median;
using bench::Seconds;

namespace {

constexpr int kLines = 50000;
constexpr int kRounds = 7;

std::string Text() {
  std::string s;
  for (int i = 0; i < kLines; ++i) {
    s += "  ";
    s += std::to_string(i);
    s += "\tentry name.txt\t12,345\t1996-01-02 03:04\r\n";
  }
  return s;
}

// The peer: the line starts of the text, and the last line found.
size_t SplitLines(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back(rest);
      break;
    }
    lines.push_back(rest.substr(0, nl));
    rest.remove_prefix(nl + 1);
  }
  return lines.size() + lines.back().size();
}

LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

}  // namespace

int main() {
  std::string text = Text();
  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "BenchTop";
  RegisterClass(&wc);
  HWND top = CreateWindow("BenchTop", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                           ES_READONLY,
                           0, 0, 600, 440, top, MAKE_HANDLE(HMENU, 5110), nullptr, nullptr);
  SetFocus(edit);
  std::vector<double> viewer, peer;
  size_t sink = 0;
  for (int r = 0; r < kRounds; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    SetWindowText(edit, text.c_str());
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0));
    SendMessage(edit, WM_VSCROLL, SB_BOTTOM, 0);
    InvalidateRect(edit, nullptr, FALSE);
    UpdateWindow(edit);
    sink += static_cast<size_t>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    viewer.push_back(Seconds(t0));
    auto t1 = std::chrono::steady_clock::now();
    sink += SplitLines(text);
    peer.push_back(Seconds(t1));
  }
  double v = Median(viewer), p = Median(peer);
  std::printf("edit viewer, %d lines: open + end + paint %.3f ms; string_view split %.3f ms; ratio %.2f (sink %zu)\n",
              kLines, v * 1000, p * 1000, v / p, sink % 10);
  DestroyWindow(top);
  return 0;
}
