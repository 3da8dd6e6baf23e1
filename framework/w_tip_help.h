// A tip: a small bordered pop-up window with one line of text, sized to the
// text, that closes itself after five seconds.
#pragma once

#include "framework/w_win.h"

#include <cstddef>

class W_TipHelp : public W_Win {
 public:
  // The tip's text is cut at 1023 bytes (never inside a double-byte
  // character). Create() shows it with its top-left at screen point (x, y).
  W_TipHelp(W_Win* owner, const char* text, int x, int y);
  ~W_TipHelp() override;

  BOOL Create() override;
  const char* Text() const { return text_; }

  BOOL OnPaint() override;
  BOOL OnTimer(UINT id) override;

  // How long a tip stays, in milliseconds.
  static constexpr unsigned kLife = 5000;

 private:
  char text_[1024] = {};
  int x_, y_;
};
