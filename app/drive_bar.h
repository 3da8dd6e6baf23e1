// The drive bar down the main window's left edge: one row per present drive
// with its letter and the picture of its kind, the current drive framed. A
// click on a row posts the drive change (46617) with that drive's number to
// the main window.
#pragma once

#include "framework/w_win.h"

#include <cstdint>

// The drive table the bar shows (the instance's, or a test's).
struct DriveBarSource {
  const int16_t* kinds = nullptr;      // A-Z: DRIVE_KIND_*, 0 for none
  const int16_t* lastDrive = nullptr;  // the highest present drive, A = 1
  int charWidth = 8;                   // the OEM fixed font's
  int charHeight = 12;
};

class DriveBarWin : public W_Win {
 public:
  DriveBarWin(W_Win* parent, UINT id, const DriveBarSource& source);
  ~DriveBarWin() override;

  BOOL Create() override;
  // Makes drive `number` (A = 1) current and redraws the rows that change;
  // a number outside 1 to lastDrive changes nothing.
  void SetCurrentDrive(int number);
  int CurrentDrive() const { return current_; }
  int PressedRow() const { return pressed_; }
  // The pictures again on the button face (also on a system colour change).
  void RebuildBitmap();
  // The drive table changed (a drive came or went): every row again.
  void DrivesChanged();
  // The bar's width for the OEM fixed font.
  int Width() const { return 2 * source_.charWidth + 32; }
  // The row (1-based) of client height `y`.
  int RowAt(int y) const;
  // The drive number of the `row`-th present drive, 0 when there is none.
  int DriveOfRow(int row) const;
  // The row of drive `number`, 0 when it is not present.
  int RowOfDrive(int number) const;

  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  BOOL OnPaint() override;
  BOOL OnOtherMessage(MessageRecord& record) override;

 private:
  int Step() const;
  void InvalidateRow(int row);

  DriveBarSource source_;
  HBITMAP pictures_ = nullptr;
  int current_ = 0;
  int pressed_ = 0;
};
