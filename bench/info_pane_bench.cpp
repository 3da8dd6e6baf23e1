// The information pane: one second of its clock (the time text drawn at
// once) against one full repaint of the pane, in the same run, with the
// analog clock and the date showing. Prints the median times and their
// ratio (the goal: at most 0.2).
#include "bench/bench_support.h"
#include "config/settings_record.h"
#include "framework/w_app.h"
#include "views/file_info_win.h"
#include "win16/host.h"
#include "win16/user.h"
#include "win16/window.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using bench::Median;
using bench::Seconds;

namespace {

constexpr int kRounds = 301;
std::tm now{};
void Clock(std::tm* out) { *out = now; }

class Parent : public W_Win {
 public:
  Parent() : W_Win("BenchPaneParent") {
    create_.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    create_.right = 900;
    create_.bottom = 200;
  }
};

}  // namespace

int main() {
  W_App app;
  SettingsRecord settings = CreateDefaultSettings("C:\\HOME", DesktopRect{0, 0, 1024, 768});
  settings.InfoWinType = 0;
  settings.InfoWatch = 1;
  settings.InfoAWatch = 1;
  now.tm_year = 127;
  now.tm_mday = 5;
  SetInfoClockSource(Clock);
  Parent parent;
  parent.Create();
  FileInfoWin pane(&parent, 517, &settings);
  pane.Create();
  MoveWindow(pane.Handle(), 0, 0, 880, pane.PreferredHeight(), TRUE);
  DirStatus status{};
  std::strcpy(status.path, "C:\\WORK\\SOME FOLDER");
  status.driveTotal = 1e11;
  status.driveFree = 4e10;
  pane.SetStatus(status);
  UpdateWindow(pane.Handle());

  std::vector<double> tick, full;
  for (int r = 0; r < kRounds; ++r) {
    // The next second within the same minute: the text only.
    now.tm_sec = (r % 59) + 1;
    auto t0 = std::chrono::steady_clock::now();
    pane.Tick();
    UpdateWindow(pane.Handle());
    tick.push_back(Seconds(t0));
    now.tm_sec = 0;
    pane.Tick();
    auto t1 = std::chrono::steady_clock::now();
    InvalidateRect(pane.Handle(), nullptr, FALSE);
    UpdateWindow(pane.Handle());
    full.push_back(Seconds(t1));
  }
  const double t = Median(tick), f = Median(full);
  std::printf("information pane: clock second %.3f ms; full repaint %.3f ms; ratio %.3f\n", t * 1000, f * 1000, t / f);
  pane.Destroy();
  parent.Destroy();
  SetInfoClockSource(nullptr);
  return 0;
}
