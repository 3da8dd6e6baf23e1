// The information pane: the strip above the file list that shows the entry
// under the cursor, the folder with its drive's space and the marks, the
// wildcard in force, the volume label, the totals and a clock or the
// program's symbol. It keeps copies of what it shows; the main window feeds
// it whenever the list reports a change. Double clicks on a field post the
// matching command to the main window.
#pragma once

#include "config/settings_record.h"
#include "framework/w_win.h"
#include "listing/file_entry.h"
#include "views/list_environment.h"

#include <ctime>
#include <string>

// Where the pane reads the local time; tests put their own clock here.
using InfoClockSource = void (*)(std::tm* out);
void SetInfoClockSource(InfoClockSource source);  // null: the real clock

class FileInfoWin : public W_Win {
 public:
  // A pane inside `parent`, child identifier `id`, reading `settings` (its
  // type, the clock switches, the font and the colours) at each use.
  FileInfoWin(W_Win* parent, UINT id, const SettingsRecord* settings);
  ~FileInfoWin() override;

  // Makes the window, measures the font, loads the symbol and starts the
  // clock's timer (every 200 ms).
  BOOL Create() override;
  // Measures the information font again and reloads the symbol for its size.
  void MeasureFont();
  // The height the main window gives the pane: 0 when it is hidden.
  int PreferredHeight() const;

  void SetEntry(const FileEntry& entry);
  void SetStatus(const DirStatus& status);
  void SetFilter(const char* filter);

  // One step of the clock: the date when the day changed, the time text
  // drawn at once when the second changed, the hands when the minute did.
  void Tick();

  // What tests look at.
  const char* SymbolName() const { return symbolName_; }
  int HandsDrawn() const { return handsDrawn_; }
  int TimeDrawn() const { return timeDrawn_; }
  const RECT& FileRect() const { return fileRect_; }
  const RECT& DirRect() const { return dirRect_; }
  const RECT& EntryRect() const { return entryRect_; }
  const RECT& TimeRect() const { return timeRect_; }
  const RECT& SymbolRect() const { return symbolRect_; }

  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  BOOL OnPaint() override;
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnTimer(UINT id) override;
  BOOL OnOtherMessage(MessageRecord& record) override;

 private:
  void LayOut();
  // Loads the symbol for the font's height and composes it on the face.
  void LoadSymbol();
  void PaintAll(HDC dc);
  void DrawTime(HDC dc);
  void DrawClock(HDC dc);
  void DrawSymbol(HDC dc);
  // `text` drawn as one line in `rect` on the face, in `colour`.
  void Field(HDC dc, const RECT& rect, int line, const std::string& text, COLORREF colour);
  int Type() const { return settings_->InfoWinType; }

  const SettingsRecord* settings_;
  FileEntry entry_{};
  DirStatus status_{};
  char filter_[262] = "*.*";
  HFONT font_ = nullptr;
  int lineHeight_ = 16, charWidth_ = 8;
  const char* symbolName_ = "KovraSymbolS";
  HBITMAP symbol_ = nullptr;  // the symbol already on the button face
  int symbolWidth_ = 0, symbolHeight_ = 0;
  RECT fileRect_{}, dirRect_{}, entryRect_{}, totalsRect_{}, wildRect_{}, labelRect_{}, dateRect_{}, timeRect_{},
      symbolRect_{};
  std::string dateText_, timeText_;
  int year_ = -1, month_ = -1, day_ = -1, hour_ = -1, minute_ = -1, second_ = -1;
  int handsDrawn_ = 0, timeDrawn_ = 0;
};
